// Pushed positions per second through the live handler: decode, stop check, three speed rules
// per vehicle, cache; once with no alarm and once with one position in a hundred breaking a rule
// (its alarm stored in Record.db). Build from the release preset for figures that mean something.

#include "live/CDataManager.h"
#include "push/TcpCommand.h"
#include "push/TcpHeader.h"
#include "util/GuidHelpers.h"
#include "rules/SmsTriggerManager.h"
#include "rules/SpeedRule.h"
#include "rules/StopAlarmCheck.h"
#include "storage/ProgramFolders.h"
#include "storage/alarm/DbRecord.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kVehicles = 1000;
constexpr std::uint64_t kMay25 = 637574976000000000ULL;

std::string VehicleId(int i)
{
    char id[40];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", i);
    return id;
}

void PutBig(std::string& body, std::size_t at, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        body[at + i] = static_cast<char>(value >> (8 * (bytes - 1 - i)));
}

TcpHeader Frame(int vehicle, std::uint64_t second, double speed)
{
    TcpHeader frame;
    frame.command = CmdPositionPush;
    frame.body.assign(85, '\0');
    frame.body.replace(0, 16, TextToGuid(VehicleId(vehicle)));
    frame.body[16] = 9;
    PutBig(frame.body, 17, kMay25 + second * 10000000ULL, 8);
    PutBig(frame.body, 25, kMay25 + second * 10000000ULL, 8);
    PutBig(frame.body, 33, 120282908, 4);
    PutBig(frame.body, 37, 30123456, 4);
    PutBig(frame.body, 41, static_cast<std::uint64_t>(speed * 100), 2);
    frame.length = 44 + 85;
    return frame;
}

struct Road {
    Road()
    {
        home = std::filesystem::temp_directory_path() / ("corvane-live-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        ::setenv("CORVANE_HOME", (home.string() + "/").c_str(), 1);
        manager = std::make_unique<CDataManager>();
        manager->SetStopAlarmCheck(&stopCheck);
        manager->PurgeOldAlarms();
        // Three rules per vehicle: limits 100, 110 and 120 km/h, an episode of one alarm each.
        for (int r = 0; r < 3; ++r) {
            auto rule = std::make_shared<SpeedRule>();
            rule->id = "rule-" + std::to_string(r);
            rule->name = rule->id;
            rule->limit = 100 + 10 * r;
            rule->alarmCount = 0;
            rule->spans = {RuleTimeSpan{0, 0, 0, 23, 59, 59}};
            manager->Rules().SetRule(rule);
        }
        for (int v = 0; v < kVehicles; ++v)
            for (int r = 0; r < 3; ++r)
                manager->Rules().BindRule("rule-" + std::to_string(r), VehicleId(v));
    }
    ~Road()
    {
        manager.reset();
        SmsTriggerManager::DestroyInstance();
        ::unsetenv("CORVANE_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
    std::size_t Stored()
    {
        DbRecord store;
        std::vector<AlarmRecord> records;
        if (store.Open(GetDataDir()))
            store.Select("", "", "", "", records);
        return records.size();
    }

    std::filesystem::path home;
    StopAlarmCheck stopCheck;
    std::unique_ptr<CDataManager> manager;
};

// `alarmEvery`: every so many positions one breaks the 100 km/h rule (0: none does). Within the
// limit the episode ends, so each breaking position raises exactly one alarm.
void RunPositions(benchmark::State& state, int alarmEvery)
{
    Road road;
    road.manager->Alarms().Start();
    // The vehicles report in turn; the k-th position of vehicle v breaks the rule when
    // (k + v) is a multiple of alarmEvery, so no vehicle breaks it twice in a row.
    std::vector<TcpHeader> frames;
    std::vector<bool> breaking;
    for (int i = 0; i < kVehicles * 100; ++i) {
        const int vehicle = i % kVehicles;
        const int k = i / kVehicles;
        breaking.push_back(alarmEvery > 0 && (k + vehicle) % alarmEvery == 0);
        frames.push_back(Frame(vehicle, static_cast<std::uint64_t>(i), breaking.back() ? 105 : 60));
    }
    std::size_t raised = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        road.manager->OnLiveGps(frames[next]);
        raised += breaking[next] ? 1 : 0;
        next = next + 1 == frames.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
    road.manager->Alarms().Stop(); // stores whatever still waits
    const std::size_t stored = road.Stored();
    state.counters["alarms"] = static_cast<double>(raised);
    state.counters["stored"] = static_cast<double>(stored);
    if (stored != raised)
        state.SkipWithError("alarm records were lost");
}

void BM_OnLiveGpsNoAlarm(benchmark::State& state) { RunPositions(state, 0); }
void BM_OnLiveGpsOnePercentAlarms(benchmark::State& state) { RunPositions(state, 100); }

} // namespace

BENCHMARK(BM_OnLiveGpsNoAlarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnLiveGpsOnePercentAlarms)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
