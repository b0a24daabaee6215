#include "rules/AlarmManager.h"

#include "core/util/GuidHelpers.h"
#include "rules/AlarmDisplay.h"
#include "rules/AlarmSources.h"
#include "rules/SmsTriggerManager.h"
#include "storage/ProgramFolders.h"
#include "storage/alarm/DbRecord.h"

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
    // What is still queued would otherwise vanish with the manager at exit; one transaction
    // keeps a full queue from holding up the exit.
    if (QueuedCount() == 0)
        return;
    DbRecord store;
    const bool opened = store.Open(DataFolder());
    const bool inTransaction = opened && store.Execute(kBeginTransaction);
    AlarmRecord record;
    while (Pop(record))
        if (opened)
            store.Insert(record);
    if (inTransaction)
        store.Execute(kCommitTransaction);
}

void AlarmManager::Push(const Gpsinfo& position, const char* alarmName)
{
    AlarmRecord record = BuildRecord(position, alarmName);
    SmsTriggerManager* linkage = linkage_.load();
    (linkage ? linkage : SmsTriggerManager::Instance())->NotifyAlarm(position);
    std::lock_guard guard(mutex_);
    if (queue_.size() <= kMaxQueued)
        queue_.push_back(std::move(record));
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

void AlarmManager::Run()
{
    AlarmRecord record;
    while (running_.load()) {
        if (Pop(record)) {
            SaveAlarmRecord(record);
            const AlarmSources* sources = sources_.load();
            AlarmDisplay* display = display_.load();
            if (display && sources && sources->PopUpEnabled())
                display->PushAlarm(record);
            continue;
        }
        std::unique_lock lock(wakeMutex_);
        wake_.wait_for(lock, idleWait_, [this] { return !running_.load(); });
    }
}
