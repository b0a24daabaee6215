// One redraw of the map view's live layer (what every 11-s refresh costs the user-interface
// thread on the program's side) with 1 000 and 10 000 monitored targets, all in view: the reads
// of the monitored list and the caches, the icons of each target's state, the markers in the
// style, and each marker's JSON text as the map control hands it to the page.

#include "../../tests/ui/GuiTestSupport.h"
#include "../../tests/ui/RecordingMapCtrl.h"

#include "live/CDataManager.h"
#include "storage/icon/IconRegistry.h"
#include "ui/map/CTabMapView.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Keeps nothing of the markers but the JSON text the page would receive.
class PageTextMapCtrl : public RecordingMapCtrl {
public:
    using RecordingMapCtrl::RecordingMapCtrl;
    int SetPoint(const wchar_t*, const NuvarMarker& marker) override
    {
        marker.ToJson(text_);
        bytes += text_.size();
        ++points;
        return 1;
    }
    int ClearOnLayer(const wchar_t*) override { return 1; }

    std::size_t bytes = 0;
    std::size_t points = 0;

private:
    std::string text_;
};

void BM_RedrawGpsLayer(benchmark::State& state)
{
    GuiApp();
    const int targets = static_cast<int>(state.range(0));
    CDataManager data;
    data.Map().symbolStyle.LoadDefaults();
    IconSet global;
    global.id = GlobalIconSetId();
    for (const BuiltInIcon& icon : kBuiltInIcons)
        global.icons[icon.state] = icon.icon;
    IconRegistry::GetInstance().SetGlobalIcons(global);
    for (int i = 0; i < targets; ++i) {
        TargetInfo target;
        target.id = "target-" + std::to_string(i);
        target.name = "name " + std::to_string(i);
        target.groupId = "00010001000" + std::to_string(i % 10);
        data.Account().targets.Add(target.id, target, true);
        Gpsinfo position;
        position.targetId = target.id;
        position.longitude = 100 + (i % 100) * 0.3;
        position.latitude = 20 + (i / 100 % 100) * 0.3;
        position.speed = i % 3 ? 40 : 0;
        position.satellites = 8;
        position.direction = i % 360;
        data.Live().positions.Update(&position);
        data.Live().monitored.Add(target.id);
    }

    PageTextMapCtrl* ctrl = nullptr;
    CTabMapView::Options options;
    options.makeMapCtrl = [&ctrl](QWidget* parent) {
        ctrl = new PageTextMapCtrl(parent);
        return ctrl;
    };
    CTabMapView view(data, nullptr, options);
    if (!view.Create()) {
        state.SkipWithError("the map view was not created");
        return;
    }
    // The whole redraw, its slices included (a large layer is drawn a slice per event-loop turn).
    for (auto _ : state) {
        view.RedrawGpsLayer();
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
    }
    state.counters["markers"] = static_cast<double>(ctrl->points) / static_cast<double>(state.iterations());
    state.counters["json_bytes"] = static_cast<double>(ctrl->bytes) / static_cast<double>(state.iterations());
    IconRegistry::DeleteInstance();
}

BENCHMARK(BM_RedrawGpsLayer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
