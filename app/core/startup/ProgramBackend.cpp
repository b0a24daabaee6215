#include "startup/ProgramBackend.h"
#include "startup/HistoryWiring.h"
#include "startup/ListPlaceNamesWiring.h"
#include "startup/MonitoringWiring.h"
#include "startup/OperatorDialogsWiring.h"
#include "startup/ProgramFrameParts.h"
#include "startup/ProgramVideo.h"
#include "startup/RuleWiring.h"
#include "ui/MonitoringCommandTable.h"
#include "ui/map/MapToolCommandTable.h"
#include "ui/map/MapToolCommands.h"

#include "datacenter/RuleChanges.h"
#include "live/CDataManager.h"
#include "util/TextHelpers.h"
#include "rules/SmsTriggerManager.h"
#include "rules/StopAlarmCheck.h"
#include "storage/ProgramFolders.h"
#include "storage/icon/IconRegistry.h"
#include "ui/CMainFrame.h"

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
    dm_->Map().symbolStyle.LoadDefaults();
    // The alarm thread hands every stored alarm to the pop-up (which shows it when PopWnd is on).
    dm_->Alarms().SetDisplay(&tipDisplay_);
    refresh_ = std::make_unique<LiveRefresh>(dm_->Live().positions, dm_->Account().targets, dm_->Live().monitored,
                                             [dm = dm_] { return dm->GetLockedTarget(); });
}

ConfigData& ProgramBackend::Settings()
{
    return dm_->Config();
}

MapConfig& ProgramBackend::MapSettings()
{
    return dm_->Map().config;
}

void ProgramBackend::ApplySettings()
{
    dm_->SetDisplayUserName(dm_->Config().DisplayUserName);
    ApplyServerSettings();
}

void ProgramBackend::ApplyServerSettings()
{
    dm_->Profile().SetServerList(dm_->Config().Host);
    dm_->Profile().SetText(kPlaceNameUrl, dm_->Config().MapDescrUrl);
    dm_->Profile().SetText(kUpdateUrl, dm_->Config().UpdateUrl);
}

void ProgramBackend::ApplyDisplayUserName()
{
    dm_->SetDisplayUserName(dm_->Config().DisplayUserName);
    dm_->ApplyDisplayUserName();
}

std::string ProgramBackend::RequestNewestVersion()
{
    // No address, no request: the version check is off.
    if (dm_->Profile().Text(kUpdateUrl).empty())
        return {};
    if (!dm_->DownloadUpdateInfo())
        return {};
    return dm_->LatestUpdate().version;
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
    const LoginInfo info = dm.LoginRecord();
    SmsTriggerManager* linkage = SmsTriggerManager::Instance();
    linkage->Sender().Start(info.userName, info.password, dm.Config().Host);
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
    const LoginInfo info = dm_->LoginRecord();
    const std::uint16_t port =
        options_.pushPort != 0 ? options_.pushPort : static_cast<std::uint16_t>(info.pushServerPort);
    return dm_->Start(info.pushServerAddress, port, info.userName, info.password);
}

// The frame's parts, on the data manager and the refresh; the frame goes before either.
FrameServices ProgramBackend::MakeFrameServices()
{
    if (!poiSource_)
        poiSource_ = std::make_unique<RegistryPoiSource>(dm_->LoadedPois());
    CTabMapView::Options mapOptions;
    mapOptions.makeMapCtrl = options_.makeMapCtrl;

    FrameServices services;
    services.timerTick = options_.frameTick;
    services.live = std::make_shared<ProgramLiveData>(*dm_, *refresh_);
    services.alarms = std::make_shared<ProgramAlarms>(dm_->Alarms(), *poiSource_);
    services.map = std::make_shared<ProgramMap>(*dm_, *refresh_, std::move(mapOptions));
    auto windows = std::make_shared<ProgramWindows>(*dm_, *refresh_);
    if (!ruleChanges_)
        ruleChanges_ = MakeProgramRuleChanges(*dm_);
    windows->SetRuleChanges(ruleChanges_, options_.makeMapCtrl);
    if (!operatorWork_)
        operatorWork_ = MakeOperatorWork(*dm_);
    windows->SetOperatorWork(operatorWork_);
    services.windows = windows;
    services.video = std::make_shared<ProgramFrameVideo>(*dm_, options_.videoLbPort);
    mapTools_ = std::make_shared<MapToolCommands>(*dm_);
    services.dialogs = mapTools_;
    return services;
}

void ProgramBackend::WireFrame(CMainFrame& frame)
{
    if (!dm_)
        return;
    RegisterMonitoringCommands(frame, MakeMonitoringCommands(*dm_, frame));
    RegisterListPlaceNames(*dm_, frame);
    if (mapTools_)
        RegisterMapToolCommands(frame, std::move(mapTools_));
    if (ruleChanges_)
        RegisterRuleCommands(*dm_, ruleChanges_, frame);
    RegisterHistoryCommands(*dm_, frame);
    if (operatorWork_)
        RegisterOperatorDialogCommands(*dm_, operatorWork_, frame);
}

void ProgramBackend::DestroyDataManager()
{
    mapTools_.reset(); // a frame that was never wired
    if (!dm_)
        return;
    // The rule worker goes first: its jobs reach the data manager.
    if (ruleChanges_) {
        ruleChanges_->Worker().Stop();
        ruleChanges_.reset();
    }
    // The operator dialogs' worker too: its requests reach the data manager.
    if (operatorWork_) {
        StopOperatorWork(*operatorWork_);
        operatorWork_.reset();
    }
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
