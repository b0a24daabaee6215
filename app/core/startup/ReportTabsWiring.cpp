#include "startup/ReportTabsWiring.h"

#include "history/ui/CTabAlarmRecordView.h"
#include "history/ui/CTabDistanceView.h"
#include "history/ui/CTabOnlineReportView.h"
#include "history/ui/CTabPoiStopView.h"
#include "live/CDataManager.h"
#include "net/LocationRequests.h"
#include "storage/ProgramFolders.h"
#include "ui/CMainFrame.h"
#include "ui/CTabWnd.h"
#include "ui/base/ResourceIds.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

// What a request on a report's worker gives when it throws: nothing, as a failed request does.
template <typename Request>
bool Safely(Request&& request)
{
    try {
        return request();
    } catch (...) {
        return false;
    }
}

// The targets ticked in the frame's target tree: every item from the root, the check boxes
// switched on, then the ticked target items in the tree's order.
CheckedTargets TreeCheckedTargets(QWidget* parent)
{
    auto* frame = parent ? qobject_cast<CMainFrame*>(parent->window()) : nullptr;
    CTargetPane* pane = frame ? frame->PaneContent<CTargetPane>(res::ID_TARGET_PANE) : nullptr;
    QPointer<CTargetTree> tree = pane ? pane->Tree() : nullptr;
    return [tree] {
        std::vector<std::string> ids;
        if (!tree || !tree->RootItem())
            return ids;
        std::vector<QTreeWidgetItem*> items;
        tree->CollectItems(tree->RootItem(), items);
        tree->ShowCheckBoxes();
        for (QTreeWidgetItem* item : items) {
            const TargetTreeItem* record = CTargetTree::ItemData(item);
            if (record && record->kind == kTreeTargetItem && tree->GetCheck(item))
                ids.push_back(record->id);
        }
        return ids;
    };
}

ReportCaches CachesOf(CDataManager& dm)
{
    return {&dm.Account().targets, &dm.Account().groups};
}

QWidget* MakeView(CDataManager& dm, int kind, QWidget* parent)
{
    switch (kind) {
    case res::TAB_KIND_MILEAGE_REPORT: {
        MileageReportSources sources;
        sources.caches = CachesOf(dm);
        sources.checkedTargets = TreeCheckedTargets(parent);
        sources.requestMileage = [&dm](MileageStat& stat, const std::string& id, const std::string& start,
                                       const std::string& end) {
            return Safely([&] { return RequestMileageStat(stat, dm.Profile(), id, start, end) == 0; });
        };
        return new CTabDistanceView(std::move(sources));
    }
    case res::TAB_KIND_ONLINE_REPORT: {
        OnlineReportSources sources;
        sources.caches = CachesOf(dm);
        sources.checkedTargets = TreeCheckedTargets(parent);
        sources.requestLatestPositions = [&dm](std::vector<CurrentPos>& positions,
                                               const std::vector<std::string>& ids) {
            return Safely([&] { return dm.GetLatestPositions(positions, ids); });
        };
        return new CTabOnlineReportView(std::move(sources));
    }
    case res::TAB_KIND_POI_STOPS: {
        PoiStopReportSources sources;
        sources.caches = CachesOf(dm);
        sources.checkedTargets = TreeCheckedTargets(parent);
        sources.requestHistory = [&dm](std::vector<Gpsinfo>& points, const std::string& id, const std::string& start,
                                       const std::string& end) {
            return Safely([&] {
                return RequestHistory(id, points, dm.Profile(), dm.LoginRecord(), "", start, end, nullptr) == 0;
            });
        };
        sources.listPois = [&dm](std::vector<Poi>& pois) { dm.LoadedPois().ListPois(pois); };
        sources.lookUpPlaceName = [&dm](std::string& name, double longitude, double latitude) {
            return Safely([&] { return dm.LookUpAddressText(name, longitude, latitude); });
        };
        return new CTabPoiStopView(std::move(sources));
    }
    case res::TAB_KIND_ALARM_RECORDS: {
        AlarmReportSources sources;
        sources.caches = CachesOf(dm);
        sources.dataFolder = GetDataDir();
        return new CTabAlarmRecordView(std::move(sources));
    }
    default: return nullptr;
    }
}

} // namespace

bool IsReportTabKind(int kind)
{
    return kind == res::TAB_KIND_ALARM_RECORDS || kind == res::TAB_KIND_ONLINE_REPORT ||
           kind == res::TAB_KIND_MILEAGE_REPORT || kind == res::TAB_KIND_POI_STOPS;
}

CTabWnd* CreateReportTabWindow(CDataManager& data, int kind, QWidget* parent)
{
    QWidget* view = MakeView(data, kind, parent);
    if (!view)
        return nullptr;
    // The tab host knows its tabs as tab windows; the report's view fills one.
    auto* tab = new CTabWnd(parent);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return tab;
}
