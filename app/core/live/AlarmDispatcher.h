#pragma once
// Takes the alarms that the frame reader raises off the reader: on a thread of its own it looks
// up each alarm's place name (one HTTP request, up to its time-out), writes it into the position
// and hands the alarm over. Alarms are handled in the order they were raised, so the alarms of
// each vehicle keep their order.

#include "records/PositionRecords.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class AlarmDispatcher {
public:
    // The place name of a WGS-84 position; empty when the service gives none.
    using PlaceNameLookup = std::function<std::string(double longitude, double latitude)>;
    // Hands the alarm over (to the alarm pipeline and the sound): a rule alarm with its rule's
    // name, a device alarm with none.
    using HandOver = std::function<void(const Gpsinfo& position, const std::string* ruleName)>;

    // While this many alarms wait, the worker hands them over without looking up place names, so
    // that a slow service can neither grow the backlog without bound nor reorder alarms.
    static constexpr std::size_t kMaxWaiting = 1000;

    AlarmDispatcher(PlaceNameLookup lookup, HandOver handOver);
    ~AlarmDispatcher(); // Stop
    AlarmDispatcher(const AlarmDispatcher&) = delete;
    AlarmDispatcher& operator=(const AlarmDispatcher&) = delete;

    bool Start();
    // Joins the worker (after the lookup in hand), then hands over what still waits without
    // place names, so that nothing raised is lost and the stop does not wait on the service.
    void Stop();

    // Any thread; returns at once while running (stopped, it hands over at once without a place
    // name). Without `ruleName` the alarm is a device alarm.
    void Dispatch(const Gpsinfo& position, std::optional<std::string> ruleName);
    std::size_t WaitingCount() const;

private:
    struct Pending {
        Gpsinfo position;
        std::optional<std::string> ruleName;
    };
    void Run();
    void Deliver(const Pending& pending);
    void DeliverWaitingWithoutLookup();

    const PlaceNameLookup lookup_;
    const HandOver handOver_;
    std::mutex ownerMutex_;
    std::mutex deliverMutex_; // one hand-over at a time, in order
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> waiting_;
    bool running_ = false;
    std::thread worker_;
};
