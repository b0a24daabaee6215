#pragma once
// The download side of the program's one data object: the server profile and the login, the
// account's data from the location server and the web command service in locked caches that
// every thread reads, and the on-demand requests with the login's identifiers filled in.
//
// A cache is refilled only after its request succeeded, by building the new map whole and
// swapping it in under one exclusive lock: a reader sees the old content or the new, never an
// empty or half-filled cache, and a failed request leaves the old content in place.

#include "LockMap.h"
#include "codes/CodeText.h"
#include "net/LoginInfo.h"
#include "net/PlaceNameRequests.h"
#include "net/ServerProfile.h"
#include "net/VersionRequest.h"
#include "records/PoiRecords.h"
#include "records/PositionRecords.h"
#include "records/TargetRecords.h"
#include "rules/LineRule.h"
#include "rules/PointRule.h"
#include "rules/RegionRule.h"
#include "rules/SpeedRule.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

// The account's data from the location server and the web command service. The downloads refill
// the caches; the target cache is also rewritten by ApplyDisplayUserName, and tests fill caches
// directly.
struct AccountCaches {
    LockMap<std::string, DevType> devTypes;
    LockMap<std::string, GroupInfo> groups;
    LockMap<std::string, TargetInfo> targets;
    LockMap<std::string, TargetInfoEx> targetsEx; // keyed by the lower-cased target id
    LockMap<std::string, PoiType> poiTypes;
    LockMap<std::string, Poi> pois;
};

// The account's rules as the rule download left them, one cache per kind (the rules that are
// checked are the data manager's registry, loaded from the local store).
struct RuleCaches {
    LockMap<std::string, LineRule> lineRules;
    LockMap<std::string, PointRule> pointRules;
    LockMap<std::string, RegionRule> regionRules;
    LockMap<std::string, SpeedRule> speedRules;
};

// The five code tables, in the order of CodeTable. The definitions download refills them; the data
// manager reads and writes them as LumDef.ini.
struct CodeTextTables {
    CodeTextMap Status;
    CodeTextMap Alarm;
    CodeTextMap RetType;
    CodeTextMap RetChannel;
    CodeTextMap Camera;
};

class DataCenter {
public:
    DataCenter() = default;
    virtual ~DataCenter() = default;
    DataCenter(const DataCenter&) = delete;
    DataCenter& operator=(const DataCenter&) = delete;

    // Logs in; on success the login record keeps the account (its user name) and the password
    // as typed. On failure nothing is stored.
    bool Login(const std::string& account, const std::string& password);

    // Device types, groups, targets and target extras, one thread each, joined. False when a
    // thread cannot be started or when one of the location server's three lists could not be
    // had (a failed target-extras download alone is no failure: the web command service is
    // optional, and its cache keeps its content).
    bool DownloadAll();
    // The five code tables, one thread each, joined; false only when a thread cannot be started.
    bool DownloadDefinitions();

    // The workers: true when the request succeeded and the cache was refilled, false when it
    // failed and the cache was left as it was.
    bool DownloadDevTypes();
    bool DownloadGroups();
    bool DownloadTargets(); // each target shows its custom name as the display-name switch says
    bool DownloadTargetsEx(); // keyed by the lower-cased target id
    bool DownloadStatusTable();
    bool DownloadAlarmTable();
    bool DownloadRetTypeTable();
    bool DownloadRetChannelTable();
    bool DownloadCameraTable();
    bool DownloadPoiTypes();
    bool DownloadPois();

    // The line, point, speed and region rules in turn, each kind refilling its cache; the first
    // failure stops the sequence (the kinds refilled before it keep their new content).
    bool DownloadRules();
    // The bindings of every cached target, as binding records (see BindingText.h). The text is
    // replaced by the bindings of this download when it succeeded; a failed download leaves it as
    // it was, like every cache.
    bool DownloadRuleBindings();
    std::string BindingText() const;

    // Rule changes on the server; no cache changes. True when the transfer completed.
    bool AddRule(const Rule& rule);
    bool EditRule(const Rule& rule);
    bool DeleteRule(const std::string& ruleId);
    bool BindRule(const std::string& targetId, const std::string& ruleId);
    bool UnbindRule(const std::string& targetId, const std::string& ruleId);
    bool UnbindAllRules(const std::string& targetId);

    // Sets the show-custom-name flag of every cached target to the display-name switch.
    void ApplyDisplayUserName();

    // On-demand requests on the caller's thread; true when the request succeeded.
    bool GetAddress(std::string& address, double x, double y); // false at once for a 0 coordinate
    bool GetAddresses(PlaceNames& names, const std::vector<PointText>& points);
    bool GetLatestPositions(std::vector<CurrentPos>& out, const std::vector<std::string>& targetIds);

    // Asks the version service for the newest version, on the caller's thread; true when the
    // request succeeded (LatestUpdate then holds the answer).
    bool DownloadUpdateInfo();

    // --- The server and the account ---
    // The server list and the service addresses (from the settings) and the session of the login.
    ServerProfile& Profile() { return profile_; }
    const ServerProfile& Profile() const { return profile_; }
    // The record of the last successful login (written by Login only).
    LoginInfo LoginRecord() const { return login_.Get(); }
    // The display-name switch of the settings: whether targets show their custom name. The target
    // download follows it; ApplyDisplayUserName applies it to the cached targets.
    void SetDisplayUserName(bool show) { displayUserName_.store(show); }
    // What the last DownloadUpdateInfo gave (written by it only).
    const UpdateInfo& LatestUpdate() const { return updateInfo_; }

    // --- The account's data, the downloaded rules and the code tables ---
    AccountCaches& Account() { return account_; }
    const AccountCaches& Account() const { return account_; }
    RuleCaches& ServerRules() { return serverRules_; }
    const RuleCaches& ServerRules() const { return serverRules_; }
    CodeTextTables& Codes() { return codes_; }
    const CodeTextTables& Codes() const { return codes_; }

private:
    ServerProfile profile_;
    SharedLoginInfo login_;
    std::atomic<bool> displayUserName_{false};
    AccountCaches account_;
    RuleCaches serverRules_;
    CodeTextTables codes_;
    UpdateInfo updateInfo_;

    mutable std::mutex bindingTextMutex_;
    std::string bindingText_;

    bool DownloadCodeTable(const char* commandId, CodeTextMap& table);
};
