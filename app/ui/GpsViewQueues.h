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
#include <unordered_set>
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

// The ids of the targets whose rows wait to be rebuilt. A target waits at most once: its row is
// rebuilt from its latest position, so a newer push while it waits takes the older one's place
// (it keeps its turn). The queue therefore never holds more ids than there are targets, however
// long the window is busy. Only the push that finds the queue empty asks the view to drain, so a
// cycle of ten thousand ids posts once, not ten thousand times.
class GpsTargetQueue {
public:
    // A view set while ids wait is asked to drain them.
    void SetView(WindowPostHandle view, std::function<void()> drain);
    void PushTarget(const std::string& targetId);
    void PushTargets(const std::vector<std::string>& targetIds);
    // Every waiting id, oldest first; the queue is empty afterwards.
    std::vector<std::string> Drain();
    std::size_t Size() const;

private:
    // Under the mutex; true when the queue was empty before.
    bool Append(const std::string& targetId);

    mutable std::mutex mutex_;
    std::deque<std::string> queue_;
    std::unordered_set<std::string> waiting_; // the ids in queue_
    bool drainAsked_ = false;                  // a drain was posted and has not taken the ids yet
    WindowPostHandle view_;
    std::function<void()> drain_;
};
