#include "startup/MonitoringWiring.h"

#include "live/CDataManager.h"
#include "ui/CMainFrame.h"
#include "ui/base/ResourceIds.h"
#include "ui/gps/CGpsPane.h"
#include "ui/map/CTabMapView.h"
#include "ui/model/MonitoringCommands.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"

#include "IMapCtrl.h"

#include <QPointer>

namespace {

const wchar_t kLiveLayer[] = L"GPS_LAYER";

// The panes are looked up when a command runs: they are made with the frame, after the commands.
CTargetTree* TreeOf(CMainFrame& frame)
{
    CTargetPane* pane = frame.PaneContent<CTargetPane>(res::ID_TARGET_PANE);
    return pane ? pane->Tree() : nullptr;
}

CGpsPane* GpsPaneOf(CMainFrame& frame)
{
    return frame.PaneContent<CGpsPane>(res::ID_GPS_PANE);
}

CTabMapView* MapViewOf(CMainFrame& frame)
{
    return qobject_cast<CTabMapView*>(frame.MapView());
}

MonitorTreeItem ItemOf(const TargetTreeItem& data)
{
    return MonitorTreeItem{data.id, data.kind};
}

std::wstring WideId(const std::string& id)
{
    return std::wstring(id.begin(), id.end()); // target ids are uuid texts
}

} // namespace

std::shared_ptr<MonitoringCommands> MakeMonitoringCommands(CDataManager& data, CMainFrame& frame)
{
    QPointer<CMainFrame> guard(&frame);
    MonitoringViews views;
    views.selectedTreeItem = [guard](MonitorTreeItem& item) {
        CTargetTree* tree = guard ? TreeOf(*guard) : nullptr;
        const TargetTreeItem* selected = tree ? tree->SelectedItemData() : nullptr;
        if (!selected)
            return false;
        item = ItemOf(*selected);
        return true;
    };
    views.itemsUnderSelected = [guard] {
        std::vector<MonitorTreeItem> items;
        CTargetTree* tree = guard ? TreeOf(*guard) : nullptr;
        QTreeWidgetItem* selected = tree ? tree->SelectedItem() : nullptr;
        if (!selected)
            return items;
        std::vector<QTreeWidgetItem*> under;
        tree->CollectItems(selected, under);
        for (QTreeWidgetItem* item : under)
            if (const TargetTreeItem* itemData = CTargetTree::ItemData(item))
                items.push_back(ItemOf(*itemData));
        return items;
    };
    // Walking a whole account's tree repaints nothing until the walk is over.
    views.showTree = [guard](bool shown) {
        if (CTargetTree* tree = guard ? TreeOf(*guard) : nullptr)
            tree->setUpdatesEnabled(shown);
    };
    views.updateRow = [guard](const std::string& id) {
        if (CGpsPane* pane = guard ? GpsPaneOf(*guard) : nullptr)
            pane->UpdateRow(id);
    };
    views.updateRows = [guard](const std::vector<std::string>& ids) {
        if (CGpsPane* pane = guard ? GpsPaneOf(*guard) : nullptr)
            pane->QueueRows(ids);
    };
    views.removeRows = [guard](const std::vector<std::string>& ids) {
        if (CGpsPane* pane = guard ? GpsPaneOf(*guard) : nullptr)
            pane->RemoveRows(ids);
    };
    views.removeRow = [guard](const std::string& id) {
        if (CGpsPane* pane = guard ? GpsPaneOf(*guard) : nullptr)
            pane->RemoveRow(id);
    };
    views.updateCountLabel = [guard] {
        if (CGpsPane* pane = guard ? GpsPaneOf(*guard) : nullptr)
            pane->UpdateCountLabel();
    };
    views.selectedRowIds = [guard] {
        CGpsPane* pane = guard ? GpsPaneOf(*guard) : nullptr;
        return pane ? pane->SelectedTargetIds() : std::vector<std::string>();
    };
    views.rowIds = [guard] {
        CGpsPane* pane = guard ? GpsPaneOf(*guard) : nullptr;
        return pane ? pane->RowTargetIds() : std::vector<std::string>();
    };
    views.pushGps = [guard](const TargetInfo& target, const Gpsinfo& position, bool locked) {
        if (CTabMapView* map = guard ? MapViewOf(*guard) : nullptr)
            map->PushGps(target, position, locked);
    };
    views.resetLockedTrail = [guard] {
        if (CTabMapView* map = guard ? MapViewOf(*guard) : nullptr)
            map->ResetLockedTrail();
    };
    views.clearLockedTrack = [guard] {
        if (CTabMapView* map = guard ? MapViewOf(*guard) : nullptr)
            map->ClearLockedTrack();
    };
    views.removeLiveMarker = [guard](const std::string& id) {
        CTabMapView* map = guard ? MapViewOf(*guard) : nullptr;
        if (map && map->GetMapCtrl())
            map->GetMapCtrl()->DelFeature(kLiveLayer, WideId(id).c_str());
    };
    views.clearLiveLayer = [guard] {
        CTabMapView* map = guard ? MapViewOf(*guard) : nullptr;
        if (map && map->GetMapCtrl())
            map->GetMapCtrl()->ClearOnLayer(kLiveLayer);
    };
    views.contextTargetId = [guard] { return guard ? guard->ContextTargetId() : std::string(); };

    CDataManager* dm = &data;
    LiveState& live = data.Live();
    MonitoringData monitoring{live.positions, live.monitored,
                              [dm](const std::string& id, TargetInfo* target) {
                                  return dm->Account().targets.Find(id, target);
                              },
                              [dm] { return dm->GetLockedTarget(); },
                              [dm](const std::string& id) { dm->SetLockedTarget(id); }};
    MonitorLink link = MonitorLinkOf(live.pushLink);
    link.subscribeAndQuery = [dm](const std::vector<std::string>& ids) { dm->QueueMonitorRequests(ids); };
    return std::make_shared<MonitoringCommands>(std::move(link), std::move(monitoring), std::move(views));
}
