#pragma once
// The fixture's roads: polylines of [lon, lat] in degrees driven at a constant speed. A target
// drives its road from the first point to the last and starts again from the first.

#include <json/json.h>

#include <cstddef>
#include <vector>

namespace sim::push {

struct RoadPlace {
    double longitude = 0; // degrees
    double latitude = 0;
    double speedKmh = 0;
    int direction = 0; // degrees clockwise from north
    double mileageKm = 0;
};

// The speed a device reports. A vehicle with a speed limit drives faster and slower than its
// road's speed in a three-minute swing (0.45 to 1.15 times it), so the ones on fast roads speed
// now and then and report their overspeed alarm while they do; without a limit (0) it reports the
// road's speed and never speeds.
struct ReportedSpeed {
    double kmh = 0;
    bool overspeed = false;
};
ReportedSpeed SpeedWithLimit(double roadKmh, double limitKmh, double seconds);

class PushRoads {
public:
    // Reads the "roads" array; roads with fewer than two points are skipped.
    explicit PushRoads(const Json::Value& roads);

    // Where a target on road `road % count` is after `seconds` of driving. Without any road the
    // place is a fixed point.
    RoadPlace At(std::size_t road, double seconds) const;

private:
    struct Road {
        std::vector<double> lon, lat, along; // along: metres from the first point
        double speedKmh = 40;
    };
    std::vector<Road> roads_;
};

} // namespace sim::push
