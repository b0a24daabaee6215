#pragma once
// The text-message linkage: per rule the numbers that hear of its alarms, kept in memory and in
// "Trigger.db", and the sender that delivers them. One instance per process, made on first use
// by whichever thread asks first.

#include "LockMap.h"
#include "records/PositionRecords.h"
#include "rules/SmsSender.h"
#include "storage/sms/SmsTrigger.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

class AlarmSources;

class SmsTriggerManager {
public:
    static SmsTriggerManager* Instance();
    // Deletes the one manager (at exit, after the alarm sources stopped pushing).
    static void DestroyInstance();

    explicit SmsTriggerManager(std::chrono::milliseconds senderIdleWait = std::chrono::milliseconds(1000));
    ~SmsTriggerManager(); // stops the sender
    SmsTriggerManager(const SmsTriggerManager&) = delete;
    SmsTriggerManager& operator=(const SmsTriggerManager&) = delete;

    // The rules, targets and code texts that NotifyAlarm reads; must outlive their use here.
    void SetSources(const AlarmSources* sources) { sources_.store(sources); }

    // Keeps the folder and replaces the map with the rows of Trigger.db in it; false, with the
    // map empty, when the store cannot be opened or read.
    bool Load(const std::string& dataFolder);
    // Store first; the map changes only when the store did.
    bool SetTrigger(const SmsTrigger& trigger);
    bool RemoveTrigger(const std::string& ruleId);
    // Every link, from the store and then from the map; false (map unchanged) when the store
    // could not be emptied.
    bool ClearTriggers();
    bool FindTrigger(const std::string& ruleId, SmsTrigger* out) const { return triggers_.Find(ruleId, out); }

    // Sends the linked numbers of the position's broken rule a message naming the target, the rule
    // and the speed. False when the position names no rule the registry holds and has no alarm
    // code; true otherwise, also when nothing is linked.
    bool NotifyAlarm(const Gpsinfo& position);

    SmsSender& Sender() { return sender_; }

private:
    std::string DataFolder() const;

    mutable std::mutex folderMutex_;
    std::string dataFolder_;
    SmsSender sender_;
    LockMap<std::string, SmsTrigger> triggers_;
    std::atomic<const AlarmSources*> sources_{nullptr};

    static std::mutex instanceMutex_;
    static std::atomic<SmsTriggerManager*> instance_;
};
