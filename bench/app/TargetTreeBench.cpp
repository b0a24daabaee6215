// Building the target tree as the target pane does (groups, targets with their camera channels,
// both sorts, the root expanded), for the demo account's size and for 1 000, 10 000 and 50 000 targets.

#include "../../tests/ui/GuiTestSupport.h"

#include "util/TextHelpers.h"
#include "ui/tree/CTargetTree.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Groups three levels deep (about one per twelve targets, as in the demo account), targets spread
// over the groups, two cameras each.
struct Account {
    LockMap<std::string, GroupInfo> groups;
    LockMap<std::string, TargetInfo> targets;
    CodeTextMap cameras;

    explicit Account(int targetCount)
    {
        // Blocks of seven: a top-level group, two below it, two below each of those.
        const int blocks = std::max(1, (targetCount / 12 + 6) / 7);
        std::vector<std::string> ids;
        for (int b = 0; b < blocks; ++b) {
            std::string top = std::to_string(100000000 + b);
            top = "000" + top; // 12 characters
            for (const char* suffix : {"", "01", "02", "0101", "0102", "0201", "0202"})
                ids.push_back(top + suffix);
        }
        for (std::size_t i = 0; i < ids.size(); ++i)
            groups.Add(ids[i], GroupInfo{ids[i], Utf8ToAnsi("分组") + std::to_string(i)}, true);
        for (int i = 0; i < targetCount; ++i) {
            TargetInfo target;
            char id[37];
            std::snprintf(id, sizeof id, "%08x-b6f4-5c49-a461-48fa87d1717c", 0x92cd0000u + static_cast<unsigned>(i) * 7919u);
            target.id = id;
            target.name = Utf8ToAnsi("京H") + std::to_string(98186 + i);
            target.customName = Utf8ToAnsi("京") + std::to_string(i) + Utf8ToAnsi("号车");
            target.showCustomName = i % 2 == 0;
            target.groupId = ids[static_cast<std::size_t>(i) % ids.size()];
            target.videoDevice = std::to_string(100000000 + i);
            target.channels = {1, 2};
            targets.Add(target.id, target, true);
        }
        cameras.Add(1, CodeText{1, Utf8ToAnsi("前门")}, true);
        cameras.Add(2, CodeText{2, Utf8ToAnsi("车厢")}, true);
    }
};

void BM_BuildTargetTree(benchmark::State& state)
{
    GuiApp();
    const Account account(static_cast<int>(state.range(0)));
    const TargetTreeSource source{&account.groups, &account.targets, &account.cameras};
    std::unique_ptr<CTargetTree> tree;
    for (auto _ : state) {
        tree = std::make_unique<CTargetTree>(source);
        tree->BeginBuild();
        tree->InsertRoot();
        tree->InsertGroups();
        tree->InsertTargets(true);
        tree->SortByText(tree->RootItem());
        tree->SortByKind(tree->RootItem());
        tree->EndBuild();
        tree->expandItem(tree->RootItem());
        benchmark::DoNotOptimize(tree->topLevelItemCount());
        // The pane keeps its tree for the whole session: taking it down is not part of the build.
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    state.counters["targets"] = static_cast<double>(state.range(0));
    state.counters["groups"] = static_cast<double>(account.groups.map.size());
}
BENCHMARK(BM_BuildTargetTree)->Arg(240)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
