#pragma once
// Looks up the place names of alarms that are already on their way to the store, on a thread of
// its own (one HTTP request each, up to its time-out), and hands each name on with its record's
// id. Nothing waits for a name: an alarm is stored and shown without one, and takes it when it
// comes. A stop gives up the request in hand.

#include "net/TransferAbort.h"
#include "records/PositionRecords.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class AlarmPlaceNames {
public:
    // The place name of a WGS-84 position; empty when the service gives none.
    using PlaceNameLookup = std::function<std::string(double longitude, double latitude)>;
    // A name was found: `position` is the alarm's, its place name filled in.
    using NameFound = std::function<void(const std::string& recordId, const Gpsinfo& position)>;

    // At most this many lookups wait; a new one beyond that pushes out the oldest, whose alarm
    // then keeps no name (a stalled service must not grow the backlog without bound).
    static constexpr std::size_t kMaxWaiting = 1000;

    AlarmPlaceNames(PlaceNameLookup lookup, NameFound found);
    ~AlarmPlaceNames(); // Stop
    AlarmPlaceNames(const AlarmPlaceNames&) = delete;
    AlarmPlaceNames& operator=(const AlarmPlaceNames&) = delete;

    bool Start();
    // Gives up the lookup in hand (a transfer of the place-name service ends within about a
    // second) and every waiting one, and joins the worker.
    void Stop();

    // Any thread; returns at once. Stopped, nothing is looked up.
    void Request(const std::string& recordId, const Gpsinfo& position);
    std::size_t WaitingCount() const;

private:
    struct Pending {
        std::string recordId;
        Gpsinfo position;
    };
    void Run(TransferAbort* abort);

    const PlaceNameLookup lookup_;
    const NameFound found_;
    std::mutex ownerMutex_; // one Start or Stop at a time
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> waiting_;
    bool running_ = false;
    std::unique_ptr<TransferAbort> abort_; // ends the transfer in hand; one per run, as it stays set
    std::thread worker_;
};
