#pragma once
// Reports targets that stay stopped too long. Every live position passes through OnGpsData: a
// position at speed 0 inside one of the configured daily spans marks its target as stopped (the
// first such position of the stop stays recorded), any other position ends the stop. A worker
// examines the stopped targets every 61 wakes of one second and reports each one stopped longer
// than its limit, near a point of interest (with that point) or elsewhere.

#include "records/PoiRecords.h"
#include "records/PositionRecords.h"
#include "rules/StopAlarmConfig.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class PoiSource;

class StopAlarmCheck {
public:
    // Called on the worker thread; the point is null for a stop elsewhere.
    using Callback = std::function<void(const Gpsinfo* position, const Poi* poi)>;
    // The current time in seconds since 1970.
    using Clock = std::function<std::int64_t()>;

    static constexpr int kWakesPerExamination = 61;

    // The checker of the program. It is made on the first call and lives until the process ends:
    // push-link threads may deliver positions to it at any time, before Start and after Stop.
    static StopAlarmCheck* Instance();

    explicit StopAlarmCheck(Clock clock = {}, std::chrono::milliseconds wake = std::chrono::seconds(1));
    StopAlarmCheck(const StopAlarmCheck&) = delete;
    StopAlarmCheck& operator=(const StopAlarmCheck&) = delete;
    ~StopAlarmCheck(); // stops the worker

    StopAlarmConfig& Config() { return config_; }

    // The points of interest of the near-a-point alarm; the source must outlive the checker's use
    // of it. Without one no point is ever near.
    void SetPoiSource(const PoiSource* source) { poiSource_.store(source); }

    // Stores the callback and starts the worker; false when it runs already or the thread cannot
    // be made.
    bool Start(Callback callback);
    // Clears the running flag and joins the worker, which ends within one wake (or after an
    // examination in progress). The checker goes on taking positions. Called from the callback
    // it only clears the flag; a later Stop joins.
    void Stop();

    void OnGpsData(const Gpsinfo& position);

    // One examination, as the worker runs it every 61 wakes: reports every stopped target that is
    // over its limit (without removing it).
    void Examine();

    // True while the target is marked stopped; `first` gets the first position of the stop.
    bool IsStopped(std::string_view targetId, Gpsinfo* first = nullptr) const;

    static bool InTimeSpans(const std::vector<TimeSpan>& spans, std::int64_t secondOfDay);

    // The first point of the source's list whose distance from the position, in whole metres
    // (truncated), is at most `distanceLimit`; false when there is none.
    bool FindNearPoi(int distanceLimit, const Gpsinfo& position, Poi& found) const;

private:
    void Run();
    static bool FindNearPoiIn(const std::vector<Poi>& pois, int distanceLimit, const Gpsinfo& position, Poi& found);

    const Clock clock_;
    const std::chrono::milliseconds wake_;
    StopAlarmConfig config_;
    std::atomic<const PoiSource*> poiSource_{nullptr};

    mutable std::mutex mapLock_;
    std::map<std::string, Gpsinfo, std::less<>> stopped_;

    std::mutex callbackLock_;
    Callback callback_;

    std::mutex runLock_; // guards running_ and the wake-up
    std::condition_variable wakeUp_;
    bool running_ = false;
    std::thread worker_;
    std::atomic<std::thread::id> workerId_{};
    std::mutex startStopLock_; // one Start or Stop at a time
};
