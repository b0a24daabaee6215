#pragma once
// The alarm pipeline: an alarm becomes an AlarmRecord at once on the reporting thread, goes to the
// text-message linkage, and is queued for the alarm thread, which stores what waits in "Record.db"
// (one transaction per batch) and, with PopWnd on, hands each record to the display. The pusher
// never waits for the store.

#include "records/PositionRecords.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class AlarmDisplay;
class AlarmSources;
class SmsTriggerManager;

class AlarmManager {
public:
    // Records queue while at most this many wait, so the queue holds at most one more.
    static constexpr std::size_t kMaxQueued = 1000;

    // `idleWait` is how long the thread sleeps when it finds the queue empty (a push wakes it).
    explicit AlarmManager(std::chrono::milliseconds idleWait = std::chrono::milliseconds(500));
    ~AlarmManager(); // stops the worker
    AlarmManager(const AlarmManager&) = delete;
    AlarmManager& operator=(const AlarmManager&) = delete;

    // Set before Start; each must outlive the manager's use of it. Without sources records carry
    // only the position's fields; without a display nothing is shown; the linkage defaults to
    // the program's one.
    void SetSources(const AlarmSources* sources) { sources_.store(sources); }
    void SetDisplay(AlarmDisplay* display) { display_.store(display); }
    void SetLinkage(SmsTriggerManager* linkage) { linkage_.store(linkage); }
    // The folder of Record.db; empty means the program's Data folder.
    void SetDataFolder(const std::string& folder);

    // False (running cleared) when the thread cannot be made or already runs.
    bool Start();
    // Joins the worker, then stores every record still queued, so that none is lost at exit.
    void Stop();
    bool IsRunning() const { return running_.load(); }

    // Builds the record (a rule alarm with `alarmName`, a device alarm without), hands the position
    // to the text-message linkage and queues the record; returns at once. Any thread.
    void Push(const Gpsinfo& position, const char* alarmName);
    bool Pop(AlarmRecord& out);
    std::size_t QueuedCount() const;

    AlarmRecord BuildRecord(const Gpsinfo& position, const char* alarmName) const;
    // Opens Record.db in the data folder and inserts the record.
    bool SaveAlarmRecord(const AlarmRecord& record) const;
    // The same for several records, in one transaction; the number stored.
    std::size_t SaveAlarmRecords(const std::vector<AlarmRecord>& records) const;

private:
    void Run();
    std::string DataFolder() const;

    std::atomic<bool> running_{false};
    mutable std::mutex mutex_; // the queue only
    std::deque<AlarmRecord> queue_;
    std::shared_ptr<std::thread> worker_;

    const std::chrono::milliseconds idleWait_;
    std::mutex wakeMutex_;
    std::condition_variable wake_; // ends the idle sleep on a push or a stop
    std::mutex ownerMutex_;        // one Start or Stop at a time

    std::atomic<const AlarmSources*> sources_{nullptr};
    std::atomic<AlarmDisplay*> display_{nullptr};
    std::atomic<SmsTriggerManager*> linkage_{nullptr};
    mutable std::mutex folderMutex_;
    std::string dataFolder_;
};
