#pragma once
// The program's one data object: the data centre extended by everything the user interface, the
// push link and the alarm pipeline share. It registers the push-link handlers, re-subscribes the
// monitored targets after every push login, raises the alarms of live positions and keeps their
// latest positions.
//
// The push link's frame reader runs the handlers; nothing here makes it sleep or wait on HTTP:
// the re-subscription is paced on a worker of its own, an alarm goes to the alarm pipeline at
// once, and its place name is looked up afterwards on a thread of its own, reaching the stored
// record, the pop-up and the cached position when it comes.
//
// Only positions of the account's targets (the target cache) with coordinates on the earth and a
// readable GPS time are checked, alarmed and cached: a server's stray or broken positions change
// nothing.

#include "datacenter/DataCenter.h"
#include "live/AlarmPlaceNames.h"
#include "live/AlertSound.h"
#include "live/MonitorList.h"
#include "live/PositionCache.h"
#include "live/ResubscribeWorker.h"
#include "push/TcpClient.h"
#include "rules/AlarmManager.h"
#include "rules/AlarmSources.h"
#include "rules/RuleRegistry.h"
#include "storage/poi/PoiRegistry.h"
#include "storage/settings/ConfigData.h"
#include "storage/settings/MapConfig.h"
#include "ui/mapstyle/MapSymbolStyle.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <shared_mutex>
#include <string>

class StopAlarmCheck;
class TcpHeader;

// The live road's state: the push link, the latest position of every target and the monitored
// list. The data manager's handlers, the refresh, the monitoring commands and the list's place
// names all write it.
struct LiveState {
    explicit LiveState(std::chrono::milliseconds pushTick) : pushLink(pushTick) {}
    TcpClient pushLink;
    PositionCache positions;
    MonitorList monitored;
};

// What the map tab draws with: the map settings (Map.xml, read at start-up) and the map symbol
// style (filled once at start-up, LoadDefaults).
struct MapData {
    MapConfig config;
    MapSymbolStyle symbolStyle;
    // Whether the map shows the points of interest: the frame's switch sets it, every page load
    // reads it. They start shown. User-interface thread.
    bool poisShown = true;
};

class CDataManager : public DataCenter, private AlarmSources {
public:
    // The waits of the live road; tests pass short ones.
    struct Timing {
        std::chrono::milliseconds pushTick{1000};     // the push link's timer and silence unit
        std::chrono::milliseconds subscribePace{500}; // after each batch of subscriptions or queries
        std::chrono::milliseconds alarmIdleWait{500}; // the alarm thread's sleep on an empty queue
        std::chrono::milliseconds alarmRetryWait{5000}; // after the store refused a batch
        std::size_t subscribeBatch{1000};               // requests sent back to back before a pause
    };

    static CDataManager* GetInstance();
    static void DestroyInstance();

    explicit CDataManager(const Timing& timing);
    CDataManager() : CDataManager(Timing{}) {}
    // Stops the push link first, then the re-subscription, the place-name lookups (giving up the
    // one in hand) and the alarm thread, storing every alarm still waiting.
    ~CDataManager() override;

    // Registers the handlers and the login-result callback, starts the alarms' place-name lookups
    // and the push link; false when the link's timer cannot be started.
    bool Start(const std::string& host, std::uint16_t port, const std::string& userName, const std::string& password);

    void SetLockedTarget(const std::string& targetId);
    std::string GetLockedTarget() const;
    int LastPushLoginResult() const { return lastPushLogin_.load(); }
    bool PositionQueryDone() const { return positionQueryDone_.load(); }

    // The push link's login-result callback, on an I/O thread; returns at once.
    void OnLoginResult(int result);
    // Subscribes each target and asks for its position, paced as the login's re-subscription and
    // on its worker; returns at once. Requests the link refuses are not reported: the monitored
    // list re-subscribes after the next login anyway.
    void QueueMonitorRequests(const std::vector<std::string>& targetIds);

    // The loaders of the login worker, on the program's Data folder.
    bool LoadRules();
    bool LoadRuleBindings(); // binds the rules to the cached targets
    bool LoadPois();
    bool PurgeOldAlarms();
    bool LoadDefinitions(const std::string& path);
    bool SaveDefinitions(const std::string& path);

    // The place name of a WGS-84 position, on the caller's thread (one HTTP request, up to its
    // time-out): false (text untouched) when the request failed or the position has a 0
    // coordinate; true when the service answered, the text possibly empty.
    bool GetAddressText(std::string& text, double longitude, double latitude);
    // The same.
    bool LookUpAddressText(std::string& text, double longitude, double latitude);

    // The push-link handlers, on an I/O thread.
    void OnLiveGps(const TcpHeader& frame);
    void OnGps(const TcpHeader& frame);
    void OnSubscribeReply(const TcpHeader& frame);

    // Seams the program fills: the sound player (silent until set) and the stop-alarm check
    // (the program's one unless set). Set before Start; each must outlive the manager.
    void SetAlertSound(AlertSound* sound) { sound_.store(sound ? sound : &silent_); }
    void SetStopAlarmCheck(StopAlarmCheck* check) { stopCheck_.store(check); }

    // --- Settings, live state, rules and alarms, map ---
    // The program settings (Config.xml): read at start-up, changed by the settings sheet.
    ConfigData& Config() { return config_; }
    const ConfigData& Config() const { return config_; }
    LiveState& Live() { return live_; }
    const LiveState& Live() const { return live_; }
    // The rules the live positions are checked against, with their bindings (LoadRules,
    // LoadRuleBindings).
    RuleRegistry& Rules() { return rules_; }
    const RuleRegistry& Rules() const { return rules_; }
    // The alarm pipeline; its thread stores the alarms and hands them to the display.
    AlarmManager& Alarms() { return alarms_; }
    MapData& Map() { return map_; }
    const MapData& Map() const { return map_; }
    // The points of interest of the local store (LoadPois fills it; the map draws from it).
    const PoiRegistry& LoadedPois() const { return poiRegistry_; }
    PoiRegistry& LoadedPois() { return poiRegistry_; }

private:
    // AlarmSources, for the alarm pipeline and the text-message linkage.
    bool FindTarget(const std::string& targetId, TargetInfo& out) const override;
    bool FindGroup(const std::string& groupId, GroupInfo& out) const override;
    bool FindCodeText(CodeTable table, std::int32_t code, std::string& text) const override;
    RuleRegistry::RulePtr FindRule(const std::string& ruleId) const override;
    bool PopUpEnabled() const override { return config_.PopWnd; }

    bool SendStep(const ResubscribeWorker::Step& step, const std::string& sessionId);
    // The decoded position of a frame the handlers take: false for a short body, a target that is
    // not the account's, coordinates off the earth or a GPS time that could not be read.
    bool TakePosition(const TcpHeader& frame, Gpsinfo& position) const;
    void RaiseAlarm(const Gpsinfo& position, const char* ruleName);
    void OnAlarmPlaceName(const std::string& recordId, const Gpsinfo& position);
    const CodeTextMap* TableOf(CodeTable table) const;

    ConfigData config_;
    LiveState live_;
    RuleRegistry rules_;
    AlarmManager alarms_;
    PoiRegistry poiRegistry_;
    MapData map_;

    std::atomic<int> lastPushLogin_{0};
    std::atomic<bool> positionQueryDone_{false};
    mutable std::shared_mutex lockedLock_;
    std::string lockedTarget_;

    SilentAlertSound silent_;
    std::atomic<AlertSound*> sound_{&silent_};
    std::atomic<StopAlarmCheck*> stopCheck_{nullptr};
    bool linkageSourcesSet_ = false;
    ResubscribeWorker resubscriber_;
    AlarmPlaceNames placeNames_;

    static std::mutex instanceMutex_;
    static std::atomic<CDataManager*> instance_;
};
