// Pushed positions per second through the live handler: decode, stop check, the three kinds of
// rule a fleet is bound to (a speed rule, a 50-vertex region and a 20-point route) per vehicle,
// cache; once with no alarm and once with one position in a hundred breaking the speed rule (its
// alarm stored in Record.db). Build from the release preset for figures that mean something.

#include "live/CDataManager.h"
#include "push/TcpCommand.h"
#include "push/TcpHeader.h"
#include "util/GuidHelpers.h"
#include "rules/SmsTriggerManager.h"
#include "rules/LineRule.h"
#include "rules/RegionRule.h"
#include "rules/SpeedRule.h"
#include "rules/StopAlarmCheck.h"
#include "storage/ProgramFolders.h"
#include "storage/alarm/DbRecord.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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
// Where every position lies (the frames carry 120282908 and 30123456 millionths of a degree).
constexpr double kLongitude = 120.282908;
constexpr double kLatitude = 30.123456;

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
        // Three rules per vehicle, every one checked for every position: a speed limit of
        // 100 km/h; a concave 50-vertex region around the vehicles that alarms outside it; a
        // 20-point route through them that alarms 500 m off it. Only the speed rule ever fires.
        const RuleTimeSpan allDay{0, 0, 0, 23, 59, 59};
        auto speed = std::make_shared<SpeedRule>();
        speed->id = "rule-speed";
        speed->limit = 100;
        auto region = std::make_shared<RegionRule>();
        region->id = "rule-region";
        for (int i = 0; i < 50; ++i) {
            const double angle = 2 * M_PI * i / 50;
            const double radius = i % 2 == 0 ? 0.05 : 0.03;
            region->points.push_back({kLongitude + radius * std::cos(angle), kLatitude + radius * std::sin(angle)});
        }
        auto route = std::make_shared<LineRule>();
        route->id = "rule-route";
        for (int i = 0; i < 20; ++i)
            route->points.push_back({kLongitude - 0.019 + i * 0.002, kLatitude + (i % 2 == 0 ? 0.0005 : -0.0005)});
        for (const std::shared_ptr<Rule>& rule : {std::shared_ptr<Rule>(speed), std::shared_ptr<Rule>(region),
                                                  std::shared_ptr<Rule>(route)}) {
            rule->name = rule->id;
            rule->alarmCount = 0;
            rule->spans = {allDay};
            manager->Rules().SetRule(rule);
        }
        // The vehicles are the account's: the handler drops positions of any other id.
        for (int v = 0; v < kVehicles; ++v) {
            TargetInfo target;
            target.id = VehicleId(v);
            manager->Account().targets.Set(target.id, target, true);
            for (const char* id : {"rule-speed", "rule-region", "rule-route"})
                manager->Rules().BindRule(id, VehicleId(v));
        }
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
    const std::size_t cached = road.manager->Live().positions.Size();
    road.manager->Alarms().Stop(); // stores whatever still waits
    const std::size_t stored = road.Stored();
    state.counters["alarms"] = static_cast<double>(raised);
    state.counters["stored"] = static_cast<double>(stored);
    if (cached != std::min<std::size_t>(static_cast<std::size_t>(state.iterations()), kVehicles))
        state.SkipWithError("positions were dropped instead of handled");
    else if (stored != raised)
        state.SkipWithError(("alarm records were lost: " + std::to_string(stored) + " of " + std::to_string(raised)).c_str());
}

void BM_OnLiveGpsNoAlarm(benchmark::State& state) { RunPositions(state, 0); }
void BM_OnLiveGpsOnePercentAlarms(benchmark::State& state) { RunPositions(state, 100); }

} // namespace

BENCHMARK(BM_OnLiveGpsNoAlarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnLiveGpsOnePercentAlarms)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
