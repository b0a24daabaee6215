#pragma once
// The alarm pipeline: an alarm becomes an AlarmRecord at once on the reporting thread, goes to the
// text-message linkage, and is queued for the alarm thread, which stores what waits (one
// transaction per batch) and, with PopWnd on, hands each record to the display. The pusher never
// waits for the store, nor for the record's place name: a name looked up later reaches the stored
// record, and the display, through SetPlaceName.
//
// A batch the store refuses (a full disk) stays queued, in order, and is tried again after a
// pause; the operator is told once, when the store starts failing. The queue stays bounded.

#include "records/PositionRecords.h"
#include "rules/AlarmStore.h"
#include "rules/RecordDbStore.h"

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
    // Records queue while at most this many wait or are being stored, so at most one more waits;
    // as many place names wait, the oldest giving way.
    static constexpr std::size_t kMaxQueued = 1000;

    // `idleWait` is how long the thread sleeps when it finds the queue empty (a push wakes it);
    // `retryWait` how long it waits after the store refused a batch before it tries again.
    explicit AlarmManager(std::chrono::milliseconds idleWait = std::chrono::milliseconds(500),
                          std::chrono::milliseconds retryWait = std::chrono::seconds(5));
    ~AlarmManager(); // stops the worker
    AlarmManager(const AlarmManager&) = delete;
    AlarmManager& operator=(const AlarmManager&) = delete;

    // Set before Start; each must outlive the manager's use of it. Without sources records carry
    // only the position's fields; without a display nothing is shown; the linkage defaults to
    // the program's one; the store to Record.db in the data folder.
    void SetSources(const AlarmSources* sources) { sources_.store(sources); }
    void SetDisplay(AlarmDisplay* display) { display_.store(display); }
    void SetLinkage(SmsTriggerManager* linkage) { linkage_.store(linkage); }
    void SetStore(AlarmStore* store) { store_.store(store ? store : &recordDb_); }
    // The folder of Record.db; empty means the program's Data folder.
    void SetDataFolder(const std::string& folder) { recordDb_.SetFolder(folder); }

    // False (running cleared) when the thread cannot be made or already runs.
    bool Start();
    // Joins the worker, then stores every record and place name still queued, so that none is
    // lost at exit; what the store refuses then stays queued (for a later Stop).
    void Stop();
    bool IsRunning() const { return running_.load(); }

    // Builds the record (a rule alarm with `alarmName`, a device alarm without), hands the position
    // to the text-message linkage and queues the record; returns at once with the record's id,
    // empty when the full queue dropped it. Any thread.
    std::string Push(const Gpsinfo& position, const char* alarmName);
    // The place name of the record `recordId`, looked up after its push: a record still queued
    // takes it at once, a stored one through the store, and the display is told. Any thread.
    void SetPlaceName(const std::string& recordId, const std::string& placeName);
    bool Pop(AlarmRecord& out);
    // Records waiting to be stored, a batch being stored included.
    std::size_t QueuedCount() const;

    AlarmRecord BuildRecord(const Gpsinfo& position, const char* alarmName) const;

private:
    struct Queued {
        AlarmRecord record;
        bool shown = false; // handed to the display already (by an earlier try to store it)
    };
    struct QueuedName {
        PlaceNameChange change;
        bool shown = false;
    };

    void Run();
    // One try to store what was taken; false (everything put back in front) when the store refused.
    bool WriteBatch(std::vector<Queued>& records, std::vector<QueuedName>& names);
    void PutBack(std::vector<Queued>& records, std::vector<QueuedName>& names);
    void Show(std::vector<Queued>& records, std::vector<QueuedName>& names);
    void TrimNames();

    std::atomic<bool> running_{false};
    mutable std::mutex mutex_; // the queues and the count in flight
    std::deque<Queued> queue_;
    std::deque<QueuedName> names_;
    std::size_t inFlight_ = 0; // records taken by the thread and not yet stored or put back
    std::shared_ptr<std::thread> worker_;

    const std::chrono::milliseconds idleWait_;
    const std::chrono::milliseconds retryWait_;
    std::mutex wakeMutex_;
    std::condition_variable wake_; // ends the idle sleep on a push or a stop, the retry wait on a stop
    std::mutex ownerMutex_;        // one Start or Stop at a time
    bool storeFailing_ = false;    // the alarm thread's: the operator was told and no write succeeded since

    std::atomic<const AlarmSources*> sources_{nullptr};
    std::atomic<AlarmDisplay*> display_{nullptr};
    std::atomic<SmsTriggerManager*> linkage_{nullptr};
    RecordDbStore recordDb_;
    std::atomic<AlarmStore*> store_{&recordDb_};
};
