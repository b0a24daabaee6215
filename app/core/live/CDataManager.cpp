#include "live/CDataManager.h"

#include "codes/CodeDefinitions.h"
#include "datacenter/RuleLoading.h"
#include "live/PosDecode.h"
#include "push/PosPush.h"
#include "push/TcpCommand.h"
#include "push/TcpHeader.h"
#include "records/PositionMath.h"
#include "util/GuidHelpers.h"
#include "rules/Rule.h"
#include "rules/SmsTriggerManager.h"
#include "rules/StopAlarmCheck.h"
#include "storage/ProgramFolders.h"
#include "storage/alarm/DbRecord.h"

#include <cmath>
#include <ctime>
#include <mutex>
#include <vector>

std::mutex CDataManager::instanceMutex_;
std::atomic<CDataManager*> CDataManager::instance_{nullptr};

namespace {

double RoundToSixDecimals(double value)
{
    return std::floor(value * 1000000 + 0.5) / 1000000;
}

// A send refused for an id that is a uuid text means the link is closed.
bool IsUuidText(const std::string& id)
{
    return !id.empty() && TextToGuid(id).size() == 16;
}

} // namespace

CDataManager* CDataManager::GetInstance()
{
    CDataManager* manager = instance_.load(std::memory_order_acquire);
    if (manager)
        return manager;
    std::lock_guard guard(instanceMutex_);
    manager = instance_.load(std::memory_order_relaxed);
    if (!manager) {
        manager = new CDataManager();
        instance_.store(manager, std::memory_order_release);
    }
    return manager;
}

void CDataManager::DestroyInstance()
{
    std::lock_guard guard(instanceMutex_);
    delete instance_.exchange(nullptr);
}

CDataManager::CDataManager(const Timing& timing)
    : live_(timing.pushTick),
      alarms_(timing.alarmIdleWait, timing.alarmRetryWait),
      resubscriber_(timing.subscribePace, timing.subscribeBatch),
      placeNames_(
          [this](double longitude, double latitude) {
              std::string text;
              GetAddressText(text, longitude, latitude);
              return text;
          },
          [this](const std::string& recordId, const Gpsinfo& position) { OnAlarmPlaceName(recordId, position); })
{
    alarms_.SetSources(this);
    resubscriber_.SetQueueDepth([this] { return live_.pushLink.SocketSide().WaitingFrames(); });
}

CDataManager::~CDataManager()
{
    live_.pushLink.Stop(); // no handler or login callback runs after this
    resubscriber_.Abandon();
    placeNames_.Stop();
    alarms_.Stop();
    if (linkageSourcesSet_)
        SmsTriggerManager::Instance()->SetSources(nullptr);
}

bool CDataManager::Start(const std::string& host, std::uint16_t port, const std::string& userName,
                         const std::string& password)
{
    SmsTriggerManager::Instance()->SetSources(this);
    linkageSourcesSet_ = true;
    live_.pushLink.RegisterHandler(CmdPositionNotify, [this](const TcpHeader& f) { OnGps(f); });
    live_.pushLink.RegisterHandler(CmdPositionPush, [this](const TcpHeader& f) { OnLiveGps(f); });
    live_.pushLink.RegisterHandler(CmdSubscribeReply, [this](const TcpHeader& f) { OnSubscribeReply(f); });
    live_.pushLink.RegisterHandler(CmdUnsubscribeReply, [this](const TcpHeader& f) { OnSubscribeReply(f); });
    live_.pushLink.RegisterHandler(CmdQueryPosition, [this](const TcpHeader& f) { OnGps(f); });
    live_.pushLink.SetLoginResultCallback([this](int result) { OnLoginResult(result); });
    placeNames_.Start();
    return live_.pushLink.Start(host, userName, port, password);
}

void CDataManager::SetLockedTarget(const std::string& targetId)
{
    std::unique_lock guard(lockedLock_);
    lockedTarget_ = targetId;
}

std::string CDataManager::GetLockedTarget() const
{
    std::shared_lock guard(lockedLock_);
    return lockedTarget_;
}

void CDataManager::OnLoginResult(int result)
{
    lastPushLogin_.exchange(result);
    if (result != 0)
        return;
    std::vector<std::string> ids;
    live_.monitored.GetAll(ids);
    std::vector<ResubscribeWorker::Step> steps;
    steps.reserve(ids.size());
    for (const std::string& id : ids)
        steps.push_back({ResubscribeWorker::StepKind::Subscribe, id});

    const bool query = LoginRecord().userKind == 0 && config_.DownLastGps && !positionQueryDone_.load();
    if (query) {
        const auto& targets = Account().targets;
        std::shared_lock guard(targets.lock);
        for (const auto& [id, target] : targets.map)
            steps.push_back({ResubscribeWorker::StepKind::QueryPosition, id});
    }
    const std::string sessionId = live_.pushLink.GetSessionId();
    std::function<void()> onComplete;
    if (query)
        onComplete = [this] { positionQueryDone_.store(true); };
    // A new login abandons the run of the previous one; a closed link ends it at its next send.
    resubscriber_.Begin(
        std::move(steps), [this, sessionId](const ResubscribeWorker::Step& step) { return SendStep(step, sessionId); },
        std::move(onComplete));
}

void CDataManager::QueueMonitorRequests(const std::vector<std::string>& targetIds)
{
    std::vector<ResubscribeWorker::Step> steps;
    steps.reserve(targetIds.size() * 2);
    for (const std::string& id : targetIds) {
        steps.push_back({ResubscribeWorker::StepKind::Subscribe, id});
        steps.push_back({ResubscribeWorker::StepKind::QueryPosition, id});
    }
    // A refused request is dropped, not the rest: each goes with the session in force.
    resubscriber_.Append(std::move(steps), [this](const ResubscribeWorker::Step& step) {
        if (step.kind == ResubscribeWorker::StepKind::Subscribe)
            live_.pushLink.Subscribe(step.targetId, NewUuidText());
        else
            live_.pushLink.QueryPosition(step.targetId, NewUuidText());
        return true;
    });
}

bool CDataManager::SendStep(const ResubscribeWorker::Step& step, const std::string& sessionId)
{
    if (live_.pushLink.GetSessionId() != sessionId)
        return false;
    const bool sent = step.kind == ResubscribeWorker::StepKind::Subscribe
                          ? live_.pushLink.SocketSide().SendSubscribe(NewUuidText(), step.targetId, sessionId)
                          : live_.pushLink.QueryPosition(step.targetId, NewUuidText());
    return sent || !IsUuidText(step.targetId);
}

bool CDataManager::LoadRules()
{
    return ::LoadRules(rules_, GetDataDir());
}

bool CDataManager::LoadRuleBindings()
{
    return ::LoadRuleBindings(rules_, *this, GetDataDir());
}

bool CDataManager::LoadPois()
{
    return poiRegistry_.LoadFromDb(GetDataDir());
}

bool CDataManager::PurgeOldAlarms()
{
    DbRecord store;
    if (!store.Open(GetDataDir()))
        return false;
    if (store.Execute(kBeginTransaction)) {
        store.CreateTable();
        store.Execute(kCommitTransaction);
    }
    store.DeleteBefore(RecordPurgeTime(static_cast<std::int64_t>(std::time(nullptr))));
    return true;
}

bool CDataManager::LoadDefinitions(const std::string& path)
{
    CodeTextTables& codes = Codes();
    return ::LoadDefinitions(path, {&codes.Status, &codes.Alarm, &codes.RetType, &codes.RetChannel, &codes.Camera});
}

bool CDataManager::SaveDefinitions(const std::string& path)
{
    CodeTextTables& codes = Codes();
    return ::SaveDefinitions(path, {&codes.Status, &codes.Alarm, &codes.RetType, &codes.RetChannel, &codes.Camera});
}

bool CDataManager::GetAddressText(std::string& text, double longitude, double latitude)
{
    return LookUpAddressText(text, longitude, latitude);
}

bool CDataManager::LookUpAddressText(std::string& text, double longitude, double latitude)
{
    double gcjLatitude = 0;
    double gcjLongitude = 0;
    WgsToGcj(gcjLatitude, gcjLongitude, latitude, longitude);
    return GetAddress(text, RoundToSixDecimals(gcjLongitude), RoundToSixDecimals(gcjLatitude));
}

bool CDataManager::TakePosition(const TcpHeader& frame, Gpsinfo& position) const
{
    if (frame.body.size() < PosPush::kSize)
        return false;
    position = DecodePosPush(frame.body, frame.command);
    // Positions of ids the account does not have would be kept for ever: a server could grow the
    // cache without bound.
    return IsPlausiblePosition(position) && Account().targets.Find(position.targetId, nullptr);
}

void CDataManager::OnLiveGps(const TcpHeader& frame)
{
    Gpsinfo p;
    if (!TakePosition(frame, p))
        return;
    StopAlarmCheck* stopCheck = stopCheck_.load();
    (stopCheck ? stopCheck : StopAlarmCheck::Instance())->OnGpsData(p);

    // Every checker sees every position; at most one alarm is raised, the rule's before the device's.
    thread_local std::vector<std::string> fired;
    RuleRegistry::RulePtr rule;
    bool deviceAlarm = false;
    if (rules_.CheckPosition(p, fired) && !fired.empty()) {
        p.brokenRule = fired.front();
        rule = rules_.FindRule(p.brokenRule);
    } else if (p.alarmCode != 0) {
        CodeText row;
        std::shared_lock guard(Codes().Alarm.lock);
        deviceAlarm = Codes().Alarm.FindUnlocked(p.alarmCode, &row) && !row.text.empty();
    }
    // Cached first, so that the alarm's place name finds its position there when it comes.
    live_.positions.Update(&p);
    if (rule)
        RaiseAlarm(p, rule->name.c_str());
    else if (deviceAlarm)
        RaiseAlarm(p, nullptr);
}

void CDataManager::OnGps(const TcpHeader& frame)
{
    Gpsinfo p;
    if (TakePosition(frame, p))
        live_.positions.Update(&p);
}

void CDataManager::OnSubscribeReply(const TcpHeader&)
{
    // Nothing waits for the reply: a refused subscription shows as a target without positions.
}

// The alarm is queued for the store before its place name is asked for: a slow place-name
// service delays only the name, never the record (a crash loses no more than the moment's
// alarms). The text message names no place, so it goes at once with the push.
void CDataManager::RaiseAlarm(const Gpsinfo& position, const char* ruleName)
{
    const std::string recordId = alarms_.Push(position, ruleName);
    sound_.load()->Play(AlertSoundFile());
    if (!recordId.empty())
        placeNames_.Request(recordId, position);
}

void CDataManager::OnAlarmPlaceName(const std::string& recordId, const Gpsinfo& position)
{
    alarms_.SetPlaceName(recordId, position.placeName);
    live_.positions.FillPlaceName(position);
}

bool CDataManager::FindTarget(const std::string& targetId, TargetInfo& out) const
{
    return Account().targets.Find(targetId, &out);
}

bool CDataManager::FindGroup(const std::string& groupId, GroupInfo& out) const
{
    return Account().groups.Find(groupId, &out);
}

const CodeTextMap* CDataManager::TableOf(CodeTable table) const
{
    switch (table) {
    case CodeTable::Status: return &Codes().Status;
    case CodeTable::Alarm: return &Codes().Alarm;
    case CodeTable::RetType: return &Codes().RetType;
    case CodeTable::RetChannel: return &Codes().RetChannel;
    case CodeTable::Camera: return &Codes().Camera;
    }
    return nullptr;
}

bool CDataManager::FindCodeText(CodeTable table, std::int32_t code, std::string& text) const
{
    const CodeTextMap* map = TableOf(table);
    CodeText row;
    if (!map || !map->Find(code, &row))
        return false;
    text = row.text;
    return true;
}

RuleRegistry::RulePtr CDataManager::FindRule(const std::string& ruleId) const
{
    return rules_.FindRule(ruleId);
}
