// The live list at 1 000, 10 000 and 50 000 monitored targets, each with a latest position: a
// whole rebuild (a group change refills every row), one refresh cycle in which every target moved
// (what the window does every 11 s with a whole fleet on the road), and "添加监控" on the root of
// the tree for the whole account (the user-interface thread's part of it).

#include "../../tests/ui/GuiTestSupport.h"

#include "live/MonitorList.h"
#include "live/PositionCache.h"
#include "ui/gps/CGpsListCtrl.h"
#include "ui/gps/CGpsPane.h"
#include "ui/model/MonitoringCommands.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

struct LiveListFixture {
    LockMap<std::string, TargetInfo> targets;
    LockMap<std::string, GroupInfo> groups;
    LockMap<std::string, TargetInfoEx> targetsEx;
    PositionCache positions;
    MonitorList monitored;
    CodeTextMap status, alarm, retType, retChannel;
    std::vector<std::string> ids;
    std::unique_ptr<CGpsPane> pane;
    int second = 0;

    explicit LiveListFixture(int rows)
    {
        GuiApp();
        groups.Add("g1", GroupInfo{"g1", "Group"}, true);
        status.Add(1, CodeText{1, "ACC"}, true);
        retType.Add(0, CodeText{0, "T"}, true);
        for (int i = 0; i < rows; ++i) {
            TargetInfo target;
            target.id = "target-" + std::to_string(100000 + i);
            target.name = "V" + std::to_string(i);
            target.groupId = "g1";
            targets.Add(target.id, target, true);
            monitored.Add(target.id);
            ids.push_back(target.id);
        }
        MoveAll();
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
        pane->show();
    }

    // Every target reports a new position: a second later, a little further, another speed.
    void MoveAll()
    {
        ++second;
        char time[32];
        std::snprintf(time, sizeof time, "2026-12-26 08:%02d:%02d", (second / 60) % 60, second % 60);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            Gpsinfo position;
            position.targetId = ids[i];
            position.longitude = 120 + static_cast<double>(i) * 0.001 + second * 0.0001;
            position.latitude = 30 + static_cast<double>(i) * 0.001;
            position.speed = static_cast<double>((static_cast<int>(i) + second) % 90);
            position.direction = static_cast<int>(i) % 360;
            position.statusBytes = {1, 2};
            position.gpsTime = time;
            position.receiveTime = time;
            positions.Update(&position);
        }
    }
};

void BM_RebuildRows(benchmark::State& state)
{
    LiveListFixture fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fixture.pane->OnGroupChanged();
        benchmark::DoNotOptimize(fixture.pane->List()->ItemCount());
    }
    if (fixture.pane->List()->ItemCount() != state.range(0))
        state.SkipWithError("the list does not hold every row");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RebuildRows)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The refresh cycle as it reaches the window: every row's target queued, then the pane drains
// its queue in one go. Each iteration all targets moved first (not timed), so every row changes.
void BM_RefreshEveryRowMoved(benchmark::State& state)
{
    LiveListFixture fixture(static_cast<int>(state.range(0)));
    fixture.pane->OnGroupChanged();
    for (auto _ : state) {
        state.PauseTiming();
        fixture.MoveAll();
        state.ResumeTiming();
        for (const std::string& id : fixture.ids)
            fixture.pane->PushTarget(id);
        fixture.pane->OnRefresh();
        // The rows go in slices, one per turn of the event loop, with the repaint between.
        do
            ProcessPending();
        while (fixture.pane->RowsPending());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RefreshEveryRowMoved)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// "添加监控" on the root item with the account's every target under it, the list empty before;
// the requests go to a link that only counts them.
void BM_MonitorWholeAccount(benchmark::State& state)
{
    LiveListFixture fixture(static_cast<int>(state.range(0)));
    std::size_t requests = 0;
    MonitorLink link;
    link.subscribe = [&](const std::string&, const std::string&) { return ++requests > 0; };
    link.queryPosition = [&](const std::string&, const std::string&) { return ++requests > 0; };
    link.subscribeAndQuery = [&](const std::vector<std::string>& ids) { requests += 2 * ids.size(); };
    MonitoringViews views;
    views.selectedTreeItem = [](MonitorTreeItem& item) {
        item = MonitorTreeItem{"", 0};
        return true;
    };
    views.itemsUnderSelected = [&] {
        std::vector<MonitorTreeItem> items;
        for (const std::string& id : fixture.ids)
            items.push_back(MonitorTreeItem{id, 2});
        return items;
    };
    CGpsPane* pane = fixture.pane.get();
    views.updateRow = [pane](const std::string& id) { pane->UpdateRow(id); };
    views.updateRows = [pane](const std::vector<std::string>& ids) { pane->QueueRows(ids); };
    views.updateCountLabel = [pane] { pane->UpdateCountLabel(); };
    MonitoringData data{fixture.positions, fixture.monitored, {}, {}, {}};
    MonitoringCommands commands(link, data, views);
    for (auto _ : state) {
        state.PauseTiming();
        fixture.monitored.Clear();
        fixture.pane->OnGroupChanged(); // empties the list
        ProcessPending();
        state.ResumeTiming();
        commands.OnMonitor();
        do
            ProcessPending();
        while (fixture.pane->RowsPending());
    }
    if (fixture.pane->List()->ItemCount() != state.range(0))
        state.SkipWithError("the list does not hold every row");
    state.counters["requests"] = static_cast<double>(requests) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MonitorWholeAccount)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// "取消监控" on the root item with every row of the account in the list.
void BM_UnmonitorWholeAccount(benchmark::State& state)
{
    LiveListFixture fixture(static_cast<int>(state.range(0)));
    MonitorLink link;
    link.unsubscribe = [](const std::string&, const std::string&) { return true; };
    MonitoringViews views;
    views.selectedTreeItem = [](MonitorTreeItem& item) {
        item = MonitorTreeItem{"", 0};
        return true;
    };
    views.itemsUnderSelected = [&] {
        std::vector<MonitorTreeItem> items;
        for (const std::string& id : fixture.ids)
            items.push_back(MonitorTreeItem{id, 2});
        return items;
    };
    CGpsPane* pane = fixture.pane.get();
    views.removeRow = [pane](const std::string& id) { pane->RemoveRow(id); };
    views.removeRows = [pane](const std::vector<std::string>& ids) { pane->RemoveRows(ids); };
    views.updateCountLabel = [pane] { pane->UpdateCountLabel(); };
    MonitoringData data{fixture.positions, fixture.monitored, {}, {}, {}};
    MonitoringCommands commands(link, data, views);
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& id : fixture.ids)
            fixture.monitored.Add(id);
        fixture.pane->OnGroupChanged(); // every row back
        ProcessPending();
        state.ResumeTiming();
        commands.OnUnmonitorTree();
        ProcessPending();
    }
    if (fixture.pane->List()->ItemCount() != 0)
        state.SkipWithError("rows are left");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UnmonitorWholeAccount)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
