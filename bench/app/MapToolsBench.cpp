// The box selection of the map tools: the monitored targets inside a box, over 10 000 cached
// positions (the whole cache is tested, not only what is in view), copy of the cache included.
// Goal: under 5 ms.

#include "live/MonitorList.h"
#include "live/PositionCache.h"
#include "ui/model/BoxSelection.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

void BM_BoxSelection(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    PositionCache positions;
    MonitorList monitored;
    for (int i = 0; i < count; ++i) {
        Gpsinfo position;
        position.targetId = "target-" + std::to_string(100000 + i);
        position.gpsTime = "2026-05-25 10:00:00";
        position.longitude = 110 + (i % 100) * 0.1;
        position.latitude = 25 + (i / 100 % 100) * 0.1;
        position.placeName = "a place name of some length";
        positions.Update(&position);
        if (i % 4 != 0) // three of four are monitored
            monitored.Add(position.targetId);
    }
    // A quarter of the area in each direction: about one target in sixteen.
    const std::vector<GeoPoint> box = {{112, 27}, {112, 29.5}, {114.5, 29.5}, {114.5, 27}};
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<std::string> inside = MonitoredTargetsInArea(positions, monitored, box);
        found = inside.size();
        benchmark::DoNotOptimize(inside.data());
    }
    state.counters["found"] = static_cast<double>(found);
}

BENCHMARK(BM_BoxSelection)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
