#include "history/PoiStopReport.h"

#include "rules/GeoMath.h"
#include "util/TimeHelpers.h"
#include "ReportTestTargets.h"
#include "../support/NarrowText.h"
#include "../support/ZoneGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr double kPoiX = 116.40;
constexpr double kPoiY = 39.90;
constexpr std::int64_t kDayStart = 1798502400; // a fixed instant; texts follow the test's zone

Poi MakePoi(const std::string& id, const std::string& name, double x, double y)
{
    return Poi{id, G(name.c_str()), "type", x, y};
}

// The latitude north of kPoiY at which GeoDistanceKm first gives at least `metres`.
double NorthAtLeast(double metres)
{
    double degrees = metres / 1000.0 / 6378.137 * 180.0 / 3.1415926;
    while (GeoDistanceKm(kPoiX, kPoiY, kPoiX, kPoiY + degrees) * 1000 < metres)
        degrees = std::nextafter(degrees, 1.0);
    return kPoiY + degrees;
}

// One history point every `step` seconds from kDayStart.
class Track {
public:
    explicit Track(std::int64_t step = 60) : step_(step) {}
    Track& Add(double speed, double x = kPoiX, double y = kPoiY) { return AddAt(next_, speed, x, y); }
    Track& AddAt(std::int64_t offset, double speed, double x = kPoiX, double y = kPoiY)
    {
        Gpsinfo point;
        point.gpsTime = TimeText(kDayStart + offset);
        point.speed = speed;
        point.longitude = x;
        point.latitude = y;
        points.push_back(point);
        next_ = offset + step_;
        return *this;
    }
    std::vector<Gpsinfo> points;

private:
    std::int64_t step_;
    std::int64_t next_ = 0;
};

class PoiStopReportTest : public ::testing::Test {
protected:
    ZoneGuard zone{"CST-8"};
    PoiProximity pois{{MakePoi("p1", "东郊仓库1", kPoiX, kPoiY), MakePoi("p2", "望京客户1", kPoiX + 0.008, kPoiY)},
                      500};
};

TEST_F(PoiStopReportTest, AtAPoiMeansSpeedZeroStrictlyCloserThanTheDistance)
{
    Gpsinfo point;
    point.longitude = kPoiX;
    point.latitude = NorthAtLeast(499.9); // 499.9 m and a rounding step
    const PoiProximity only({MakePoi("p", "A", kPoiX, kPoiY)}, 500);
    EXPECT_TRUE(IsAtPoi(point, only));
    point.latitude = NorthAtLeast(500.0);
    EXPECT_FALSE(IsAtPoi(point, only));
    EXPECT_TRUE(IsStoppedOutsidePoi(point, only));

    point.latitude = kPoiY;
    struct Case {
        double speed;
        bool atPoi, outside;
    };
    const Case cases[] = {{0, true, false}, {0.5, false, false}, {-1, false, true}};
    for (const Case& c : cases) {
        point.speed = c.speed;
        EXPECT_EQ(IsAtPoi(point, only), c.atPoi) << c.speed;
        EXPECT_EQ(IsStoppedOutsidePoi(point, only), c.outside) << c.speed;
    }
}

TEST_F(PoiStopReportTest, TheFirstPoiInTheGivenOrderIsTheStopsPoi)
{
    // Both are close; the list's order, not the distance, decides.
    const PoiProximity list({MakePoi("far", "B", kPoiX + 0.004, kPoiY), MakePoi("near", "A", kPoiX, kPoiY)}, 500);
    const Poi* found = list.FirstCloserThan(kPoiX + 0.001, kPoiY);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, "far");
}

TEST_F(PoiStopReportTest, TheLatitudeBandFindsWhatTryingEveryPoiFinds)
{
    std::mt19937 random(20261229);
    std::uniform_real_distribution<double> spread(-0.02, 0.02);
    std::vector<Poi> list;
    for (int i = 0; i < 300; ++i)
        list.push_back(Poi{std::to_string(i), "n", "t", kPoiX + spread(random), kPoiY + spread(random)});
    list.push_back(Poi{"nan", "n", "t", kPoiX, std::nan("")}); // never close, never breaks the order
    // Near the date line the raw longitudes lie 360 degrees apart.
    list.push_back(Poi{"east", "n", "t", 179.9999, kPoiY});
    list.push_back(Poi{"west", "n", "t", -179.9999, kPoiY});
    for (const std::int32_t metres : {0, 1, 150, 500, 2000}) {
        const PoiProximity index(list, metres);
        for (int n = 0; n < 3000; ++n) {
            // Many points near the rim of some point's circle, where rounding would show.
            const Poi& centre = list[static_cast<std::size_t>(n) % 300];
            const double angle = spread(random) * 157;
            const double reach = metres * (0.999 + std::fabs(spread(random)) * 0.1) / 111195.0;
            const double x = centre.longitude + reach * std::cos(angle) / std::cos(kPoiY * 3.1415926 / 180);
            const double y = centre.latitude + reach * std::sin(angle);
            const Poi* expected = nullptr;
            for (const Poi& poi : list) {
                if (GeoDistanceKm(poi.longitude, poi.latitude, x, y) * 1000 < metres) {
                    expected = &poi;
                    break;
                }
            }
            const Poi* found = index.FirstCloserThan(x, y);
            ASSERT_EQ(found ? found->id : "none", expected ? expected->id : "none") << metres << " " << x << " " << y;
        }
        for (const double x : {-179.9998, 179.9998, -180.0, 180.0}) {
            const Poi* expected = nullptr;
            for (const Poi& poi : list) {
                if (GeoDistanceKm(poi.longitude, poi.latitude, x, kPoiY) * 1000 < metres) {
                    expected = &poi;
                    break;
                }
            }
            const Poi* found = index.FirstCloserThan(x, kPoiY);
            EXPECT_EQ(found ? found->id : "none", expected ? expected->id : "none") << metres << " " << x;
        }
    }
    // Far north the longitude bound gives way; the answer is still the exact one.
    const PoiProximity polar({Poi{"pole", "n", "t", 10.0, 89.999}}, 500);
    const bool close = GeoDistanceKm(10.0, 89.999, 100.0, 89.999) * 1000 < 500;
    EXPECT_EQ(polar.FirstCloserThan(100.0, 89.999) != nullptr, close);
}

TEST_F(PoiStopReportTest, AStopIsReportedWhenItLastsLongerThanTheMinutes)
{
    struct Case {
        const char* what;
        std::int64_t length;
        std::int32_t minutes;
        bool reported;
    };
    const Case cases[] = {
        {"exactly five minutes", 300, 5, false},
        {"a second more", 301, 5, true},
        {"no minutes, one second", 1, 0, true},
        {"no minutes, no time", 0, 0, false},
        {"minutes beyond 32 bits of seconds", 1000000, 2147483647, false},
    };
    for (const Case& c : cases) {
        Track track;
        track.AddAt(0, 20).AddAt(10, 0).AddAt(10 + c.length, 30);
        const PoiStopWalk walk = WalkPoiStops(track.points, pois, PoiStopKind::AtPoi, c.minutes);
        EXPECT_EQ(walk.stops.size(), c.reported ? 1u : 0u) << c.what;
        EXPECT_EQ(walk.account.empty(), !c.reported) << c.what;
    }
}

TEST_F(PoiStopReportTest, TheSentenceAndTheStopRecordOfAStopAtAPoi)
{
    Track track;
    track.AddAt(0, 20, 116.0, 39.0).AddAt(60, 0).AddAt(120, 0).AddAt(361, 12.5, kPoiX + 0.0001, kPoiY + 0.0002);
    const PoiStopWalk walk = WalkPoiStops(track.points, pois, PoiStopKind::AtPoi, 5);
    EXPECT_EQ(walk.account, G("停靠兴趣点:东郊仓库1，起始时间：") + TimeText(kDayStart + 60) + G("，结束时间：") +
                                track.points[3].gpsTime + G("，总共停车时间：0时5分1秒；"));
    ASSERT_EQ(walk.stops.size(), 1u);
    const StopItem& stop = walk.stops[0];
    EXPECT_EQ(stop.start, kDayStart + 60);
    EXPECT_EQ(stop.end, kDayStart + 361);
    EXPECT_EQ(stop.x, kPoiX + 0.0001); // where the target was when it moved on
    EXPECT_EQ(stop.y, kPoiY + 0.0002);
    EXPECT_EQ(stop.poiName, G("东郊仓库1"));
    EXPECT_EQ(stop.place, "");
}

TEST_F(PoiStopReportTest, HoursMinutesAndSecondsOfALongStopOutsideEveryPoi)
{
    Track track;
    track.AddAt(0, 0, 117.0, 39.0).AddAt(3725, 1, 117.0, 39.0);
    const PoiStopWalk walk = WalkPoiStops(track.points, pois, PoiStopKind::OutsidePoi, 5);
    EXPECT_EQ(walk.account, G("未在兴趣点停车:起始时间：") + TimeText(kDayStart) + G("，结束时间：") +
                                track.points[1].gpsTime + G("，总共停车时间：1时2分5秒；"));
    ASSERT_EQ(walk.stops.size(), 1u);
    EXPECT_EQ(walk.stops[0].poiName, "");
}

TEST_F(PoiStopReportTest, TheWalkOverWholeTracks)
{
    const double farX = 117.0;
    struct Case {
        const char* what;
        Track track;
        PoiStopKind kind;
        std::int32_t metres;
        std::vector<std::string> poiNames; // of the reported stops, in order
    };
    std::vector<Case> cases;
    {
        Case c{"the track ends at a poi: the last stop is dropped", Track(), PoiStopKind::AtPoi, 500, {}};
        c.track.Add(30).Add(0).Add(0).Add(0).Add(0).Add(0).Add(0).Add(0);
        cases.push_back(std::move(c));
    }
    {
        Case c{"drifting from A to B is one stop, named after A", Track(), PoiStopKind::AtPoi, 500, {"东郊仓库1"}};
        // B lies 680 m east of A: the target leaves A's circle while it stands within B's.
        c.track.Add(30)
            .Add(0)
            .Add(0)
            .Add(0)
            .Add(0, kPoiX + 0.008)
            .Add(0, kPoiX + 0.008)
            .Add(0, kPoiX + 0.008)
            .Add(0, kPoiX + 0.008)
            .Add(30, kPoiX + 0.008);
        cases.push_back(std::move(c));
    }
    {
        Case c{"moving away from every poi at speed 0 ends an at-poi stop",
               Track(),
               PoiStopKind::AtPoi,
               500,
               {"东郊仓库1"}};
        c.track.Add(0).Add(0).Add(0).Add(0).Add(0).Add(0).Add(0, farX).Add(0, farX);
        cases.push_back(std::move(c));
    }
    {
        Case c{"two stops in one track", Track(), PoiStopKind::OutsidePoi, 500, {"", ""}};
        c.track.Add(0, farX)
            .Add(0, farX)
            .Add(0, farX)
            .Add(0, farX)
            .Add(0, farX)
            .Add(0, farX)
            .Add(9, farX)
            .Add(0, farX)
            .Add(0, farX)
            .Add(0, farX)
            .Add(0, farX)
            .Add(0, farX)
            .Add(0, farX)
            .Add(9, farX);
        cases.push_back(std::move(c));
    }
    {
        Case c{"distance 0: never at a poi", Track(), PoiStopKind::AtPoi, 0, {}};
        c.track.Add(0).Add(0).Add(0).Add(0).Add(0).Add(0).Add(0).Add(9);
        cases.push_back(std::move(c));
    }
    {
        Case c{"distance 0: every speed 0 is stopped outside", Track(), PoiStopKind::OutsidePoi, 0, {""}};
        c.track.Add(0).Add(0).Add(0).Add(0).Add(0).Add(0).Add(0).Add(9);
        cases.push_back(std::move(c));
    }
    {
        Case c{"a stop near a poi is no stop outside", Track(), PoiStopKind::OutsidePoi, 500, {}};
        c.track.Add(0).Add(0).Add(0).Add(0).Add(0).Add(0).Add(0).Add(9);
        cases.push_back(std::move(c));
    }
    for (const Case& c : cases) {
        const PoiProximity list(pois.Pois(), c.metres);
        const PoiStopWalk walk = WalkPoiStops(c.track.points, list, c.kind, 5);
        std::vector<std::string> names;
        for (const StopItem& stop : walk.stops)
            names.push_back(stop.poiName);
        std::vector<std::string> expected;
        for (const std::string& name : c.poiNames)
            expected.push_back(G(name.c_str()));
        EXPECT_EQ(names, expected) << c.what;
    }

    // Without any point of interest only the outside query finds the stop.
    Track plain;
    plain.Add(0).Add(0).Add(0).Add(0).Add(0).Add(0).Add(0).Add(9);
    const PoiProximity none({}, 500);
    EXPECT_TRUE(WalkPoiStops(plain.points, none, PoiStopKind::AtPoi, 5).stops.empty());
    EXPECT_EQ(WalkPoiStops(plain.points, none, PoiStopKind::OutsidePoi, 5).stops.size(), 1u);
    EXPECT_TRUE(WalkPoiStops({}, pois, PoiStopKind::OutsidePoi, 5).account.empty());
}

TEST_F(PoiStopReportTest, TheDetailListsLengthsPartByPart)
{
    const std::pair<std::int64_t, const char*> lengths[] = {
        {3725, "1时2分5秒"},   {3600, "1时0分0秒"}, {300, "5分0秒"}, {61, "1分1秒"}, {59, "59秒"}, {0, ""}, {-5, ""},
        {90061, "25时1分1秒"},
    };
    for (const auto& [seconds, text] : lengths)
        EXPECT_EQ(StopLengthText(seconds), G(text)) << seconds;

    const StopItem stop{kDayStart, kDayStart + 3725, 116.4, 39.9, G("东城区/长安街附近"), ""};
    EXPECT_EQ(StopDetailCells(stop), (std::vector<std::string>{TimeText(kDayStart), TimeText(kDayStart + 3725), "",
                                                               G("1时2分5秒"), G("东城区/长安街附近")}));
}

TEST_F(PoiStopReportTest, RowsAndTitlesNameTheTargetAsShown)
{
    TestCaches test;
    test.Add({"t", G("京A1"), G("京001号车"), "", "D1", true});
    const ReportCaches caches = test.Caches();
    std::vector<std::string> cells;
    ASSERT_TRUE(MakePoiStopRow(caches, "t", "", cells));
    EXPECT_EQ(cells, (std::vector<std::string>{G("京001号车"), G("无相关记录！")}));
    ASSERT_TRUE(MakePoiStopRow(caches, "t", "x", cells));
    EXPECT_EQ(cells[1], "x");
    EXPECT_FALSE(MakePoiStopRow(caches, "gone", "x", cells));
    EXPECT_EQ(StopDetailTitle(caches, "t"), G("京001号车-停车记录详情"));
    EXPECT_EQ(StopDetailTitle(caches, "gone"), G("-停车记录详情"));
}

} // namespace
