#include "rules/SmsTriggerManager.h"

#include "util/TextHelpers.h"
#include "rules/AlarmSources.h"
#include "rules/Rule.h"
#include "storage/sms/DbTrigger.h"

#include <charconv>

std::mutex SmsTriggerManager::instanceMutex_;
std::atomic<SmsTriggerManager*> SmsTriggerManager::instance_{nullptr};

namespace {

// "%0.2f" whatever locale the program runs in.
std::string TwoDecimals(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

} // namespace

SmsTriggerManager* SmsTriggerManager::Instance()
{
    // Push-link threads and the stop-alarm thread may ask for the first time at once.
    SmsTriggerManager* manager = instance_.load(std::memory_order_acquire);
    if (manager)
        return manager;
    std::lock_guard guard(instanceMutex_);
    manager = instance_.load(std::memory_order_relaxed);
    if (!manager) {
        manager = new SmsTriggerManager();
        instance_.store(manager, std::memory_order_release);
    }
    return manager;
}

void SmsTriggerManager::DestroyInstance()
{
    std::lock_guard guard(instanceMutex_);
    delete instance_.exchange(nullptr);
}

SmsTriggerManager::SmsTriggerManager(std::chrono::milliseconds senderIdleWait) : sender_(senderIdleWait) {}

SmsTriggerManager::~SmsTriggerManager()
{
    sender_.Stop();
}

std::string SmsTriggerManager::DataFolder() const
{
    std::lock_guard guard(folderMutex_);
    return dataFolder_;
}

bool SmsTriggerManager::Load(const std::string& dataFolder)
{
    {
        std::lock_guard guard(folderMutex_);
        dataFolder_ = dataFolder;
    }
    triggers_.Replace({});
    DbTrigger store;
    if (!store.Open(dataFolder))
        return false;
    if (store.Execute(kBeginTransaction)) {
        store.CreateTable();
        store.Execute(kCommitTransaction);
    }
    SmsTriggerMap rows;
    if (!store.SelectAll(rows))
        return false;
    triggers_.Replace(std::move(rows));
    return true;
}

bool SmsTriggerManager::SetTrigger(const SmsTrigger& trigger)
{
    DbTrigger store;
    if (!store.Open(DataFolder()) || !store.Save(trigger.ruleId, trigger))
        return false;
    return triggers_.Add(trigger.ruleId, trigger, true);
}

bool SmsTriggerManager::RemoveTrigger(const std::string& ruleId)
{
    DbTrigger store;
    if (!store.Open(DataFolder()) || !store.Delete(ruleId))
        return false;
    triggers_.Remove(ruleId);
    return true;
}

bool SmsTriggerManager::ClearTriggers()
{
    DbTrigger store;
    if (!store.Open(DataFolder()) || !store.CreateTable() || !store.DeleteAll())
        return false;
    triggers_.Replace({});
    return true;
}

bool SmsTriggerManager::NotifyAlarm(const Gpsinfo& position)
{
    const AlarmSources* sources = sources_.load();
    RuleRegistry::RulePtr rule;
    if (sources && !position.brokenRule.empty())
        rule = sources->FindRule(position.brokenRule);
    if (!rule && position.alarmCode == 0)
        return false;

    std::string shownName;
    TargetInfo target;
    if (sources && sources->FindTarget(position.targetId, target))
        shownName = target.DisplayName();

    SmsTrigger trigger;
    if (!triggers_.Find(position.brokenRule, &trigger))
        return true;

    std::string content = Utf8ToAnsi("Lumora电子提醒您:") + shownName;
    if (rule) {
        content += Utf8ToAnsi(" 违反规则:") + rule->name;
    } else {
        std::string alarmText;
        if (sources)
            sources->FindCodeText(CodeTable::Alarm, position.alarmCode, alarmText);
        content += Utf8ToAnsi(" 发生报警:") + alarmText;
    }
    content += Utf8ToAnsi(" 当前速度:") + TwoDecimals(position.speed) + " km/h.";
    sender_.Send(trigger.simNos, content);
    return true;
}
