#include "rules/AlarmManager.h"

#include "util/GuidHelpers.h"
#include "rules/AlarmDisplay.h"
#include "rules/AlarmSources.h"
#include "rules/SmsTriggerManager.h"
#include "storage/ProgramFolders.h"
#include "storage/alarm/DbRecord.h"

#include <iterator>

AlarmManager::AlarmManager(std::chrono::milliseconds idleWait) : idleWait_(idleWait) {}

AlarmManager::~AlarmManager()
{
    Stop();
}

void AlarmManager::SetDataFolder(const std::string& folder)
{
    std::lock_guard guard(folderMutex_);
    dataFolder_ = folder;
}

std::string AlarmManager::DataFolder() const
{
    {
        std::lock_guard guard(folderMutex_);
        if (!dataFolder_.empty())
            return dataFolder_;
    }
    return GetDataDir();
}

bool AlarmManager::Start()
{
    std::lock_guard owner(ownerMutex_);
    if (worker_)
        return false;
    running_.store(true);
    try {
        worker_ = std::make_shared<std::thread>(&AlarmManager::Run, this);
    } catch (...) {
        running_.store(false);
        return false;
    }
    return true;
}

void AlarmManager::Stop()
{
    std::lock_guard owner(ownerMutex_);
    {
        std::lock_guard wake(wakeMutex_);
        running_.store(false);
    }
    wake_.notify_all();
    if (worker_) {
        if (worker_->joinable())
            worker_->join();
        worker_.reset();
    }
    // What is still queued would otherwise vanish with the manager at exit.
    std::vector<AlarmRecord> rest;
    {
        std::lock_guard guard(mutex_);
        rest.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
        queue_.clear();
    }
    SaveAlarmRecords(rest);
}

void AlarmManager::Push(const Gpsinfo& position, const char* alarmName)
{
    AlarmRecord record = BuildRecord(position, alarmName);
    SmsTriggerManager* linkage = linkage_.load();
    (linkage ? linkage : SmsTriggerManager::Instance())->NotifyAlarm(position);
    {
        std::lock_guard guard(mutex_);
        if (queue_.size() > kMaxQueued)
            return;
        queue_.push_back(std::move(record));
    }
    // Waking the thread, rather than leaving it to its next poll, keeps a burst of more than a
    // queue's worth of alarms per poll from being dropped.
    { std::lock_guard wake(wakeMutex_); }
    wake_.notify_one();
}

bool AlarmManager::Pop(AlarmRecord& out)
{
    std::lock_guard guard(mutex_);
    if (queue_.empty())
        return false;
    out = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

std::size_t AlarmManager::QueuedCount() const
{
    std::lock_guard guard(mutex_);
    return queue_.size();
}

AlarmRecord AlarmManager::BuildRecord(const Gpsinfo& position, const char* alarmName) const
{
    AlarmRecord record;
    record.recordId = NewUuidText();
    record.targetId = position.targetId;
    record.alarmType = alarmName ? 1 : 2;
    const AlarmSources* sources = sources_.load();
    if (alarmName)
        record.alarmName = alarmName;
    else if (sources)
        sources->FindCodeText(CodeTable::Alarm, position.alarmCode, record.alarmName);
    if (sources) {
        TargetInfo target;
        if (sources->FindTarget(position.targetId, target)) {
            record.targetName = target.name;
            record.devNo = target.devNo;
            record.simNo = target.simNo;
            record.groupId = target.groupId;
            GroupInfo group;
            if (sources->FindGroup(target.groupId, group))
                record.groupName = group.name;
        }
        for (std::uint8_t value : position.statusBytes) {
            std::string text;
            if (value != 0 && sources->FindCodeText(CodeTable::Status, value, text))
                record.statusText += text + "|";
        }
    }
    record.satellites = position.satellites;
    record.placeName = position.placeName;
    record.longitude = position.longitude;
    record.latitude = position.latitude;
    record.speed = position.speed;
    record.gpsTime = position.gpsTime;
    record.alarmTime = position.receiveTime;
    record.alarmFlag = position.alarmCode;
    return record;
}

bool AlarmManager::SaveAlarmRecord(const AlarmRecord& record) const
{
    DbRecord store;
    return store.Open(DataFolder()) && store.Insert(record);
}

std::size_t AlarmManager::SaveAlarmRecords(const std::vector<AlarmRecord>& records) const
{
    if (records.empty())
        return 0;
    if (records.size() == 1)
        return SaveAlarmRecord(records.front()) ? 1 : 0;
    // One connection and one transaction for all that waited, so that the store keeps up with a
    // burst instead of letting the queue overflow. A record that fails (a duplicate id) is skipped.
    DbRecord store;
    if (!store.Open(DataFolder()))
        return 0;
    const bool inTransaction = store.Execute(kBeginTransaction);
    std::size_t stored = 0;
    for (const AlarmRecord& record : records)
        stored += store.Insert(record) ? 1 : 0;
    if (inTransaction && !store.Execute(kCommitTransaction))
        return 0;
    return stored;
}

void AlarmManager::Run()
{
    std::vector<AlarmRecord> batch;
    while (running_.load()) {
        {
            std::lock_guard guard(mutex_);
            batch.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
            queue_.clear();
        }
        if (batch.empty()) {
            std::unique_lock lock(wakeMutex_);
            wake_.wait_for(lock, idleWait_, [this] { return !running_.load() || QueuedCount() > 0; });
            continue;
        }
        SaveAlarmRecords(batch);
        const AlarmSources* sources = sources_.load();
        AlarmDisplay* display = display_.load();
        for (const AlarmRecord& record : batch)
            if (display && sources && sources->PopUpEnabled())
                display->PushAlarm(record);
        batch.clear();
    }
}
