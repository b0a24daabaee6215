#pragma once
// The GPS refresh cycle of the main window (its refresh thread, every 11 s): the targets whose
// position changed become monitored, the locked target's position goes to the map view's queue,
// the targets of the live list's group go to the list's queue. It touches no window. The counts
// of the status bar are read here too, on the user-interface thread.

#include "LockMap.h"
#include "records/TargetRecords.h"

#include <cstdint>
#include <functional>
#include <string>

class GpsTargetQueue;
class MapUpdateQueue;
class MonitorList;
class PositionCache;

class LiveRefresh {
public:
    using TargetCache = LockMap<std::string, TargetInfo>;

    LiveRefresh(PositionCache& positions, const TargetCache& targets, MonitorList& monitored,
                std::function<std::string()> lockedTarget);

    // The views' queues; either may be absent (its view does not exist yet).
    void SetMapQueue(MapUpdateQueue* queue) { mapQueue_ = queue; }
    void SetListQueue(GpsTargetQueue* queue) { listQueue_ = queue; }

    // One cycle (refresh thread). Positions of targets not in the target cache are dropped.
    void OnGpsRefreshTimer();

    // Targets in the target cache, and entries of the latest-position cache.
    std::uint32_t TargetCount() const;
    std::uint32_t LocatedCount() const;

private:
    PositionCache& positions_;
    const TargetCache& targets_;
    MonitorList& monitored_;
    std::function<std::string()> lockedTarget_;
    MapUpdateQueue* mapQueue_ = nullptr;
    GpsTargetQueue* listQueue_ = nullptr;
};
