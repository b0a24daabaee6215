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
