// Alarm records: inserts through DbRecord (one connection per record, as the alarm thread does)
// beside a bare SQLite loop on one open connection, and the report's query over 100 000 records.

#include "storage/alarm/DbRecord.h"

#include "util/TimeHelpers.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string BenchFolder(const std::string& name)
{
    const fs::path dir = fs::temp_directory_path() / ("corvane-bench-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string() + "/";
}

AlarmRecord Record(std::int64_t n, std::int64_t baseTime)
{
    AlarmRecord r;
    r.recordId = "rec-" + std::to_string(n);
    r.targetId = "target-" + std::to_string(n % 200);
    r.targetName = "Truck " + std::to_string(n % 200);
    r.alarmName = n % 3 ? "Speeding" : "Region";
    r.devNo = "dev" + std::to_string(n % 200);
    r.simNo = "139" + std::to_string(10000000 + n % 200);
    r.groupId = "g1";
    r.groupName = "Fleet";
    r.satellites = 8;
    r.placeName = "Somewhere on the ring road";
    r.longitude = 120.152086 + n * 1e-6;
    r.latitude = 30.297688;
    r.speed = 65.5;
    r.statusText = "ACC on";
    r.gpsTime = TimeText(baseTime + n * 25); // 100 000 records span about 29 days
    r.alarmTime = r.gpsTime;
    r.alarmFlag = 1;
    return r;
}

constexpr std::int64_t kBaseTime = 1795000000;

void BM_DbRecordInsert(benchmark::State& state)
{
    const std::string folder = BenchFolder("insert");
    {
        DbRecord db;
        db.Open(folder);
        db.CreateTable();
    }
    std::int64_t n = 0;
    for (auto _ : state) {
        DbRecord db;
        if (!db.Open(folder) || !db.Insert(Record(n++, kBaseTime))) {
            state.SkipWithError("insert failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall time: an insert mostly waits for the disk.
BENCHMARK(BM_DbRecordInsert)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareSqliteInsert(benchmark::State& state)
{
    const std::string folder = BenchFolder("bare");
    {
        DbRecord db;
        db.Open(folder);
        db.CreateTable();
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder + DbRecord::kFileName).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO alarm_record VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert,
                       nullptr);
    std::int64_t n = 0;
    for (auto _ : state) {
        const AlarmRecord r = Record(n++, kBaseTime);
        int i = 1;
        for (const std::string* text : {&r.recordId, &r.targetId, &r.targetName})
            sqlite3_bind_text(insert, i++, text->c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, i++, r.alarmType);
        for (const std::string* text : {&r.alarmName, &r.devNo, &r.simNo, &r.groupId, &r.groupName})
            sqlite3_bind_text(insert, i++, text->c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, i++, r.satellites);
        sqlite3_bind_text(insert, i++, r.placeName.c_str(), -1, SQLITE_TRANSIENT);
        for (double value : {r.longitude, r.latitude, r.speed})
            sqlite3_bind_double(insert, i++, value);
        for (const std::string* text : {&r.statusText, &r.gpsTime, &r.alarmTime})
            sqlite3_bind_text(insert, i++, text->c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, i++, r.alarmFlag);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            state.SkipWithError("insert failed");
            break;
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareSqliteInsert)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The alarm report: one target's records over one day of a 100 000-record file.
void BM_DbRecordSelect100k(benchmark::State& state)
{
    static const std::string folder = [] {
        const std::string dir = BenchFolder("select");
        DbRecord db;
        db.Open(dir);
        db.CreateTable();
        db.Execute(kBeginTransaction);
        for (std::int64_t n = 0; n < 100000; ++n)
            db.Insert(Record(n, kBaseTime));
        db.Execute(kCommitTransaction);
        return dir;
    }();
    const std::string start = TimeText(kBaseTime + 10 * 86400);
    const std::string end = TimeText(kBaseTime + 11 * 86400);
    std::size_t found = 0;
    for (auto _ : state) {
        DbRecord db;
        std::vector<AlarmRecord> records;
        if (!db.Open(folder) || !db.Select("Truck 17", start, end, "", records)) {
            state.SkipWithError("select failed");
            break;
        }
        found = records.size();
        benchmark::DoNotOptimize(records.data());
    }
    state.counters["rows"] = static_cast<double>(found);
}
BENCHMARK(BM_DbRecordSelect100k)->Unit(benchmark::kMillisecond);

// Prints the insert rate of the store as a share of the bare loop's rate after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.real_accumulated_time > 0)
                rates_[run.run_name.function_name] = static_cast<double>(run.iterations) / run.real_accumulated_time;
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double store = rates_["BM_DbRecordInsert"];
        const double bare = rates_["BM_BareSqliteInsert"];
        if (store > 0 && bare > 0)
            std::printf("alarm record inserts: DbRecord %.0f/s, bare SQLite %.0f/s, ratio %.2f\n", store, bare,
                        store / bare);
    }

private:
    std::map<std::string, double> rates_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(fs::temp_directory_path() / ("corvane-bench-" + std::to_string(::getpid())), ignored);
    return 0;
}
