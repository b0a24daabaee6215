// How long the reports take once their data is at hand: the stops report over 500 vehicles with
// one day of history each (8 640 points, one every 10 s) against 1 000 points of interest (goal:
// under 3 s), and the alarm record report over 100 000 stored alarms (goal: under 200 ms), the
// read of Record.db and the list's cell texts included. Reading the history replies themselves is
// measured with the location server's readers (bench_location_readers).

#include "history/AlarmRecordReport.h"
#include "history/PoiStopReport.h"
#include "storage/alarm/DbRecord.h"
#include "storage/db/CDataBase.h"
#include "util/TextHelpers.h"
#include "util/TimeHelpers.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kVehicles = 500;
constexpr int kPointsPerDay = 8640;
constexpr int kDistinctTracks = 20; // each walked kVehicles / kDistinctTracks times per round
constexpr int kPois = 1000;
const std::int64_t kDay = ParseTimeText("2026-12-25 00:00:00");

std::vector<Poi> MakePois()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> lon(116.20, 116.60), lat(39.75, 40.05);
    std::vector<Poi> pois;
    for (int i = 0; i < kPois; ++i)
        pois.push_back(
            Poi{std::to_string(100000 + i), Utf8ToAnsi("兴趣点") + std::to_string(i), "t", lon(random), lat(random)});
    return pois;
}

// A working day: parked until about 7:00 and from about 19:00, driving in between with stops of
// two to forty minutes, some of them at a point of interest.
std::vector<Gpsinfo> MakeDay(int vehicle, const std::vector<Poi>& pois)
{
    std::mt19937 random(static_cast<unsigned>(1000 + vehicle));
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Gpsinfo> points(kPointsPerDay);
    double lon = 116.3 + unit(random) * 0.2, lat = 39.85 + unit(random) * 0.1;
    const int leave = 2400 + static_cast<int>(unit(random) * 300); // in 10 s steps
    const int back = 6800 + static_cast<int>(unit(random) * 300);
    int stopLeft = 0;
    for (int i = 0; i < kPointsPerDay; ++i) {
        Gpsinfo& p = points[static_cast<std::size_t>(i)];
        p.targetId = "v" + std::to_string(vehicle);
        p.gpsTime = TimeText(kDay + i * 10);
        bool parked = i < leave || i >= back;
        if (!parked && stopLeft == 0 && unit(random) < 0.004) {
            stopLeft = 12 + static_cast<int>(unit(random) * 230);
            if (unit(random) < 0.4) { // at a point of interest
                const Poi& poi = pois[static_cast<std::size_t>(unit(random) * (pois.size() - 1))];
                lon = poi.longitude + 0.001;
                lat = poi.latitude;
            }
        }
        if (stopLeft > 0) {
            --stopLeft;
            parked = true;
        }
        if (!parked) {
            lon += (unit(random) - 0.5) * 0.002;
            lat += (unit(random) - 0.5) * 0.002;
        }
        p.speed = parked ? 0 : 10 + unit(random) * 70;
        p.longitude = lon;
        p.latitude = lat;
    }
    return points;
}

struct Tracks {
    std::vector<Poi> pois = MakePois();
    std::vector<std::vector<Gpsinfo>> days;
    Tracks()
    {
        for (int v = 0; v < kDistinctTracks; ++v)
            days.push_back(MakeDay(v, pois));
    }
};

const Tracks& SharedTracks()
{
    static const Tracks tracks;
    return tracks;
}

void StopsReport(benchmark::State& state, PoiStopKind kind)
{
    const Tracks& tracks = SharedTracks();
    LockMap<std::string, TargetInfo> targets;
    for (int v = 0; v < kVehicles; ++v) {
        TargetInfo target;
        target.id = "v" + std::to_string(v);
        target.name = Utf8ToAnsi("京A") + std::to_string(10000 + v);
        targets.Set(target.id, target, true);
    }
    const ReportCaches caches{&targets, nullptr};
    std::size_t stops = 0;
    for (auto _ : state) {
        // One copy of the points of interest for the whole query, as the report takes it.
        const PoiProximity proximity(tracks.pois, 500);
        stops = 0;
        for (int v = 0; v < kVehicles; ++v) {
            const PoiStopWalk walk =
                WalkPoiStops(tracks.days[static_cast<std::size_t>(v % kDistinctTracks)], proximity, kind, 5);
            std::vector<std::string> cells;
            MakePoiStopRow(caches, "v" + std::to_string(v), walk.account, cells);
            stops += walk.stops.size();
            benchmark::DoNotOptimize(cells.data());
        }
    }
    state.counters["points"] = static_cast<double>(kVehicles) * kPointsPerDay;
    state.counters["stops"] = static_cast<double>(stops);
}

void BM_StopsAtPoisReport(benchmark::State& state)
{
    StopsReport(state, PoiStopKind::AtPoi);
}
void BM_StopsOutsidePoisReport(benchmark::State& state)
{
    StopsReport(state, PoiStopKind::OutsidePoi);
}
BENCHMARK(BM_StopsAtPoisReport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StopsOutsidePoisReport)->Unit(benchmark::kMillisecond)->Iterations(3);

// Record.db with 100 000 alarms of one day, made once in a folder of its own.
class AlarmStoreFolder {
public:
    AlarmStoreFolder()
    {
        folder_ =
            (std::filesystem::temp_directory_path() / ("corvane-bench-alarms-" + std::to_string(getpid()))).string() +
            "/";
        std::filesystem::create_directories(folder_);
        DbRecord db;
        db.Open(folder_);
        db.CreateTable();
        db.Execute(kBeginTransaction);
        for (int i = 0; i < kRecords; ++i) {
            AlarmRecord r;
            r.recordId = "rec-" + std::to_string(i);
            r.targetId = "t" + std::to_string(i % 500);
            r.targetName = Utf8ToAnsi("京A") + std::to_string(10000 + i % 500);
            r.alarmType = 1 + i % 2;
            r.alarmName = Utf8ToAnsi(i % 3 == 0 ? "超速报警" : "区域报警");
            r.devNo = "D" + std::to_string(20260000 + i % 500);
            r.simNo = "1380" + std::to_string(1000000 + i % 500);
            r.groupId = "000100010001";
            r.groupName = Utf8ToAnsi("城区配送部");
            r.satellites = 8;
            r.placeName = Utf8ToAnsi("东城区/长安街附近");
            r.longitude = 116.4;
            r.latitude = 39.9;
            r.speed = 88.5;
            r.statusText = Utf8ToAnsi("ACC开");
            r.gpsTime = TimeText(kDay + (i * 86399LL) / kRecords);
            r.alarmTime = r.gpsTime;
            db.Insert(r);
        }
        db.Execute(kCommitTransaction);
    }
    ~AlarmStoreFolder() { std::filesystem::remove_all(folder_); }
    const std::string& Path() const { return folder_; }
    static constexpr int kRecords = 100000;

private:
    std::string folder_;
};

const AlarmStoreFolder& SharedAlarmStore()
{
    static const AlarmStoreFolder store;
    return store;
}

void AlarmReport(benchmark::State& state, const AlarmRecordFilter& filter)
{
    const AlarmStoreFolder& store = SharedAlarmStore();
    const AlarmTypeTexts types{Utf8ToAnsi("本地报警"), Utf8ToAnsi("设备报警")};
    std::size_t rows = 0;
    for (auto _ : state) {
        std::vector<AlarmReportRow> read;
        QueryAlarmRows(store.Path(), filter, types, read);
        rows = read.size();
        benchmark::DoNotOptimize(read.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// Every one of the 100 000 records lies in the day the report lists.
void BM_AlarmReportWholeDay(benchmark::State& state)
{
    AlarmReport(state, {"", "2026-12-25 00:00:00", "2026-12-25 23:59:59", ""});
}
BENCHMARK(BM_AlarmReportWholeDay)->Unit(benchmark::kMillisecond);

void BM_AlarmReportOneTarget(benchmark::State& state)
{
    AlarmReport(state, {Utf8ToAnsi("京A10007"), "2026-12-25 00:00:00", "2026-12-25 23:59:59", Utf8ToAnsi("超速")});
}
BENCHMARK(BM_AlarmReportOneTarget)->Unit(benchmark::kMillisecond);

void BM_AlarmReportLatestPerTarget(benchmark::State& state)
{
    const AlarmStoreFolder& store = SharedAlarmStore();
    const AlarmTypeTexts types{Utf8ToAnsi("本地报警"), Utf8ToAnsi("设备报警")};
    std::size_t rows = 0;
    for (auto _ : state) {
        std::vector<AlarmReportRow> read;
        QueryLatestAlarmRows(store.Path(), "", types, read);
        rows = read.size();
        benchmark::DoNotOptimize(read.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_AlarmReportLatestPerTarget)->Unit(benchmark::kMillisecond);

// What SQLite alone takes to hand over the 100 000 rows' texts: the floor of the report.
void BM_AlarmStoreScanOnly(benchmark::State& state)
{
    const AlarmStoreFolder& store = SharedAlarmStore();
    for (auto _ : state) {
        DbRecord db;
        db.Open(store.Path());
        std::size_t n = 0;
        db.QueryEach("SELECT * FROM alarm_record", {}, [&](const std::vector<std::string_view>&) { ++n; });
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_AlarmStoreScanOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
