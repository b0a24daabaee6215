#include "LockMap.h"
#include "util/Md5.h"
#include "util/TextHelpers.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

std::string ChineseUtf8(std::size_t bytes)
{
    // Mixed Chinese text with some ASCII, as place names and target names are.
    const std::string piece = "\xE4\xB8\xAD\xE5\x9B\xBD\xE6\xB1\x9F\xE8\x8B\x8F\xE7\x9C\x81 A12 ";
    std::string s;
    while (s.size() + piece.size() <= bytes)
        s += piece;
    return s;
}

void BM_Md5Password(benchmark::State& state)
{
    const std::string password = "secret-password";
    for (auto _ : state)
        benchmark::DoNotOptimize(Md5(password));
}
BENCHMARK(BM_Md5Password);

void BM_Utf8ToAnsi(benchmark::State& state)
{
    const std::string text = ChineseUtf8(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Utf8ToAnsi(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Utf8ToAnsi)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

void BM_AnsiToUtf8(benchmark::State& state)
{
    const std::string text = Utf8ToAnsi(ChineseUtf8(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(AnsiToUtf8(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_AnsiToUtf8)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// Eight readers look up while one writer keeps replacing entries.
LockMap<std::string, std::string> gMap;
std::atomic<bool> gWriterStop{false};
std::thread gWriter;

void BM_LockMapFind(benchmark::State& state)
{
    if (state.thread_index() == 0) {
        for (int i = 0; i < 10000; ++i)
            gMap.Set("target-" + std::to_string(i), "value " + std::to_string(i), true);
        gWriterStop = false;
        gWriter = std::thread([] {
            for (int i = 0; !gWriterStop.load(); ++i)
                gMap.Set("target-" + std::to_string(i % 10000), "changed " + std::to_string(i), true);
        });
    }
    std::string key = "target-" + std::to_string(state.thread_index() * 997 % 10000);
    std::string out;
    for (auto _ : state)
        benchmark::DoNotOptimize(gMap.Find(key, &out));
    if (state.thread_index() == 0) {
        gWriterStop = true;
        gWriter.join();
    }
}
BENCHMARK(BM_LockMapFind)->Threads(8)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
