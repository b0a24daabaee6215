#pragma once
// The program's side of the start-up: the data manager and the process-wide objects around it,
// the login worker's steps, and what the main window needs of them.

#include "startup/AppParts.h"
#include "startup/AlarmTipDisplay.h"
#include "rules/PoiSource.h"
#include "ui/LiveRefresh.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class AlertSound;
class CDataManager;
class IMapCtrl;
class MapToolCommands;
class QWidget;
class PoiRegistry;
class RuleChanges;
struct OperatorWork;

// The stop-alarm check reads the points of interest of the data manager's registry.
class RegistryPoiSource : public PoiSource {
public:
    explicit RegistryPoiSource(const PoiRegistry& registry) : registry_(registry) {}
    void ListPois(std::vector<Poi>& pois) const override;

private:
    const PoiRegistry& registry_;
};

class ProgramBackend : public IAppBackend {
public:
    struct Options {
        // The push server's port; 0 takes the login's (8011).
        std::uint16_t pushPort = 0;
        // The video platform's load balancer port; 0 takes the login's.
        std::uint16_t videoLbPort = 0;
        // A data manager of its own with these waits (tests); unset: the program's one.
        std::optional<std::chrono::milliseconds> pushTick;
        std::optional<std::chrono::milliseconds> subscribePace;
        // The tick of the main window's periodic threads.
        std::chrono::milliseconds frameTick{1000};
        // The alarm sound; unset: silent.
        AlertSound* sound = nullptr;
        // Makes the map tab's control; unset: the web map control.
        std::function<IMapCtrl*(QWidget* parent)> makeMapCtrl;
    };

    ProgramBackend();
    explicit ProgramBackend(Options options);
    ~ProgramBackend() override;

    void CreateDataManager() override;
    ConfigData& Settings() override;
    MapConfig& MapSettings() override;
    void ApplySettings() override;
    void ApplyServerSettings() override;
    void ApplyDisplayUserName() override;
    std::string RequestNewestVersion() override;
    bool Login(const std::string& account, const std::string& password) override;
    bool StartPushLink() override;
    FrameServices MakeFrameServices() override;
    void WireFrame(CMainFrame& frame) override;
    void DestroyDataManager() override;
    void DestroyTextMessageLinkage() override;
    void DestroyIconRegistry() override;
    void FreeResultTexts() override;

    // Null before CreateDataManager and after DestroyDataManager.
    CDataManager* DataManager() const { return dm_; }
    LiveRefresh* Refresh() const { return refresh_.get(); }
    // Null before the frame's services are made.
    RuleChanges* RuleChangesOf() const { return ruleChanges_.get(); }
    // The point-of-interest edits and the operator dialogs' worker; null before the frame's
    // services are made.
    OperatorWork* OperatorWorkOf() const { return operatorWork_.get(); }

private:
    Options options_;
    CDataManager* dm_ = nullptr;
    std::unique_ptr<CDataManager> own_;
    std::unique_ptr<LiveRefresh> refresh_;
    AlarmTipDisplay tipDisplay_;
    std::unique_ptr<RegistryPoiSource> poiSource_;
    // Made with the frame's parts (the details pop-up is one), handed to the frame's wiring.
    std::shared_ptr<MapToolCommands> mapTools_;
    std::shared_ptr<RuleChanges> ruleChanges_; // the rule pane's and the frame's rule commands'
    std::shared_ptr<OperatorWork> operatorWork_; // the point-of-interest pane's and the dialogs'
};
