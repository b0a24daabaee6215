#pragma once
// The place names of the live list's alarmed rows that have none of their own. The list draws with
// what is known at once and never waits on the place-name service: a point not known yet is looked
// up on the place-name worker while its cell stays empty, the rows that wait for it are drawn again
// when its name arrives, and a point whose lookup failed is not asked again until a hold time has
// passed (the list is drawn again at every refresh, and a service that is down would otherwise be
// asked for every alarmed row every time). Names are kept by the point the service is asked at: the
// position shifted to the GCJ-02 grid, six decimals.

#include "net/PlaceNameRequests.h"
#include "records/PositionRecords.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class PlaceNameWorker;

struct RowPlaceNameOptions {
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // How long a point whose lookup failed is not asked again.
    std::chrono::milliseconds failureHold = std::chrono::minutes(1);
    // How many names, and how many failed points, are kept; beyond, the oldest goes first.
    std::size_t maxKept = 4096;
    Clock clock = &std::chrono::steady_clock::now;
};

class RowPlaceNames {
public:
    // One lookup of a WGS-84 position, on the worker: true with the name (possibly empty) when the
    // service answered, false when it did not.
    using Lookup = std::function<bool(std::string& name, double longitude, double latitude)>;
    // On the worker, after a name arrived: the targets whose rows asked for it meanwhile.
    using Arrived = std::function<void(const std::vector<std::string>& targetIds)>;

    // `worker` runs the lookups; its owner stops it before this goes.
    RowPlaceNames(PlaceNameWorker& worker, Lookup lookup, Arrived arrived, RowPlaceNameOptions options = {});
    RowPlaceNames(const RowPlaceNames&) = delete;
    RowPlaceNames& operator=(const RowPlaceNames&) = delete;

    // Returns at once: the name known for the position's point, else empty. A point neither known,
    // nor being looked up, nor held after a failure is handed to the worker; the position's target
    // is told when the name arrives. A position at a 0 coordinate is never looked up.
    std::string NameFor(const Gpsinfo& position);

    // What is known of a point (as GcjPointText gives it).
    bool IsKnown(const PointText& point) const;
    bool IsHeld(const PointText& point) const;
    bool IsAsked(const PointText& point) const;

private:
    void Resolve(const PointText& point, double longitude, double latitude);
    void Remember(const PointText& point, std::string name);
    void Hold(const PointText& point);

    PlaceNameWorker& worker_;
    const Lookup lookup_;
    const Arrived arrived_;
    const RowPlaceNameOptions options_;

    mutable std::mutex mutex_;
    std::map<PointText, std::string> names_;
    std::deque<PointText> namesInOrder_; // oldest first
    std::map<PointText, std::chrono::steady_clock::time_point> heldUntil_;
    std::map<PointText, std::vector<std::string>> asked_; // the targets waiting for each point
};
