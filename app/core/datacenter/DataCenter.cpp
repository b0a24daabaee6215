#include "datacenter/DataCenter.h"

#include "datacenter/ThreadGroup.h"
#include "net/LocationRequests.h"
#include "net/LoginRequest.h"
#include "net/PoiRequests.h"
#include "datacenter/RuleRequests.h"
#include "net/WebCommandRequests.h"

#include <algorithm>
#include <cctype>

namespace {

// Builds the new map whole (of two records with one key the later stays) and swaps it in.
template <typename K, typename V, typename KeyOf>
void Refill(LockMap<K, V>& cache, const std::vector<V>& records, KeyOf keyOf)
{
    typename LockMap<K, V>::MapType fresh;
    for (const auto& record : records)
        fresh.insert_or_assign(keyOf(record), record);
    cache.Replace(std::move(fresh));
    // `fresh` now holds the old content and is released here, outside the lock.
}

const auto kById = [](const auto& record) { return record.id; };

// Every worker runs so that no exception leaves it (it may run on a thread of its own, where one
// would end the program): a worker that cannot finish has failed, its cache as it was or whole.
template <typename Work>
bool Safely(Work&& work) noexcept
{
    try {
        return work();
    } catch (...) {
        return false;
    }
}

std::string LowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c); });
    return text;
}

} // namespace

bool DataCenter::Login(const std::string& account, const std::string& password)
{
    return Safely([&] {
        LoginInfo info = login_.Get();
        if (RequestLogin(account, info, profile_, password) != 0)
            return false;
        info.userName = account;
        info.password = password;
        login_.Set(info);
        return true;
    });
}

bool DataCenter::DownloadUpdateInfo()
{
    return RequestUpdateInfo(updateInfo_, profile_) == 0;
}

bool DataCenter::DownloadAll()
{
    bool devTypesOk = false, groupsOk = false, targetsOk = false;
    const bool started = RunThreadGroup({
        [&] { devTypesOk = DownloadDevTypes(); },
        [&] { groupsOk = DownloadGroups(); },
        [&] { targetsOk = DownloadTargets(); },
        [&] { DownloadTargetsEx(); },
    });
    return started && devTypesOk && groupsOk && targetsOk;
}

bool DataCenter::DownloadDefinitions()
{
    return RunThreadGroup({
        [this] { DownloadStatusTable(); },
        [this] { DownloadAlarmTable(); },
        [this] { DownloadRetTypeTable(); },
        [this] { DownloadRetChannelTable(); },
        [this] { DownloadCameraTable(); },
    });
}

bool DataCenter::DownloadDevTypes()
{
    return Safely([&] {
        std::vector<DevType> records;
        if (RequestDevTypes(records, nullptr, profile_, login_.Get()) != 0)
            return false;
        Refill(account_.devTypes, records, kById);
        return true;
    });
}

bool DataCenter::DownloadGroups()
{
    return Safely([&] {
        std::vector<GroupInfo> records;
        if (RequestGroups(records, nullptr, profile_, login_.Get()) != 0)
            return false;
        Refill(account_.groups, records, kById);
        return true;
    });
}

bool DataCenter::DownloadTargets()
{
    return Safely([&] {
        std::vector<TargetInfo> records;
        if (RequestTargets(records, nullptr, profile_, login_.Get()) != 0)
            return false;
        const bool showCustomName = displayUserName_.load();
        for (auto& target : records)
            target.showCustomName = showCustomName;
        Refill(account_.targets, records, kById);
        return true;
    });
}

bool DataCenter::DownloadTargetsEx()
{
    return Safely([&] {
        std::vector<TargetInfoEx> records;
        if (RequestTargetsEx(profile_, login_.Get().userName, records) != 0)
            return false;
        Refill(account_.targetsEx, records, [](const TargetInfoEx& extra) { return LowerAscii(extra.targetId); });
        return true;
    });
}

bool DataCenter::DownloadCodeTable(const char* commandId, CodeTextMap& table)
{
    return Safely([&] {
        std::vector<CodeText> rows;
        if (RequestWebCommand(profile_, commandId, rows) != 0)
            return false;
        Refill(table, rows, [](const CodeText& row) { return row.code; });
        return true;
    });
}

bool DataCenter::DownloadStatusTable() { return DownloadCodeTable(kCodeTableCommands[0], codes_.Status); }
bool DataCenter::DownloadAlarmTable() { return DownloadCodeTable(kCodeTableCommands[1], codes_.Alarm); }
bool DataCenter::DownloadRetTypeTable() { return DownloadCodeTable(kCodeTableCommands[2], codes_.RetType); }
bool DataCenter::DownloadRetChannelTable() { return DownloadCodeTable(kCodeTableCommands[3], codes_.RetChannel); }
bool DataCenter::DownloadCameraTable() { return DownloadCodeTable(kCodeTableCommands[4], codes_.Camera); }

bool DataCenter::DownloadPoiTypes()
{
    return Safely([&] {
        std::vector<PoiType> records;
        if (RequestPoiTypes(profile_, login_.Get().userName, records) != 0)
            return false;
        Refill(account_.poiTypes, records, kById);
        return true;
    });
}

bool DataCenter::DownloadPois()
{
    return Safely([&] {
        const LoginInfo info = login_.Get();
        std::vector<Poi> records;
        if (RequestPois(records, info.enterpriseId, profile_, info.userName) != 0)
            return false;
        Refill(account_.pois, records, kById);
        return true;
    });
}

namespace {

template <typename Kind>
bool DownloadRuleKind(const ServerProfile& profile, const std::string& enterpriseId, LockMap<std::string, Kind>& cache)
{
    std::vector<Kind> rules;
    if (RequestRules(profile, enterpriseId, rules) != 0)
        return false;
    Refill(cache, rules, kById);
    return true;
}

} // namespace

bool DataCenter::DownloadRules()
{
    return Safely([&] {
        const std::string enterpriseId = login_.Get().enterpriseId;
        return DownloadRuleKind(profile_, enterpriseId, serverRules_.lineRules) &&
               DownloadRuleKind(profile_, enterpriseId, serverRules_.pointRules) &&
               DownloadRuleKind(profile_, enterpriseId, serverRules_.speedRules) &&
               DownloadRuleKind(profile_, enterpriseId, serverRules_.regionRules);
    });
}

bool DataCenter::DownloadRuleBindings()
{
    return Safely([&] {
        std::vector<std::string> targetIds;
        {
            std::shared_lock guard(account_.targets.lock);
            targetIds.reserve(account_.targets.map.size());
            for (const auto& entry : account_.targets.map)
                targetIds.push_back(entry.first);
        }
        std::string records;
        if (RequestRuleBindings(nullptr, profile_, login_.Get().enterpriseId, records, targetIds) != 0)
            return false;
        std::lock_guard guard(bindingTextMutex_);
        bindingText_ = std::move(records);
        return true;
    });
}

std::string DataCenter::BindingText() const
{
    std::lock_guard guard(bindingTextMutex_);
    return bindingText_;
}

bool DataCenter::AddRule(const Rule& rule)
{
    return RequestAddRule(login_.Get().enterpriseId, rule, profile_) == 0;
}

bool DataCenter::EditRule(const Rule& rule)
{
    return RequestEditRule(login_.Get().enterpriseId, rule, profile_) == 0;
}

bool DataCenter::DeleteRule(const std::string& ruleId)
{
    return RequestDeleteRule(login_.Get().enterpriseId, ruleId, profile_) == 0;
}

bool DataCenter::BindRule(const std::string& targetId, const std::string& ruleId)
{
    return RequestBindRule(ruleId, login_.Get().enterpriseId, profile_, targetId) == 0;
}

bool DataCenter::UnbindRule(const std::string& targetId, const std::string& ruleId)
{
    return RequestUnbindRule(ruleId, login_.Get().enterpriseId, profile_, targetId) == 0;
}

bool DataCenter::UnbindAllRules(const std::string& targetId)
{
    return RequestUnbindAllRules(login_.Get().enterpriseId, targetId, profile_) == 0;
}

void DataCenter::ApplyDisplayUserName()
{
    // In one exclusive step, so that a target download in between cannot be overwritten with
    // copies taken before it.
    const bool showCustomName = displayUserName_.load();
    std::unique_lock guard(account_.targets.lock);
    for (auto& entry : account_.targets.map)
        entry.second.showCustomName = showCustomName;
}

bool DataCenter::GetAddress(std::string& address, double x, double y)
{
    if (x == 0 || y == 0)
        return false;
    return RequestAddress(address, nullptr, profile_, login_.Get(), x, y) == 0;
}

bool DataCenter::GetAddresses(PlaceNames& names, const std::vector<PointText>& points)
{
    return RequestAddresses(names, nullptr, profile_, login_.Get(), points) == 0;
}

bool DataCenter::GetLatestPositions(std::vector<CurrentPos>& out, const std::vector<std::string>& targetIds)
{
    return Safely([&] {
        return RequestLatestPositions(out, nullptr, profile_, login_.Get(), targetIds) == 0;
    });
}
