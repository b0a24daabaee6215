#include "rules/LocalClock.h"
#include "rules/PoiSource.h"
#include "rules/StopAlarmCheck.h"

#include "util/TimeHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kPi = 3.1415926;
double LatitudeDegreesFor(double metres) { return metres / 1000.0 / 6378.137 * 180.0 / kPi; }

class FixedPois : public PoiSource {
public:
    explicit FixedPois(std::vector<Poi> pois) : pois_(std::move(pois)) {}
    void ListPois(std::vector<Poi>& pois) const override { pois = pois_; }

private:
    std::vector<Poi> pois_;
};

// A settable clock for the checker.
struct FakeClock {
    std::atomic<std::int64_t> now{0};
    void Set(const char* localText) { now = ParseTimeText(localText); }
    StopAlarmCheck::Clock Function()
    {
        return [this] { return now.load(); };
    }
};

struct Report {
    std::string targetId;
    std::string gpsTime;
    std::string poiId; // empty for a stop elsewhere
};

class Reports {
public:
    StopAlarmCheck::Callback Callback()
    {
        return [this](const Gpsinfo* position, const Poi* poi) {
            std::lock_guard guard(lock_);
            list_.push_back({position->targetId, position->gpsTime, poi ? poi->id : std::string()});
        };
    }
    std::vector<Report> Take()
    {
        std::lock_guard guard(lock_);
        return std::exchange(list_, {});
    }
    std::size_t Count()
    {
        std::lock_guard guard(lock_);
        return list_.size();
    }

private:
    std::mutex lock_;
    std::vector<Report> list_;
};

Gpsinfo At(const char* target, const char* time, double speed, double lat = 30)
{
    Gpsinfo p;
    p.targetId = target;
    p.gpsTime = time;
    p.receiveTime = time;
    p.longitude = 120;
    p.latitude = lat;
    p.speed = speed;
    return p;
}

StopAlarmSettings WholeDay()
{
    StopAlarmSettings s;
    s.TimeSpans = {{0, 86399}};
    return s;
}

// A checker whose worker is started with a long wake, so that only the test examines.
class StopAlarm : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(check_.Start(reports_.Callback())); }
    FakeClock clock_;
    Reports reports_;
    StopAlarmCheck check_{clock_.Function(), std::chrono::hours(1)};
};

} // namespace

TEST_F(StopAlarm, AStopElsewhereIsReportedPastDefTimeoutAndAgainEachTime)
{
    StopAlarmSettings s = WholeDay();
    s.DefEnabled = true;
    check_.Config().Set(s);

    check_.OnGpsData(At("t1", "2026-12-23 10:00:00", 0));
    check_.OnGpsData(At("t1", "2026-12-23 10:01:00", 0)); // the first position of the stop stays
    clock_.Set("2026-12-23 10:04:59");
    check_.Examine();
    EXPECT_EQ(reports_.Count(), 0u);

    clock_.Set("2026-12-23 10:05:00");
    check_.Examine();
    clock_.Set("2026-12-23 10:06:01");
    check_.Examine();
    const auto reports = reports_.Take();
    ASSERT_EQ(reports.size(), 2u);
    for (const Report& r : reports) {
        EXPECT_EQ(r.targetId, "t1");
        EXPECT_EQ(r.gpsTime, "2026-12-23 10:00:00");
        EXPECT_EQ(r.poiId, "");
    }

    // Moving on, however slowly, ends the stop.
    check_.OnGpsData(At("t1", "2026-12-23 10:06:02", 0.01));
    EXPECT_FALSE(check_.IsStopped("t1"));
    clock_.Set("2026-12-23 11:00:00");
    check_.Examine();
    EXPECT_EQ(reports_.Count(), 0u);
}

TEST_F(StopAlarm, AStopNearAPointIsReportedWithItPastPoiTimeout)
{
    FixedPois pois({{"far", "far away", "g", 121, 31}, {"p1", "depot", "g", 120, 30}});
    check_.SetPoiSource(&pois);
    StopAlarmSettings s = WholeDay();
    s.PoiEnabled = true;
    s.DefEnabled = true;
    s.PoiTimeout = 600;
    s.DefTimeout = 300;
    check_.Config().Set(s);

    check_.OnGpsData(At("near", "2026-12-23 10:00:00", 0, 30 + LatitudeDegreesFor(100)));
    check_.OnGpsData(At("away", "2026-12-23 10:00:00", 0, 35));
    clock_.Set("2026-12-23 10:06:40"); // 400 s: not yet long enough beside the point
    check_.Examine();
    auto reports = reports_.Take();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].targetId, "away");
    EXPECT_EQ(reports[0].poiId, "");
    EXPECT_EQ(reports[1].targetId, "near");
    EXPECT_EQ(reports[1].poiId, ""); // falls through to the stop elsewhere

    clock_.Set("2026-12-23 10:10:00");
    check_.Examine();
    reports = reports_.Take();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].targetId, "near");
    EXPECT_EQ(reports[1].poiId, "p1");

    // With only the point alarm on, a stop elsewhere is never reported.
    s.DefEnabled = false;
    check_.Config().Set(s);
    check_.Examine();
    reports = reports_.Take();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].poiId, "p1");
}

TEST_F(StopAlarm, TheSpanGoesByTheGpsTimeAndTheLengthByTheReceiptTime)
{
    StopAlarmSettings s;
    s.TimeSpans = {{8 * 3600, 9 * 3600}};
    s.DefEnabled = true; // 300 s
    check_.Config().Set(s);

    // Reported late: the GPS time lies in the span, the receipt an hour after its end.
    Gpsinfo late = At("late", "2026-12-23 08:30:00", 0);
    late.receiveTime = "2026-12-23 10:00:00";
    check_.OnGpsData(late);
    ASSERT_TRUE(check_.IsStopped("late"));
    // The other way round the position lies outside the span.
    Gpsinfo early = At("early", "2026-12-23 10:00:00", 0);
    early.receiveTime = "2026-12-23 08:30:00";
    check_.OnGpsData(early);
    EXPECT_FALSE(check_.IsStopped("early"));

    clock_.Set("2026-12-23 10:04:59"); // 90 minutes after the GPS time, 299 s after the receipt
    check_.Examine();
    EXPECT_EQ(reports_.Count(), 0u);
    clock_.Set("2026-12-23 10:05:00");
    check_.Examine();
    const auto reports = reports_.Take();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].targetId, "late");
}

TEST_F(StopAlarm, NearAPointCountsWholeMetres)
{
    FixedPois pois({{"p1", "depot", "g", 120, 30}});
    check_.SetPoiSource(&pois);
    Poi found;
    EXPECT_TRUE(check_.FindNearPoi(500, At("t", "", 0, 30 + LatitudeDegreesFor(500.9)), found));
    EXPECT_EQ(found.id, "p1");
    EXPECT_EQ(found.name, "depot");
    EXPECT_FALSE(check_.FindNearPoi(500, At("t", "", 0, 30 + LatitudeDegreesFor(501.2)), found));
    EXPECT_TRUE(check_.FindNearPoi(0, At("t", "", 0, 30), found));

    // Of several near points the first listed is taken, not the nearest.
    FixedPois several({{"outside", "o", "g", 121, 31},
                       {"second", "s", "g", 120, 30 + LatitudeDegreesFor(400)},
                       {"third", "t", "g", 120, 30}});
    check_.SetPoiSource(&several);
    ASSERT_TRUE(check_.FindNearPoi(500, At("t", "", 0, 30), found));
    EXPECT_EQ(found.id, "second");

    check_.SetPoiSource(nullptr);
    EXPECT_FALSE(check_.FindNearPoi(500, At("t", "", 0, 30), found));
}

TEST_F(StopAlarm, OnlyStopsInsideTheSpansAreRecorded)
{
    // No spans: nothing is ever recorded.
    StopAlarmSettings s;
    s.DefEnabled = true;
    s.DefTimeout = 0;
    check_.Config().Set(s);
    check_.OnGpsData(At("t1", "2026-12-23 10:00:00", 0));
    EXPECT_FALSE(check_.IsStopped("t1"));
    check_.Examine();
    EXPECT_EQ(reports_.Count(), 0u);

    // Through midnight with a span on each side: the stop keeps its first position.
    s.TimeSpans = {{72000, 86399}, {0, 21600}};
    check_.Config().Set(s);
    check_.OnGpsData(At("t1", "2026-12-23 23:59:50", 0));
    check_.OnGpsData(At("t1", "2026-12-24 00:00:10", 0));
    Gpsinfo first;
    ASSERT_TRUE(check_.IsStopped("t1", &first));
    EXPECT_EQ(first.gpsTime, "2026-12-23 23:59:50");

    // With only the evening span the first position after midnight ends the stop.
    s.TimeSpans = {{72000, 86399}};
    check_.Config().Set(s);
    check_.OnGpsData(At("t1", "2026-12-24 00:00:20", 0));
    EXPECT_FALSE(check_.IsStopped("t1"));

    EXPECT_TRUE(StopAlarmCheck::InTimeSpans({{10, 20}}, 10));
    EXPECT_TRUE(StopAlarmCheck::InTimeSpans({{10, 20}}, 20));
    EXPECT_FALSE(StopAlarmCheck::InTimeSpans({{10, 20}}, 21));
    EXPECT_FALSE(StopAlarmCheck::InTimeSpans({{20, 10}}, 15));
}

TEST(StopAlarmWorker, ExaminesEverySixtyFirstWakeAndStopsPromptly)
{
    LocalClockOfText("2026-12-23 10:00:00"); // the C library's time zone set up before the threads
    FakeClock clock;
    clock.Set("2026-12-23 12:00:00");
    Reports reports;
    StopAlarmCheck check(clock.Function(), std::chrono::milliseconds(1));
    StopAlarmSettings s = WholeDay();
    s.DefEnabled = true;
    check.Config().Set(s);

    // Positions arrive before the start, and from several threads while it runs.
    check.OnGpsData(At("t0", "2026-12-23 10:00:00", 0));
    std::atomic<std::int64_t> firstReportAfterMs{-1};
    const auto started = std::chrono::steady_clock::now();
    auto record = reports.Callback();
    ASSERT_TRUE(check.Start([&](const Gpsinfo* position, const Poi* poi) {
        std::int64_t none = -1;
        firstReportAfterMs.compare_exchange_strong(
            none, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
        record(position, poi);
    }));
    EXPECT_FALSE(check.Start(reports.Callback()));
    std::vector<std::thread> feeders;
    for (int t = 1; t <= 3; ++t) {
        feeders.emplace_back([&check, t] {
            const std::string id = "t" + std::to_string(t);
            for (int i = 0; i < 300; ++i)
                check.OnGpsData(At(id.c_str(), "2026-12-23 10:00:00", i % 2 == 0 ? 0 : 5));
        });
    }
    for (auto& f : feeders)
        f.join();

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (reports.Count() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto stopStarted = std::chrono::steady_clock::now();
    check.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopStarted, std::chrono::seconds(5));
    const auto reportsTaken = reports.Take();
    ASSERT_FALSE(reportsTaken.empty());
    EXPECT_EQ(reportsTaken[0].targetId, "t0");
    EXPECT_GE(firstReportAfterMs.load(), StopAlarmCheck::kWakesPerExamination); // 61 wakes of 1 ms first

    // Stopped: positions are still taken, nothing is reported any more, and it can start again.
    check.OnGpsData(At("t5", "2026-12-23 10:00:00", 0));
    EXPECT_TRUE(check.IsStopped("t5"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(reports.Count(), 0u);
    ASSERT_TRUE(check.Start(reports.Callback()));
    check.Stop();
}

TEST(StopAlarmWorker, TheProgramsCheckerIsOneAndOutlivesItsStop)
{
    StopAlarmCheck* check = StopAlarmCheck::Instance();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(StopAlarmCheck::Instance(), check);
    ASSERT_TRUE(check->Start([](const Gpsinfo*, const Poi*) {}));
    check->Stop();
    check->OnGpsData(At("t1", "2026-12-23 10:00:00", 0)); // a late position after the stop is harmless
}
