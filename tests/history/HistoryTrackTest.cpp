// The history track without a window: the store's numbering, segments and summary, the list
// filters, the stop and driving statistics, the place-name batches and the download worker.

#include "history/HistoryDownload.h"
#include "history/HistoryFilters.h"
#include "history/HistoryPlaceNames.h"
#include "history/HistoryStore.h"
#include "history/TrackStatistics.h"
#include "history/TrackTimeReader.h"

#include "net/PlaceNameRequests.h"
#include "rules/GeoMath.h"
#include "rules/RuleRegistry.h"
#include "rules/SpeedRule.h"
#include "util/TextHelpers.h"
#include "util/TimeHelpers.h"
#include "../support/ZoneGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

const char kStart[] = "2026-12-25 08:00:00";

std::string At(int seconds)
{
    return TimeText(ParseTimeText(kStart) + seconds);
}

Gpsinfo Point(int seconds, double lng, double lat, double speed = 0, std::vector<std::uint8_t> status = {})
{
    Gpsinfo p;
    p.targetId = "t1";
    p.gpsTime = At(seconds);
    p.longitude = lng;
    p.latitude = lat;
    p.speed = speed;
    p.statusBytes = std::move(status);
    return p;
}

// Degrees of latitude that the program's haversine makes `km` long.
double LatitudeFor(double km)
{
    return km / 6378.137 * 180.0 / 3.1415926;
}

std::vector<std::size_t> SegmentSizes(const HistoryStore& store)
{
    TrackSegments segments;
    store.SplitSegments(segments);
    std::vector<std::size_t> sizes;
    for (const auto& segment : segments)
        sizes.push_back(segment.size());
    return sizes;
}

HistoryStore& Loaded(HistoryStore& store, std::vector<Gpsinfo> points)
{
    store.Install("t1", std::move(points));
    return store;
}

} // namespace

TEST(HistoryStore, InstallNumbersEveryPointAndClearForgetsTheTarget)
{
    HistoryStore store;
    std::vector<Gpsinfo> points = {Point(0, 116, 39), Point(30, 116.01, 39), Point(60, 116.02, 39)};
    points[2].sequence = 77;
    store.Install("t9", points);
    EXPECT_EQ(store.TargetId(), "t9");
    for (std::size_t i = 0; i < store.Size(); ++i)
        EXPECT_EQ(store.Records()[i].sequence, static_cast<int>(i));
    EXPECT_EQ(store.Find(2)->gpsTime, At(60));
    EXPECT_EQ(store.Find(3), nullptr);
    EXPECT_EQ(store.Find(-1), nullptr);
    const auto generation = store.Generation();
    store.Clear();
    EXPECT_TRUE(store.Empty());
    EXPECT_TRUE(store.TargetId().empty());
    EXPECT_NE(store.Generation(), generation);
    EXPECT_EQ(store.Renumber(), 0);
}

TEST(HistoryStore, SplitsWhereTheTrackCannotBeDrawnAsOneLine)
{
    const double lat = 39.9;
    const double near = LatitudeFor(1.0); // 1 km: slow at any gap used here
    struct Case {
        const char* what;
        std::vector<Gpsinfo> points;
        std::vector<std::size_t> sizes;
    };
    const std::vector<Case> cases = {
        {"empty track", {}, {}},
        {"one point", {Point(0, 116, lat)}, {1}},
        {"3600 s apart join", {Point(0, 116, lat), Point(3600, 116, lat + near)}, {2}},
        {"3601 s apart split", {Point(0, 116, lat), Point(3601, 116, lat + near)}, {1, 1}},
        {"same second, other place, splits", {Point(0, 116, lat), Point(0, 116, lat + near)}, {1, 1}},
        {"same second, same place at 1e-4, skipped",
         {Point(0, 121.123456, lat), Point(0, 121.123499, lat)},
         {1}},
        {"121.1234 and 121.1235 are two places", {Point(0, 121.1234, lat), Point(60, 121.1235, lat)}, {2}},
        {"10 km in 60 s (600 km/h) splits", {Point(0, 116, lat), Point(60, 116, lat + LatitudeFor(10.0))}, {1, 1}},
        {"4.99 km in 60 s joins", {Point(0, 116, lat), Point(60, 116, lat + LatitudeFor(4.99))}, {2}},
        {"5.01 km in 60 s splits", {Point(0, 116, lat), Point(60, 116, lat + LatitudeFor(5.01))}, {1, 1}},
        // B stands where A stood two hours later and is skipped, yet C is tested against B (100 s)
        // and joins; tested against A (7300 s) it would split.
        {"a skipped point stays the predecessor",
         {Point(0, 116, lat), Point(7200, 116, lat), Point(7300, 116, lat + near)},
         {2}},
        {"an unreadable time breaks on both sides",
         {Point(0, 116, lat), Point(30, 116.001, lat), Point(60, 116.002, lat), Point(90, 116.003, lat)},
         {2, 1, 1}},
    };
    for (Case c : cases) {
        if (std::string(c.what) == "an unreadable time breaks on both sides")
            c.points[2].gpsTime = "garbage";
        HistoryStore store;
        EXPECT_EQ(SegmentSizes(Loaded(store, c.points)), c.sizes) << c.what;
    }
}

// The threshold itself: the farthest point that still makes 300 km/h at most joins, the next
// representable one splits.
TEST(HistoryStore, ThreeHundredKilometresAnHourIsTheLastSpeedThatJoins)
{
    const Gpsinfo a = Point(0, 116, 39.9);
    auto speed = [&](double lat) {
        return GeoDistanceKm(a.longitude, a.latitude, 116, lat) / (60 / 3600.0);
    };
    double lo = 39.9, hi = 39.9 + LatitudeFor(6.0);
    for (int i = 0; i < 200 && std::nextafter(lo, hi) < hi; ++i) {
        const double mid = (lo + hi) / 2;
        (speed(mid) <= 300.0 ? lo : hi) = mid;
    }
    ASSERT_LE(speed(lo), 300.0);
    ASSERT_GT(speed(hi), 300.0);
    EXPECT_FALSE(HistoryStore::IsSegmentBreak(a, Point(60, 116, lo))) << speed(lo);
    EXPECT_TRUE(HistoryStore::IsSegmentBreak(a, Point(60, 116, hi))) << speed(hi);
}

TEST(HistoryStore, SummaryTakesEachPairInTheStateOfItsLaterPoint)
{
    struct Case {
        const char* what;
        std::vector<Gpsinfo> points;
        TrackSummary expected;
    };
    std::vector<Gpsinfo> onePoint = {Point(0, 116, 39.9, 42, {1})};
    onePoint[0].mileage = 10;
    std::vector<Gpsinfo> pairs = {Point(0, 116, 39.9, 50, {1}), Point(60, 116, 39.9, 0, {2}),
                                  Point(180, 116, 39.9 + LatitudeFor(2.0), 30, {1, 3}),
                                  Point(200, 116, 39.9 + LatitudeFor(2.0), 80, {})};
    pairs[0].mileage = 100;
    pairs[3].mileage = 98.5; // the odometer went back
    TrackSummary one;
    one.targetId = "t1";
    one.startTime = one.endTime = At(0);
    one.maxSpeed = 42;
    TrackSummary many;
    many.targetId = "t1";
    many.startTime = At(0);
    many.endTime = At(200);
    many.deviceMileage = -1.5;
    many.mapMileage = 2.0;
    many.maxSpeed = 80;
    many.movingTime = 120 + 20;  // the pairs that end at 30 and at 80 km/h
    many.stoppedTime = 60;       // the pair whose earlier point moves and later one stands
    many.ignitionOnTime = 120;   // the pair that ends on a point carrying code 1
    many.ignitionOffTime = 60 + 20;
    const std::vector<Case> cases = {
        {"empty", {}, TrackSummary{}}, {"one point", onePoint, one}, {"pairs", pairs, many}};
    for (const Case& c : cases) {
        HistoryStore store;
        TrackSummary s;
        Loaded(store, c.points).Summarize(s);
        EXPECT_EQ(s.targetId, c.expected.targetId) << c.what;
        EXPECT_EQ(s.startTime, c.expected.startTime) << c.what;
        EXPECT_EQ(s.endTime, c.expected.endTime) << c.what;
        EXPECT_DOUBLE_EQ(s.deviceMileage, c.expected.deviceMileage) << c.what;
        EXPECT_NEAR(s.mapMileage, c.expected.mapMileage, 1e-6) << c.what;
        EXPECT_DOUBLE_EQ(s.maxSpeed, c.expected.maxSpeed) << c.what;
        EXPECT_EQ(s.movingTime, c.expected.movingTime) << c.what;
        EXPECT_EQ(s.stoppedTime, c.expected.stoppedTime) << c.what;
        EXPECT_EQ(s.ignitionOnTime, c.expected.ignitionOnTime) << c.what;
        EXPECT_EQ(s.ignitionOffTime, c.expected.ignitionOffTime) << c.what;
        EXPECT_EQ(s.movingTime + s.stoppedTime, s.ignitionOnTime + s.ignitionOffTime) << c.what;
    }
}

TEST(HistoryFilters, EachFilterPassesItsPoints)
{
    std::vector<Gpsinfo> track;
    const struct {
        int stars;
        double speed;
        int alarm;
        std::vector<std::uint8_t> status;
    } rows[] = {{3, 0, 0, {}}, {4, 5, 0, {1}}, {5, 4.9, 7, {1, 2}}, {6, 60, 9, {2}}};
    for (const auto& r : rows) {
        Gpsinfo p = Point(static_cast<int>(track.size()) * 30, 116, 39.9, r.speed, r.status);
        p.satellites = r.stars;
        p.alarmCode = r.alarm;
        p.sequence = static_cast<int>(track.size());
        track.push_back(p);
    }
    auto filter = [](TrackFilter::Kind kind) {
        TrackFilter f;
        f.kind = kind;
        return f;
    };
    struct Case {
        const char* what;
        TrackFilter filter;
        std::vector<std::int32_t> passed;
    };
    std::vector<Case> cases;
    cases.push_back({"all", filter(TrackFilter::kAll), {0, 1, 2, 3}});
    TrackFilter f = filter(TrackFilter::kStars);
    f.stars = 4;
    cases.push_back({"at least 4 satellites", f, {1, 2, 3}});
    f.above = false;
    cases.push_back({"at most 4 satellites", f, {0, 1}});
    f = filter(TrackFilter::kSpeed);
    f.speed = 0;
    cases.push_back({"faster than 0: every moving point", f, {1, 2, 3}});
    f.speed = 5;
    f.above = false;
    cases.push_back({"slower than 5: exactly 5 is in neither list", f, {0, 2}});
    f.above = true;
    cases.push_back({"faster than 5", f, {3}});
    f = filter(TrackFilter::kAlarm);
    cases.push_back({"any alarm code", f, {2, 3}});
    f.alarm = 7;
    cases.push_back({"alarm code 7", f, {2}});
    f = filter(TrackFilter::kStatus);
    cases.push_back({"all of no code: everything", f, {0, 1, 2, 3}});
    f.any = true;
    cases.push_back({"any of no code: nothing", f, {}});
    f.codes = {1, 2};
    cases.push_back({"any of 1, 2", f, {1, 2, 3}});
    f.any = false;
    cases.push_back({"all of 1, 2", f, {2}});
    for (const Case& c : cases)
        EXPECT_EQ(FilterTrack(track, c.filter, nullptr), c.passed) << c.what;
}

TEST(HistoryFilters, TheRuleFilterJudgesTheTrackAsTheLiveCheckDoes)
{
    RuleRegistry registry;
    auto rule = std::make_shared<SpeedRule>();
    rule->id = "over80";
    rule->limit = 80;
    rule->over = true;
    rule->alarmCount = 3;
    rule->spans = {RuleTimeSpan{0, 0, 0, 23, 59, 59}};
    registry.SetRule(rule);
    std::vector<Gpsinfo> track;
    for (int i = 0; i < 9; ++i) {
        Gpsinfo p = Point(i * 30, 116, 39.9, i == 6 ? 50 : 90);
        p.sequence = i;
        track.push_back(p);
    }
    TrackFilter f;
    f.kind = TrackFilter::kRule;
    f.ruleId = "over80";
    // Four of the six in a row, then the count starts again after the slow point.
    EXPECT_EQ(FilterTrack(track, f, &registry), (std::vector<std::int32_t>{0, 1, 2, 3, 7, 8}));
    // A second run starts from a fresh counter.
    EXPECT_EQ(FilterTrack(track, f, &registry), (std::vector<std::int32_t>{0, 1, 2, 3, 7, 8}));
    f.ruleId = "gone";
    EXPECT_TRUE(FilterTrack(track, f, &registry).empty());
    EXPECT_TRUE(FilterTrack(track, f, nullptr).empty());
}

TEST(TrackStatistics, SpeedStopsLastAtLeastFiveMinutes)
{
    struct Case {
        const char* what;
        int points;  // at speed 0, 2 minutes apart
        std::vector<std::int64_t> durations;
    };
    const std::vector<Case> cases = {{"five points", 5, {480}}, {"four points", 4, {360}}, {"three points", 3, {}},
                                     {"one point", 1, {}}};
    for (const Case& c : cases) {
        std::vector<Gpsinfo> track = {Point(0, 116, 39.9, 50)};
        for (int i = 0; i < c.points; ++i)
            track.push_back(Point(60 + i * 120, 116, 39.9, 0));
        track.push_back(Point(60 + c.points * 120, 116, 39.9, 40));
        HistoryStore store;
        Loaded(store, track);
        std::vector<StopRecord> stops;
        CollectSpeedStops(store.TargetId(), store.Records(), stops);
        std::vector<std::int64_t> durations;
        for (const StopRecord& s : stops)
            durations.push_back(s.duration);
        EXPECT_EQ(durations, c.durations) << c.what;
        if (!stops.empty()) {
            EXPECT_EQ(stops[0].firstSequence, 1) << c.what;
            EXPECT_EQ(stops[0].startTime, At(60)) << c.what;
            EXPECT_EQ(stops[0].endTime, At(60 + (c.points - 1) * 120)) << c.what;
        }
    }
    // Exactly 5.0 km/h is not slower than 5.0: it ends the run.
    std::vector<Gpsinfo> track = {Point(0, 116, 39.9, 0), Point(200, 116, 39.9, 0), Point(400, 116, 39.9, 5.0),
                                  Point(600, 116, 39.9, 0)};
    HistoryStore store;
    std::vector<StopRecord> stops;
    CollectSpeedStops("t1", Loaded(store, track).Records(), stops);
    EXPECT_TRUE(stops.empty());
}

TEST(TrackStatistics, IgnitionRunsMakeStopsAndDrivingPeriods)
{
    std::vector<Gpsinfo> alternating;
    for (int i = 0; i < 6; ++i)
        alternating.push_back(Point(i * 60, 116, 39.9, 10, {static_cast<std::uint8_t>(i % 2 == 0 ? 2 : 1)}));
    HistoryStore store;
    Loaded(store, alternating);
    std::vector<StopRecord> stops;
    std::vector<DriveRecord> drives;
    CollectIgnitionStops("t1", store.Records(), stops);
    CollectDrives("t1", store.Records(), drives);
    ASSERT_EQ(stops.size(), 3u);
    ASSERT_EQ(drives.size(), 3u);
    for (const StopRecord& s : stops)
        EXPECT_EQ(s.duration, 0);
    EXPECT_EQ(stops[1].firstSequence, 2);
    for (const DriveRecord& d : drives)
        EXPECT_EQ(d.drivingTime, 0);

    // A driving run at 0, 60 and 30 km/h; the points around it have the ignition off.
    std::vector<Gpsinfo> track = {Point(0, 116, 39.9, 0, {2}), Point(60, 116, 39.9, 0, {1}),
                                  Point(100, 116, 39.9, 60, {1}), Point(130, 116, 39.9, 30, {1, 3}),
                                  Point(400, 116, 39.9, 0, {2}), Point(500, 116, 39.9, 0, {2})};
    drives.clear();
    stops.clear();
    CollectDrives("t1", Loaded(store, track).Records(), drives);
    CollectIgnitionStops("t1", store.Records(), stops);
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(drives[0].startTime, At(60));
    EXPECT_EQ(drives[0].endTime, At(130));
    EXPECT_DOUBLE_EQ(drives[0].maxSpeed, 60);
    EXPECT_DOUBLE_EQ(drives[0].averageSpeed, 30);
    EXPECT_EQ(drives[0].drivingTime, 40 + 30);
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].firstSequence, 0);
    EXPECT_EQ(stops[0].duration, 0);
    EXPECT_EQ(stops[1].firstSequence, 4);
    EXPECT_EQ(stops[1].duration, 100);
}

TEST(HistoryPlaceNames, DistinctPointsGoInBatchesOfTwentyAndAnswersFillTheTrack)
{
    std::vector<Gpsinfo> track;
    for (int i = 0; i < 45; ++i) {
        track.push_back(Point(i * 30, 116.0 + (44 - i) * 0.001, 39.9));
        track.push_back(Point(i * 30 + 10, 116.0 + (44 - i) * 0.001, 39.9)); // the same point again
    }
    const std::vector<PointText> points = DistinctPlacePoints(track);
    ASSERT_EQ(points.size(), 45u);
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_LT(std::stod(points[i - 1].first), std::stod(points[i].first));
    EXPECT_EQ(points[0], GcjPointText(116.0, 39.9));

    std::vector<std::size_t> batches;
    auto request = [&](const std::vector<PointText>& batch, PlaceNames& out) {
        batches.push_back(batch.size());
        for (std::size_t i = 0; i < batch.size(); ++i)
            if (batches.size() != 3) // the last batch goes unanswered
                out[batch[i]] = "name";
    };
    const PlaceNames names = RequestPlaceNamesInBatches(points, request);
    EXPECT_EQ(batches, (std::vector<std::size_t>{20, 20, 5}));

    // The last batch holds the five points of greatest x: those of the first five pairs.
    track[88].placeName = "kept"; // answered: keeps its own text
    track[0].placeName = "old";   // unanswered: loses even its old text
    // The service may write its numbers otherwise; an answer matches a point by value.
    PlaceNames reworded;
    for (const auto& [point, name] : names)
        reworded[{point.first + "0", point.second}] = name;
    ApplyPlaceNames(track, reworded);
    const std::string notFound = Utf8ToAnsi("未找到匹配");
    EXPECT_EQ(track[88].placeName, "kept");
    EXPECT_EQ(track[89].placeName, "name");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(track[static_cast<std::size_t>(i)].placeName, notFound) << i;
    std::size_t named = 0;
    for (const Gpsinfo& p : track)
        named += p.placeName == "name";
    EXPECT_EQ(named, 80u - 1u);
}

TEST(HistoryDownload, FetchesOnAWorkerAndHandsTheListOver)
{
    HistoryDownload download;
    EXPECT_EQ(download.State(), HistoryDownload::kIdle);
    ASSERT_TRUE(download.Start([](std::vector<Gpsinfo>& out) {
        out.push_back(Point(0, 116, 39.9));
        out.push_back(Point(30, 116, 39.9));
        return 0;
    }));
    while (download.State() == HistoryDownload::kRunning)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(download.State(), HistoryDownload::kSucceeded);
    EXPECT_EQ(download.TakeRecords().size(), 2u);

    ASSERT_TRUE(download.Start([](std::vector<Gpsinfo>& out) {
        out.push_back(Point(0, 116, 39.9));
        return 28; // a time-out
    }));
    while (download.State() == HistoryDownload::kRunning)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(download.State(), HistoryDownload::kFailed);
    EXPECT_EQ(download.Result(), 28);
}

TEST(HistoryDownload, ANewStartJoinsTheWorkerItReplaces)
{
    HistoryDownload download;
    std::atomic<bool> firstDone{false};
    std::atomic<bool> secondSawFirstDone{false};
    ASSERT_TRUE(download.Start([&](std::vector<Gpsinfo>&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        firstDone = true;
        return 1;
    }));
    ASSERT_TRUE(download.Start([&](std::vector<Gpsinfo>&) {
        secondSawFirstDone = firstDone.load();
        return 0;
    }));
    download.Join();
    EXPECT_TRUE(secondSawFirstDone);
    EXPECT_EQ(download.State(), HistoryDownload::kSucceeded);
}

TEST(HistoryDownload, AStartWithoutAThreadLeavesItIdle)
{
    HistoryDownload download([](std::thread&, std::function<void()>) { return false; });
    EXPECT_FALSE(download.Start([](std::vector<Gpsinfo>&) { return 0; }));
    EXPECT_EQ(download.State(), HistoryDownload::kIdle);
}

TEST(TrackTimeReader, ReadsEveryTextAsTheLocalTimeParserDoes)
{
    // A zone with summer time, across both of its changes, and texts the fast path leaves alone.
    ZoneGuard zone{"EST5EDT,M3.2.0,M11.1.0"};
    const char* const texts[] = {
        "2026-03-08 01:59:59", "2026-03-08 03:00:00", "2026-03-08 03:30:15", "2026-11-01 00:59:59",
        "2026-11-01 01:00:00", "2026-11-01 01:59:59", "2026-11-01 02:00:00", "2026-12-31 23:59:59",
        "2027-01-01 00:00:00", "2026-12-25 08:00:30", "2026-12-25 08:61:00", "2026-2-5 8:0:0",
        "garbage",             "",                    "2026-12-25 08:00:3x", "2026-12-25T08:00:30",
    };
    TrackTimeReader reader;
    for (int round = 0; round < 2; ++round)
        for (const char* text : texts)
            EXPECT_EQ(reader.Read(text), ParseTimeText(text)) << text;
}
