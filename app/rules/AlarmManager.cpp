#include "rules/AlarmManager.h"

#include "util/GuidHelpers.h"
#include "rules/AlarmDisplay.h"
#include "rules/AlarmSources.h"
#include "rules/SmsTriggerManager.h"

#include <algorithm>
#include <iterator>

AlarmManager::AlarmManager(std::chrono::milliseconds idleWait, std::chrono::milliseconds retryWait)
    : idleWait_(idleWait), retryWait_(retryWait)
{
}

AlarmManager::~AlarmManager()
{
    Stop();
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
    // What is still queued would otherwise vanish with the manager at exit: one last try.
    std::vector<Queued> records;
    std::vector<QueuedName> names;
    {
        std::lock_guard guard(mutex_);
        records.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
        names.assign(std::make_move_iterator(names_.begin()), std::make_move_iterator(names_.end()));
        queue_.clear();
        names_.clear();
        inFlight_ = records.size();
    }
    if (WriteBatch(records, names)) {
        std::lock_guard guard(mutex_);
        inFlight_ = 0;
        return;
    }
    PutBack(records, names); // for a later Stop, when the manager lives on
}

std::string AlarmManager::Push(const Gpsinfo& position, const char* alarmName)
{
    AlarmRecord record = BuildRecord(position, alarmName);
    SmsTriggerManager* linkage = linkage_.load();
    (linkage ? linkage : SmsTriggerManager::Instance())->NotifyAlarm(position);
    std::string id = record.recordId;
    {
        std::lock_guard guard(mutex_);
        if (queue_.size() + inFlight_ > kMaxQueued)
            return {};
        queue_.push_back({std::move(record), false});
    }
    // Waking the thread, rather than leaving it to its next poll, stores each alarm within moments
    // of its position and keeps a burst of more than a queue's worth per poll from being dropped.
    { std::lock_guard wake(wakeMutex_); }
    wake_.notify_one();
    return id;
}

void AlarmManager::SetPlaceName(const std::string& recordId, const std::string& placeName)
{
    if (recordId.empty() || placeName.empty())
        return;
    {
        std::lock_guard guard(mutex_);
        // The newest records are the likeliest to be still queued.
        auto queued = std::find_if(queue_.rbegin(), queue_.rend(),
                                   [&](const Queued& q) { return q.record.recordId == recordId; });
        if (queued != queue_.rend()) {
            queued->record.placeName = placeName;
            if (!queued->shown)
                return; // its insert and its display carry the name
        }
        names_.push_back({{recordId, placeName}, false});
        TrimNames();
    }
    { std::lock_guard wake(wakeMutex_); }
    wake_.notify_one();
}

void AlarmManager::TrimNames()
{
    while (names_.size() > kMaxQueued + 1)
        names_.pop_front(); // a lost name leaves its record without one, nothing worse
}

bool AlarmManager::Pop(AlarmRecord& out)
{
    std::lock_guard guard(mutex_);
    if (queue_.empty())
        return false;
    out = std::move(queue_.front().record);
    queue_.pop_front();
    return true;
}

std::size_t AlarmManager::QueuedCount() const
{
    std::lock_guard guard(mutex_);
    return queue_.size() + inFlight_;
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

bool AlarmManager::WriteBatch(std::vector<Queued>& records, std::vector<QueuedName>& names)
{
    std::vector<AlarmRecord> rows;
    rows.reserve(records.size());
    for (const Queued& q : records)
        rows.push_back(q.record);
    std::vector<PlaceNameChange> changes;
    changes.reserve(names.size());
    for (const QueuedName& n : names)
        changes.push_back(n.change);
    return store_.load()->Write(rows, changes);
}

void AlarmManager::PutBack(std::vector<Queued>& records, std::vector<QueuedName>& names)
{
    std::lock_guard guard(mutex_);
    // In front of what came meanwhile, in their own order; names that came meanwhile for these
    // records are in them already or wait behind.
    queue_.insert(queue_.begin(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
    names_.insert(names_.begin(), std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
    inFlight_ = 0;
    TrimNames();
}

void AlarmManager::Show(std::vector<Queued>& records, std::vector<QueuedName>& names)
{
    const AlarmSources* sources = sources_.load();
    AlarmDisplay* display = display_.load();
    if (!display)
        return;
    for (Queued& q : records) {
        if (!q.shown && sources && sources->PopUpEnabled())
            display->PushAlarm(q.record);
        q.shown = true;
    }
    for (QueuedName& n : names) {
        if (!n.shown)
            display->UpdatePlaceName(n.change.recordId, n.change.placeName);
        n.shown = true;
    }
}

void AlarmManager::Run()
{
    std::vector<Queued> records;
    std::vector<QueuedName> names;
    while (running_.load()) {
        {
            std::lock_guard guard(mutex_);
            records.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
            names.assign(std::make_move_iterator(names_.begin()), std::make_move_iterator(names_.end()));
            queue_.clear();
            names_.clear();
            inFlight_ = records.size();
        }
        if (records.empty() && names.empty()) {
            std::unique_lock lock(wakeMutex_);
            wake_.wait_for(lock, idleWait_, [this] {
                std::lock_guard guard(mutex_);
                return !running_.load() || !queue_.empty() || !names_.empty();
            });
            continue;
        }
        const bool written = WriteBatch(records, names);
        // Shown whether stored or not: the operator sees an alarm that the store refused.
        Show(records, names);
        if (written) {
            {
                std::lock_guard guard(mutex_);
                inFlight_ = 0;
            }
            storeFailing_ = false;
            records.clear();
            names.clear();
            continue;
        }
        PutBack(records, names);
        records.clear();
        names.clear();
        if (!storeFailing_) {
            storeFailing_ = true;
            if (AlarmDisplay* display = display_.load())
                display->ReportStoreFailure();
        }
        std::unique_lock lock(wakeMutex_);
        wake_.wait_for(lock, retryWait_, [this] { return !running_.load(); });
    }
}
