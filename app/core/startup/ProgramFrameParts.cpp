#include "startup/ProgramFrameParts.h"
#include "startup/RuleWiring.h"
#include "startup/OperatorDialogsWiring.h"
#include "ui/poi/CPoiPane.h"

#include "live/CDataManager.h"
#include "push/ServerResultTexts.h"
#include "rules/ui/CRulePane.h"
#include "rules/StopAlarmCheck.h"
#include "startup/ReportTabsWiring.h"
#include "startup/HistoryWiring.h"
#include "storage/ProgramFolders.h"
#include "ui/CMainFrame.h"
#include "ui/LiveRefresh.h"
#include "ui/base/ResourceIds.h"
#include "ui/gps/CGpsPane.h"
#include "ui/model/GpsColumnFile.h"
#include "ui/tree/CTargetPane.h"

namespace {

GpsPaneSources MakeGpsPaneSources(CDataManager& dm)
{
    GpsPaneSources sources;
    sources.list.targets = &dm.Account().targets;
    sources.list.groups = &dm.Account().groups;
    sources.list.targetsEx = &dm.Account().targetsEx;
    sources.list.positions = &dm.Live().positions;
    sources.list.cells.status = &dm.Codes().Status;
    sources.list.cells.alarm = &dm.Codes().Alarm;
    sources.list.cells.retType = &dm.Codes().RetType;
    sources.list.cells.retChannel = &dm.Codes().RetChannel;
    sources.list.cells.rules = &dm.Rules();
    // Asked on the pane's place-name worker, never on the user-interface thread.
    sources.placeNameLookup = [&dm](std::string& name, double longitude, double latitude) {
        return dm.LookUpAddressText(name, longitude, latitude);
    };
    sources.monitored = &dm.Live().monitored;
    sources.columnsPath = GetConfigDir() + kLiveColumnsFile;
    return sources;
}

} // namespace

// --- Live data ---

std::uint32_t ProgramLiveData::TargetCount() const
{
    return refresh_.TargetCount();
}

std::uint32_t ProgramLiveData::LocatedCount() const
{
    return refresh_.LocatedCount();
}

bool ProgramLiveData::GetCachedPosition(const std::string& targetId, Gpsinfo& position) const
{
    return data_.Live().positions.Get(targetId, &position);
}

bool ProgramLiveData::IsKnownTarget(const std::string& targetId) const
{
    return data_.Account().targets.Find(targetId, nullptr);
}

// The stop alarm's text goes where a rule alarm's rule goes: the position's broken rule.
bool ProgramLiveData::MarkCachedPosition(const std::string& targetId, const std::string& text)
{
    Gpsinfo position;
    if (!data_.Live().positions.Get(targetId, &position))
        return false;
    position.brokenRule = text;
    data_.Live().positions.Update(&position);
    return true;
}

int ProgramLiveData::PushLoginResult() const
{
    return data_.LastPushLoginResult();
}

std::string ProgramLiveData::ResultText(int code) const
{
    return ServerResultTexts::Instance().Text(code);
}

void ProgramLiveData::OnGpsRefreshTimer()
{
    refresh_.OnGpsRefreshTimer();
}

// --- Alarms ---

bool ProgramAlarms::StartAlarmThread()
{
    return alarms_.Start();
}

// Stopping stores every alarm still queued, so none is lost at exit.
void ProgramAlarms::StopAlarmThread()
{
    alarms_.Stop();
}

void ProgramAlarms::PushAlarm(const Gpsinfo& position, const std::string& name)
{
    alarms_.Push(position, name.c_str());
}

void ProgramAlarms::StartStopAlarmCheck(ParkingCallback callback)
{
    StopAlarmCheck* check = StopAlarmCheck::Instance();
    check->SetPoiSource(&pois_);
    check->Config().Load();
    check->Start(std::move(callback)); // a check that does not start leaves the frame without it
}

// The checker lives on (the push link may still hand it positions); it stops looking at them and
// forgets the point-of-interest source, which goes with the data manager.
void ProgramAlarms::StopStopAlarmCheck()
{
    StopAlarmCheck::Instance()->Stop();
    StopAlarmCheck::Instance()->SetPoiSource(nullptr);
}

// --- Map ---

CTabWnd* ProgramMap::CreateMapView(QWidget* parent)
{
    auto* view = new CTabMapView(data_, parent, options_);
    if (!view->Create()) {
        delete view;
        return nullptr;
    }
    view_ = view;
    refresh_.SetMapQueue(&view->UpdateQueue());
    QObject::connect(view, &QObject::destroyed, [refresh = &refresh_] { refresh->SetMapQueue(nullptr); });
    return view;
}

void ProgramMap::RedrawGpsLayer()
{
    if (view_)
        view_->RedrawGpsLayer();
}

std::vector<MapSourceItem> ProgramMap::ListMapSources() const
{
    std::vector<MapSource> sources;
    data_.Map().config.ListSources(sources);
    std::vector<MapSourceItem> items;
    for (const MapSource& source : sources)
        items.push_back({source.id, source.title});
    return items;
}

std::string ProgramMap::CurrentMapId() const
{
    return data_.Map().config.CurMapID;
}

void ProgramMap::SelectMapSource(const std::string& id)
{
    if (!view_)
        return;
    const std::vector<MapSourceItem> sources = ListMapSources(); // the list's order
    for (std::size_t index = 0; index < sources.size(); ++index) {
        if (sources[index].id == id) {
            view_->SwitchMapSource(static_cast<int>(index), id);
            return;
        }
    }
}

// --- Panes ---

QWidget* ProgramWindows::CreatePaneContent(int paneId, QWidget* parent)
{
    if (paneId == res::ID_TARGET_PANE)
        return new CTargetPane(
            TargetTreeSource{&data_.Account().groups, &data_.Account().targets, &data_.Codes().Camera}, parent);
    if (paneId == res::ID_RULE_PANE)
        return ruleChanges_ ? MakeRulePane(data_, ruleChanges_, makePickerMap_, parent) : nullptr;
    if (paneId == res::ID_HISTORY_PANE)
        return MakeHistoryPane(data_, parent);
    if (paneId == res::ID_POI_PANE)
        return operatorWork_ ? MakePoiPane(data_, *operatorWork_, parent) : nullptr;
    if (paneId != res::ID_GPS_PANE)
        return nullptr;
    auto* frame = parent ? dynamic_cast<CMainFrame*>(parent->window()) : nullptr;
    auto* pane = new CGpsPane(MakeGpsPaneSources(data_), frame, parent);
    refresh_.SetListQueue(&pane->Queue());
    QObject::connect(pane, &QObject::destroyed, [refresh = &refresh_] { refresh->SetListQueue(nullptr); });
    gpsPane_ = pane;
    return pane;
}

void ProgramWindows::UpdateGpsPaneCount()
{
    if (gpsPane_)
        gpsPane_->UpdateCountLabel();
}

// --- Report tabs ---

bool ProgramWindows::HasReportTab(int kind) const
{
    return IsReportTabKind(kind);
}

CTabWnd* ProgramWindows::CreateReportTab(int kind, QWidget* parent)
{
    return CreateReportTabWindow(data_, kind, parent);
}
