// The monitored targets inside a box, without a window: the edge and the corners count, a target
// that is not monitored never does, and the cache may change meanwhile on the push link's threads.
#include "ui/model/BoxSelection.h"

#include "live/MonitorList.h"
#include "live/PositionCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

void Place(PositionCache& positions, const std::string& id, double x, double y)
{
    Gpsinfo p;
    p.targetId = id;
    p.longitude = x;
    p.latitude = y;
    positions.Update(&p);
}

TEST(BoxSelection, TheMonitoredTargetsInsideOrOnTheEdgeInTheCachesOrder)
{
    PositionCache positions;
    MonitorList monitored;
    const struct {
        const char* id;
        double x, y;
        bool monitored;
    } targets[] = {
        {"a-inside", 121, 31, true},      {"b-east-edge", 122, 31.5, true}, {"c-corner", 120, 30, true},
        {"d-north-edge", 120.5, 32, true}, {"e-outside", 122.01, 31, true}, {"f-unmonitored", 121, 31, false},
        {"g-below", 121, 29.99, true},
    };
    for (const auto& t : targets) {
        Place(positions, t.id, t.x, t.y);
        if (t.monitored)
            monitored.Add(t.id);
    }
    const std::vector<GeoPoint> box = {{120, 30}, {120, 32}, {122, 32}, {122, 30}};
    EXPECT_EQ(MonitoredTargetsInArea(positions, monitored, box),
              (std::vector<std::string>{"a-inside", "b-east-edge", "c-corner", "d-north-edge"}));
    // The corners in the other turn, as a box dragged from its bottom right.
    const std::vector<GeoPoint> reversed = {{122, 32}, {122, 30}, {120, 30}, {120, 32}};
    EXPECT_EQ(MonitoredTargetsInArea(positions, monitored, reversed).size(), 4u);
    // A click without a move: the one point, and only a target exactly there.
    EXPECT_EQ(MonitoredTargetsInArea(positions, monitored, {{120, 30}}), std::vector<std::string>{"c-corner"});
    EXPECT_TRUE(MonitoredTargetsInArea(positions, monitored, {}).empty());
}

// The selection reads copies under the caches' own locks while positions and monitoring change.
TEST(BoxSelection, ReadsWhilePositionsArriveAndTargetsLeave)
{
    PositionCache positions;
    MonitorList monitored;
    for (int i = 0; i < 200; ++i) {
        Place(positions, "t" + std::to_string(i), 120 + (i % 20) * 0.1, 30 + (i / 20) * 0.1);
        monitored.Add("t" + std::to_string(i));
    }
    std::atomic<bool> stop{false};
    std::thread pushes([&] {
        for (int round = 0; !stop; ++round)
            for (int i = 0; i < 200; ++i) {
                Place(positions, "t" + std::to_string(i), 120 + ((i + round) % 20) * 0.1, 30 + (i / 20) * 0.1);
                if (i % 7 == 0)
                    monitored.Remove("t" + std::to_string(i));
                else
                    monitored.Join("t" + std::to_string(i));
            }
    });
    const std::vector<GeoPoint> box = {{119, 29}, {119, 32}, {123, 32}, {123, 29}};
    for (int i = 0; i < 200; ++i) {
        const std::vector<std::string> inside = MonitoredTargetsInArea(positions, monitored, box);
        EXPECT_LE(inside.size(), 200u);
    }
    stop = true;
    pushes.join();
    EXPECT_EQ(MonitoredTargetsInArea(positions, monitored, box).size(), 200u - 29u) << "every seventh left";
}

} // namespace
