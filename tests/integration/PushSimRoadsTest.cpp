// Where the simulated push server puts its targets: along the fixture's roads.

#include "sim/push/PushRoads.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Json::Value Roads(const char* text)
{
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

} // namespace

TEST(PushSimRoads, TargetsDriveTheirRoadAndStartOver)
{
    // North 0.01 degree (about 1113 m) at 36 km/h (10 m/s); then a second road east.
    const sim::push::PushRoads roads(Roads(R"([
        { "points": [ [116.0, 39.0], [116.0, 39.01] ], "speed": 36 },
        { "points": [ [116.0, 39.0], [116.01, 39.0], [116.01, 39.0] ] },
        { "points": [ [1, 1] ] }
    ])"));
    const double length = 0.01 * 3.14159265358979 / 180 * 6378137; // metres north
    const double eastLength = length * std::cos(39.0 * 3.14159265358979 / 180);

    struct Case {
        const char* name;
        std::size_t road;
        double seconds;
        double lon, lat;
        int direction;
    };
    const Case cases[] = {
        {"start", 0, 0, 116.0, 39.0, 0},
        {"half way", 0, length / 20, 116.0, 39.005, 0},
        {"started over", 0, length / 10 + length / 40, 116.0, 39.0025, 0},
        {"road 2 drives east at 40 km/h", 1, eastLength / 2 / (40 / 3.6), 116.005, 39.0, 90},
        {"road index wraps: 2 is road 0", 2, 0, 116.0, 39.0, 0},
    };
    for (const auto& c : cases) {
        const auto place = roads.At(c.road, c.seconds);
        EXPECT_NEAR(place.latitude, c.lat, 2e-5) << c.name;
        EXPECT_NEAR(place.longitude, c.lon, 2e-5) << c.name;
        EXPECT_EQ(place.direction, c.direction) << c.name;
    }
    EXPECT_DOUBLE_EQ(roads.At(0, 1).speedKmh, 36);

    const sim::push::PushRoads none(Roads("[]"));
    EXPECT_DOUBLE_EQ(none.At(5, 100).longitude, 116.397428);
    EXPECT_DOUBLE_EQ(none.At(5, 100).latitude, 39.90923);
}

TEST(PushSimRoads, LimitedVehiclesSpeedInSpellsAndReportTheirAlarmOnlyThen)
{
    // Over one swing, a vehicle on an 80 km/h road with a 60 km/h limit speeds for a while and
    // drives within the limit the rest of the time; the alarm is set exactly while it speeds.
    int speeding = 0;
    for (int s = 0; s < 180; ++s) {
        const auto reported = sim::push::SpeedWithLimit(80, 60, s);
        EXPECT_GE(reported.kmh, 80 * 0.45 - 1e-9);
        EXPECT_LE(reported.kmh, 80 * 1.15 + 1e-9);
        EXPECT_EQ(reported.overspeed, reported.kmh > 60) << s;
        speeding += reported.overspeed ? 1 : 0;
    }
    EXPECT_GT(speeding, 20);
    EXPECT_LT(speeding, 160);

    // No limit: the road's speed, never an alarm; a limit above the fastest swing: never an alarm.
    for (int s = 0; s < 180; s += 7) {
        EXPECT_DOUBLE_EQ(sim::push::SpeedWithLimit(80, 0, s).kmh, 80);
        EXPECT_FALSE(sim::push::SpeedWithLimit(80, 0, s).overspeed);
        EXPECT_FALSE(sim::push::SpeedWithLimit(60, 100, s).overspeed);
    }
}
