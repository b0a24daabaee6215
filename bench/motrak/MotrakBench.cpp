// Request round trips to the simulated management server over loopback from 8 caller threads on
// one client unit, and notifications delivered to a callback.

#include "Motrak.h"
#include "sim/Fixture.h"
#include "sim/video/VideoCmsService.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr const char* kFixture = R"({"video": {
  "accounts": [ { "cuId": "200000001", "password": "bench" } ],
  "devices": [ { "id": "100000001", "name": "bus", "channels": 1, "online": 1 } ] }})";

struct Platform {
    sim::Fixture fixture;
    std::unique_ptr<sim::video::VideoCmsService> cms;
    int unit = -1;

    bool Start()
    {
        std::string log = (std::filesystem::temp_directory_path() / "motrak-bench.log").string();
        ::setenv("MOTRAK_LOG_FILE", log.c_str(), 1);
        if (!sim::Fixture::LoadText(kFixture, fixture, nullptr))
            return false;
        cms = std::make_unique<sim::video::VideoCmsService>(fixture);
        if (!cms->Start(0))
            return false;
        Vehicle_ClientInit();
        unit = Vehicle_CreateCU("200000001", "bench");
        return Vehicle_Register(unit, "127.0.0.1", cms->Port()) == 0;
    }
    ~Platform()
    {
        Vehicle_ClientFini();
        if (cms)
            cms->Stop();
    }
};

void BM_RequestRoundTrips8Callers(benchmark::State& state)
{
    Platform platform;
    if (!platform.Start()) {
        state.SkipWithError("the simulated platform did not start");
        return;
    }
    constexpr int kCallers = 8;
    constexpr int kPerCaller = 250;
    std::atomic<int> failures{0};
    std::int64_t total = 0;
    for (auto _ : state) {
        std::vector<std::thread> callers;
        for (int t = 0; t < kCallers; ++t)
            callers.emplace_back([&] {
                for (int i = 0; i < kPerCaller; ++i) {
                    int online = 0;
                    if (Vehicle_OnlineQuery(platform.unit, "100000001", &online) != 0)
                        ++failures;
                }
            });
        for (auto& c : callers)
            c.join();
        total += kCallers * kPerCaller;
    }
    state.counters["round_trips_per_s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
    state.counters["failures"] = failures.load();
}
BENCHMARK(BM_RequestRoundTrips8Callers)->Unit(benchmark::kMillisecond)->UseRealTime();

std::atomic<int> g_delivered{0};

void BM_NotificationsDelivered(benchmark::State& state)
{
    Platform platform;
    if (!platform.Start()) {
        state.SkipWithError("the simulated platform did not start");
        return;
    }
    Vehicle_SetNotifyCBF(platform.unit, [](int, const char*, int, void*) { return ++g_delivered; }, nullptr);
    // Pushed in batches of 50 per write, as a busy server's stream arrives.
    std::string batch;
    for (int i = 0; i < 50; ++i)
        batch += sim::video::VideoCmsService::Notification("notify", "get", {{"puid", "100000001"}, {"status", "1"}});
    constexpr int kBatches = 100;
    std::int64_t total = 0;
    for (auto _ : state) {
        int start = g_delivered.load();
        for (int b = 0; b < kBatches; ++b)
            platform.cms->Push(batch);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (g_delivered.load() - start < kBatches * 50 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        total += g_delivered.load() - start;
    }
    state.counters["notifications_per_s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NotificationsDelivered)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
