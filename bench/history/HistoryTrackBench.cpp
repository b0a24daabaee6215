// A history track of 100 000 points (one every 30 s, about five weeks): its download from the
// location server simulator on loopback (the server's formatting of the reply included), the
// split into drawable segments, the summary, each filter of the track list, the stop and
// driving statistics, and the list filled with it (goal: all of it together under 1 s, the
// list filled under 200 ms).

#include "history/HistoryFilters.h"
#include "history/HistoryStore.h"
#include "history/TrackStatistics.h"
#include "history/ui/HistoryTrackModel.h"
#include "net/LocationRequests.h"
#include "net/LoginRequest.h"
#include "rules/RuleRegistry.h"
#include "rules/SpeedRule.h"
#include "sim/Fixture.h"
#include "sim/http/LocationServerSim.h"
#include "util/TimeHelpers.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

constexpr int kPoints = 100000;
const char kFirst[] = "2026-11-20 00:00:00";

struct Server {
    sim::Fixture fixture;
    std::unique_ptr<sim::LocationServerSim> location;
    ServerProfile profile;
    LoginInfo info;
    std::string start;
    std::string end;
    bool ready = false;
};

Server& TheServer()
{
    static Server server = [] {
        Server s;
        Json::Value account;
        account["user"] = "demo";
        account["password"] = "demo123";
        account["userId"] = "U10001";
        s.fixture.root["accounts"].append(account);
        std::mt19937 random(5);
        std::uniform_real_distribution<double> unit(0, 1);
        const std::int64_t first = ParseTimeText(kFirst);
        double lon = 116.3, lat = 39.9;
        Json::Value& track = s.fixture.root["tracks"]["T1"];
        for (int i = 0; i < kPoints; ++i) {
            const bool stopped = (i / 40) % 5 == 0; // a stop of 20 minutes every 100 minutes
            if (!stopped) {
                lon += (unit(random) - 0.5) * 0.004;
                lat += (unit(random) - 0.5) * 0.004;
            }
            Json::Value p;
            p["gpsTime"] = TimeText(first + i * 30);
            p["lon"] = lon;
            p["lat"] = lat;
            p["speed"] = stopped ? 0.0 : 20 + unit(random) * 80;
            p["direction"] = static_cast<int>(unit(random) * 359);
            p["satellites"] = 3 + static_cast<int>(unit(random) * 9);
            p["status"] = stopped ? "02" : "0103";
            p["alarm"] = unit(random) < 0.01 ? 7 : 0;
            p["fuel"] = 500;
            track.append(p);
        }
        s.start = kFirst;
        s.end = TimeText(first + kPoints * 30);
        s.location = std::make_unique<sim::LocationServerSim>(s.fixture);
        if (!s.location->Start(0))
            return s;
        s.profile.SetServerList("http://127.0.0.1:" + std::to_string(s.location->Port()));
        s.ready = RequestLogin("demo", s.info, s.profile, "demo123") == 0;
        return s;
    }();
    return server;
}

HistoryStore& LoadedStore()
{
    static HistoryStore store;
    if (store.Empty()) {
        Server& s = TheServer();
        std::vector<Gpsinfo> points;
        RequestHistory("T1", points, s.profile, s.info, "", s.start, s.end, nullptr);
        store.Install("T1", std::move(points));
    }
    return store;
}

void BM_DownloadTrack(benchmark::State& state)
{
    Server& s = TheServer();
    if (!s.ready) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    for (auto _ : state) {
        std::vector<Gpsinfo> points;
        const int result = RequestHistory("T1", points, s.profile, s.info, "", s.start, s.end, nullptr);
        HistoryStore store;
        store.Install("T1", std::move(points));
        if (result != 0 || store.Size() != static_cast<std::size_t>(kPoints))
            state.SkipWithError("the download failed");
        benchmark::DoNotOptimize(store.Size());
    }
}
BENCHMARK(BM_DownloadTrack)->Unit(benchmark::kMillisecond);

void BM_SplitSegments(benchmark::State& state)
{
    const HistoryStore& store = LoadedStore();
    for (auto _ : state) {
        TrackSegments segments;
        store.SplitSegments(segments);
        benchmark::DoNotOptimize(segments.size());
    }
}
BENCHMARK(BM_SplitSegments)->Unit(benchmark::kMillisecond);

void BM_Summarize(benchmark::State& state)
{
    const HistoryStore& store = LoadedStore();
    for (auto _ : state) {
        TrackSummary summary;
        store.Summarize(summary);
        benchmark::DoNotOptimize(summary.mapMileage);
    }
}
BENCHMARK(BM_Summarize)->Unit(benchmark::kMillisecond);

void BM_Filter(benchmark::State& state)
{
    const HistoryStore& store = LoadedStore();
    RuleRegistry rules;
    auto rule = std::make_shared<SpeedRule>();
    rule->id = "over80";
    rule->limit = 80;
    rule->spans = {RuleTimeSpan{0, 0, 0, 23, 59, 59}};
    rules.SetRule(rule);
    TrackFilter filter;
    filter.kind = static_cast<TrackFilter::Kind>(state.range(0));
    filter.stars = 4;
    filter.speed = 5;
    filter.codes = {1, 3};
    filter.any = true;
    filter.ruleId = "over80";
    const char* const names[] = {"all", "stars", "speed", "alarm", "rule", "status"};
    state.SetLabel(names[state.range(0)]);
    std::size_t passed = 0;
    for (auto _ : state) {
        passed = FilterTrack(store.Records(), filter, &rules).size();
        benchmark::DoNotOptimize(passed);
    }
    state.counters["passed"] = static_cast<double>(passed);
}
BENCHMARK(BM_Filter)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_Statistics(benchmark::State& state)
{
    const HistoryStore& store = LoadedStore();
    for (auto _ : state) {
        std::vector<StopRecord> speedStops, ignitionStops;
        std::vector<DriveRecord> drives;
        CollectSpeedStops(store.TargetId(), store.Records(), speedStops);
        CollectIgnitionStops(store.TargetId(), store.Records(), ignitionStops);
        CollectDrives(store.TargetId(), store.Records(), drives);
        benchmark::DoNotOptimize(speedStops.size() + ignitionStops.size() + drives.size());
    }
}
BENCHMARK(BM_Statistics)->Unit(benchmark::kMillisecond);

// The list as the pane fills it: every point a row, and the texts of a screenful of rows drawn.
void BM_FillList(benchmark::State& state)
{
    const HistoryStore& store = LoadedStore();
    HistoryTrackModel model(store);
    std::vector<GpsColumn> columns;
    DefaultGpsColumns(columns);
    model.SetColumns(columns);
    for (auto _ : state) {
        model.SetRows(FilterTrack(store.Records(), TrackFilter{}, nullptr));
        std::size_t bytes = 0;
        for (int row = 0; row < 50; ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                bytes += model.data(model.index(row, column)).toString().size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_FillList)->Unit(benchmark::kMillisecond);

// Sorting the whole list by speed (numbers) and by time (texts) once each.
void BM_SortList(benchmark::State& state)
{
    const HistoryStore& store = LoadedStore();
    HistoryTrackModel model(store);
    std::vector<GpsColumn> columns;
    DefaultGpsColumns(columns);
    model.SetColumns(columns);
    model.SetRows(FilterTrack(store.Records(), TrackFilter{}, nullptr));
    int speed = -1, time = -1;
    for (int column = 0; column < model.columnCount(); ++column) {
        if (model.ColumnId(column) == kColSpeed)
            speed = column;
        if (model.ColumnId(column) == kColGpsTime)
            time = column;
    }
    for (auto _ : state) {
        model.sort(speed, Qt::AscendingOrder);
        model.sort(time, Qt::DescendingOrder);
    }
}
BENCHMARK(BM_SortList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
