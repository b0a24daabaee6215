#pragma once
// The two queues through which the GPS refresh thread feeds the views: the map view's locked
// target updates and the live list's target ids. Any thread appends; each append asks the view,
// through its post handle, to drain the whole queue on the user-interface thread.

#include "records/PositionRecords.h"
#include "records/TargetRecords.h"
#include "ui/base/WindowPost.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct MapUpdate {
    TargetInfo target;
    Gpsinfo position;
    bool locked = false;
};

class MapUpdateQueue {
public:
    // Updates queue while at most this many wait, so the queue holds at most one more.
    static constexpr std::size_t kMaxWaiting = 1000;

    // `drain` runs on the view's thread after each accepted push (it should call Drain).
    void SetView(WindowPostHandle view, std::function<void()> drain);
    // Queues copies; false (the update lost) when more than kMaxWaiting wait.
    bool PushGps(const TargetInfo& target, const Gpsinfo& position, bool locked);
    // Moves every waiting update out, oldest first.
    std::vector<MapUpdate> Drain();
    std::size_t Size() const;

private:
    mutable std::mutex mutex_;
    std::deque<MapUpdate> queue_;
    WindowPostHandle view_;
    std::function<void()> drain_;
};

class GpsTargetQueue {
public:
    void SetView(WindowPostHandle view, std::function<void()> drain);
    // No limit: the refresh adds at most one id per changed target and cycle.
    void PushTarget(const std::string& targetId);
    std::vector<std::string> Drain();
    std::size_t Size() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::string> queue_;
    WindowPostHandle view_;
    std::function<void()> drain_;
};
