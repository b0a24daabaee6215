// The live list with 1 000 monitored targets, each with a latest position: a whole rebuild (a
// group change refills every row) and one refresh cycle that updates every row in place.

#include "../../tests/ui/GuiTestSupport.h"

#include "live/MonitorList.h"
#include "live/PositionCache.h"
#include "ui/gps/CGpsListCtrl.h"
#include "ui/gps/CGpsPane.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kRows = 1000;

struct LiveListFixture {
    LockMap<std::string, TargetInfo> targets;
    LockMap<std::string, GroupInfo> groups;
    LockMap<std::string, TargetInfoEx> targetsEx;
    PositionCache positions;
    MonitorList monitored;
    CodeTextMap status, alarm, retType, retChannel;
    std::unique_ptr<CGpsPane> pane;

    LiveListFixture()
    {
        GuiApp();
        groups.Add("g1", GroupInfo{"g1", "Group"}, true);
        status.Add(1, CodeText{1, "ACC"}, true);
        retType.Add(0, CodeText{0, "T"}, true);
        for (int i = 0; i < kRows; ++i) {
            TargetInfo target;
            target.id = "target-" + std::to_string(100000 + i);
            target.name = "V" + std::to_string(i);
            target.groupId = "g1";
            targets.Add(target.id, target, true);
            monitored.Add(target.id);
            Gpsinfo position;
            position.targetId = target.id;
            position.longitude = 120 + i * 0.001;
            position.latitude = 30 + i * 0.001;
            position.speed = i % 90;
            position.direction = i % 360;
            position.statusBytes = {1, 2};
            position.gpsTime = "2026-12-26 08:00:00";
            position.receiveTime = "2026-12-26 08:00:01";
            positions.Update(&position);
        }
        GpsPaneSources sources;
        sources.list.targets = &targets;
        sources.list.groups = &groups;
        sources.list.targetsEx = &targetsEx;
        sources.list.positions = &positions;
        sources.list.cells.status = &status;
        sources.list.cells.alarm = &alarm;
        sources.list.cells.retType = &retType;
        sources.list.cells.retChannel = &retChannel;
        sources.monitored = &monitored;
        sources.columnsPath = (std::filesystem::temp_directory_path() / "bench-no-GpsParam.xml").string();
        pane = std::make_unique<CGpsPane>(std::move(sources), nullptr);
        pane->resize(1200, 400);
    }
};

void BM_RebuildThousandRows(benchmark::State& state)
{
    LiveListFixture fixture;
    for (auto _ : state) {
        fixture.pane->OnGroupChanged();
        benchmark::DoNotOptimize(fixture.pane->List()->ItemCount());
    }
    if (fixture.pane->List()->ItemCount() != kRows)
        state.SkipWithError("the list does not hold every row");
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RebuildThousandRows)->Unit(benchmark::kMillisecond);

void BM_RefreshThousandQueuedRows(benchmark::State& state)
{
    LiveListFixture fixture;
    fixture.pane->OnGroupChanged();
    std::vector<std::string> ids;
    fixture.monitored.GetAll(ids);
    for (auto _ : state) {
        for (const std::string& id : ids)
            fixture.pane->PushTarget(id);
        fixture.pane->OnRefresh();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RefreshThousandQueuedRows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
