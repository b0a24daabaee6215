#include "startup/ProgramBackend.h"
#include "startup/ListPlaceNamesWiring.h"
#include "startup/MonitoringWiring.h"
#include "ui/MonitoringCommandTable.h"

#include "live/CDataManager.h"
#include "push/ServerResultTexts.h"
#include "util/TextHelpers.h"
#include "rules/SmsTriggerManager.h"
#include "rules/StopAlarmCheck.h"
#include "storage/ProgramFolders.h"
#include "storage/icon/IconRegistry.h"
#include "ui/CMainFrame.h"
#include "ui/base/ResourceIds.h"
#include "ui/gps/CGpsPane.h"
#include "ui/map/CTabMapView.h"
#include "ui/model/GpsColumnFile.h"
#include "ui/tree/CTargetPane.h"

#include <QPointer>

namespace {

GpsPaneSources MakeGpsPaneSources(CDataManager& dm)
{
    GpsPaneSources sources;
    sources.list.targets = &dm.targets;
    sources.list.groups = &dm.groups;
    sources.list.targetsEx = &dm.targetsEx;
    sources.list.positions = &dm.positions;
    sources.list.cells.status = &dm.Status;
    sources.list.cells.alarm = &dm.Alarm;
    sources.list.cells.retType = &dm.RetType;
    sources.list.cells.retChannel = &dm.RetChannel;
    sources.list.cells.rules = &dm.rules;
    sources.list.cells.placeName = [&dm](double longitude, double latitude) {
        std::string text;
        dm.GetAddressText(text, longitude, latitude);
        return text;
    };
    sources.monitored = &dm.monitored;
    sources.columnsPath = GetConfigDir() + kLiveColumnsFile;
    return sources;
}

} // namespace

void RegistryPoiSource::ListPois(std::vector<Poi>& pois) const
{
    registry_.ListPois(pois);
}

ProgramBackend::ProgramBackend() : ProgramBackend(Options{}) {}

ProgramBackend::ProgramBackend(Options options) : options_(std::move(options)) {}

ProgramBackend::~ProgramBackend()
{
    DestroyDataManager();
}

void ProgramBackend::CreateDataManager()
{
    if (dm_)
        return;
    if (options_.pushTick || options_.subscribePace) {
        CDataManager::Timing timing;
        if (options_.pushTick)
            timing.pushTick = *options_.pushTick;
        if (options_.subscribePace)
            timing.subscribePace = *options_.subscribePace;
        own_ = std::make_unique<CDataManager>(timing);
        dm_ = own_.get();
    } else {
        dm_ = CDataManager::GetInstance();
    }
    dm_->SetAlertSound(options_.sound);
    dm_->symbolStyle.LoadDefaults();
    // The alarm thread hands every stored alarm to the pop-up (which shows it when PopWnd is on).
    dm_->alarms.SetDisplay(&tipDisplay_);
    refresh_ = std::make_unique<LiveRefresh>(dm_->positions, dm_->targets, dm_->monitored,
                                             [dm = dm_] { return dm->GetLockedTarget(); });
}

ConfigData& ProgramBackend::Settings()
{
    return dm_->config;
}

MapConfig& ProgramBackend::MapSettings()
{
    return dm_->mapConfig;
}

void ProgramBackend::ApplySettings()
{
    dm_->displayUserName.store(dm_->config.DisplayUserName);
    ApplyServerSettings();
}

void ProgramBackend::ApplyServerSettings()
{
    dm_->profile.SetServerList(dm_->config.Host);
    dm_->profile.SetText(kPlaceNameUrl, dm_->config.MapDescrUrl);
    dm_->profile.SetText(kUpdateUrl, dm_->config.UpdateUrl);
}

void ProgramBackend::ApplyDisplayUserName()
{
    dm_->displayUserName.store(dm_->config.DisplayUserName);
    dm_->ApplyDisplayUserName();
}

std::string ProgramBackend::RequestNewestVersion()
{
    // No address, no request: the version check is off.
    if (dm_->profile.Text(kUpdateUrl).empty())
        return {};
    if (RequestUpdateInfo(dm_->updateInfo, dm_->profile) != 0)
        return {};
    return dm_->updateInfo.version;
}

bool ProgramBackend::Login(const std::string& account, const std::string& password)
{
    CDataManager& dm = *dm_;
    if (!dm.Login(account, password))
        return false;
    // What follows is loaded for the session; a part that fails leaves its part empty and the
    // login stands.
    dm.DownloadAll();
    dm.LoadDefinitions(GetConfigDir() + "LumDef.ini");
    dm.LoadRules();
    dm.LoadRuleBindings();
    const LoginInfo info = dm.login.Get();
    SmsTriggerManager* linkage = SmsTriggerManager::Instance();
    linkage->Sender().Start(info.userName, info.password, dm.config.Host);
    linkage->Load(GetDataDir());
    dm.LoadPois();
    dm.PurgeOldAlarms();
    IconRegistry& icons = IconRegistry::GetInstance();
    icons.SetFolder(GetDataDir());
    icons.Load();
    return true;
}

bool ProgramBackend::StartPushLink()
{
    const LoginInfo info = dm_->login.Get();
    const std::uint16_t port =
        options_.pushPort != 0 ? options_.pushPort : static_cast<std::uint16_t>(info.pushServerPort);
    return dm_->Start(info.pushServerAddress, port, info.userName, info.password);
}

FrameServices ProgramBackend::MakeFrameServices()
{
    CDataManager* dm = dm_;
    LiveRefresh* refresh = refresh_.get();
    FrameServices services;
    services.timerTick = options_.frameTick;
    services.targetCount = [refresh] { return refresh->TargetCount(); };
    services.locatedCount = [refresh] { return refresh->LocatedCount(); };
    services.getCachedPosition = [dm](const std::string& id, Gpsinfo& position) {
        return dm->positions.Get(id, &position);
    };
    services.isKnownTarget = [dm](const std::string& id) { return dm->targets.Find(id, nullptr); };
    services.pushLoginResult = [dm] { return dm->LastPushLoginResult(); };
    services.resultText = [](int code) { return ServerResultTexts::Instance().Text(code); };
    services.onGpsRefreshTimer = [refresh] { refresh->OnGpsRefreshTimer(); };
    services.startAlarmThread = [dm] { return dm->alarms.Start(); };
    // Stopping stores every alarm still queued, so none is lost at exit.
    services.stopAlarmThread = [dm] { dm->alarms.Stop(); };
    services.pushAlarm = [dm](const Gpsinfo& position, const std::string& name) {
        dm->alarms.Push(position, name.c_str());
    };
    // The stop alarm's text goes where a rule alarm's rule goes: the position's broken rule.
    services.markCachedPosition = [dm](const std::string& id, const std::string& text) {
        Gpsinfo position;
        if (!dm->positions.Get(id, &position))
            return false;
        position.brokenRule = text;
        dm->positions.Update(&position);
        return true;
    };
    if (!poiSource_)
        poiSource_ = std::make_unique<RegistryPoiSource>(dm->poiRegistry);
    services.startStopAlarmCheck = [source = poiSource_.get()](FrameServices::ParkingCallback callback) {
        StopAlarmCheck* check = StopAlarmCheck::Instance();
        check->SetPoiSource(source);
        check->Config().Load();
        check->Start(std::move(callback));
    };
    // The checker lives on (the push link may still hand it positions); it stops looking at them
    // and forgets the registry, which goes with the data manager.
    services.stopStopAlarmCheck = [] {
        StopAlarmCheck::Instance()->Stop();
        StopAlarmCheck::Instance()->SetPoiSource(nullptr);
    };
    services.loginVideoAtStart = [dm] { return dm->config.LoginVideo; };
    services.listMapSources = [dm] {
        std::vector<MapSource> sources;
        dm->mapConfig.ListSources(sources);
        std::vector<MapSourceItem> items;
        for (const MapSource& source : sources)
            items.push_back({source.id, source.title});
        return items;
    };
    services.currentMapId = [dm] { return dm->mapConfig.CurMapID; };
    // The map tab feeds on the refresh's locked-target updates and redraws at every refresh.
    auto mapView = std::make_shared<QPointer<CTabMapView>>();
    CTabMapView::Options mapOptions;
    mapOptions.makeMapCtrl = options_.makeMapCtrl;
    services.createMapView = [dm, refresh, mapView, mapOptions](QWidget* parent) -> CTabWnd* {
        auto* view = new CTabMapView(*dm, parent, mapOptions);
        if (!view->Create()) {
            delete view;
            return nullptr;
        }
        *mapView = view;
        refresh->SetMapQueue(&view->UpdateQueue());
        QObject::connect(view, &QObject::destroyed, [refresh] { refresh->SetMapQueue(nullptr); });
        return view;
    };
    services.redrawGpsLayer = [mapView] {
        if (*mapView)
            (*mapView)->RedrawGpsLayer();
    };
    // The live list pane: the refresh queues its targets' ids to it while it exists.
    auto gpsPane = std::make_shared<QPointer<CGpsPane>>();
    services.createPaneContent = [dm, refresh, gpsPane](int paneId, QWidget* parent) -> QWidget* {
        if (paneId == res::ID_TARGET_PANE)
            return new CTargetPane(TargetTreeSource{&dm->groups, &dm->targets, &dm->Camera}, parent);
        if (paneId != res::ID_GPS_PANE)
            return nullptr;
        auto* frame = parent ? dynamic_cast<CMainFrame*>(parent->window()) : nullptr;
        auto* pane = new CGpsPane(MakeGpsPaneSources(*dm), frame, parent);
        refresh->SetListQueue(&pane->Queue());
        QObject::connect(pane, &QObject::destroyed, [refresh] { refresh->SetListQueue(nullptr); });
        *gpsPane = pane;
        return pane;
    };
    services.updateGpsPaneCount = [gpsPane] {
        if (*gpsPane)
            (*gpsPane)->UpdateCountLabel();
    };
    return services;
}

void ProgramBackend::WireFrame(CMainFrame& frame)
{
    if (!dm_)
        return;
    RegisterMonitoringCommands(frame, MakeMonitoringCommands(*dm_, frame));
    RegisterListPlaceNames(*dm_, frame);
}

void ProgramBackend::DestroyDataManager()
{
    if (!dm_)
        return;
    if (poiSource_) {
        StopAlarmCheck::Instance()->SetPoiSource(nullptr);
        poiSource_.reset();
    }
    refresh_.reset();
    if (own_)
        own_.reset();
    else
        CDataManager::DestroyInstance();
    dm_ = nullptr;
}

void ProgramBackend::DestroyTextMessageLinkage()
{
    SmsTriggerManager::DestroyInstance();
}

void ProgramBackend::DestroyIconRegistry()
{
    IconRegistry::DeleteInstance();
}

void ProgramBackend::FreeResultTexts()
{
    // The result texts are a constant table of the program; nothing to free.
}
