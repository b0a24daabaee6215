// How fast the live layer fills: 10 000 markers through SetPoint into one clustered layer of the
// real map page, until the page has taken and clustered them all. Goal: under one second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "CWebMapCtrl.h"

namespace {

constexpr int kMarkers = 10000;

// Opened once for every run; closed before the application object goes.
std::unique_ptr<CWebMapCtrl> ctrl;

CWebMapCtrl* OpenMap()
{
    if (ctrl)
        return ctrl.get();
    ctrl = std::make_unique<CWebMapCtrl>();
    if (!ctrl->Create(nullptr))
        return nullptr;
    ctrl->MoveWindow(QRect(0, 0, 1024, 768), 1);
    bool loaded = false;
    ctrl->AddMapInitedEvent([&loaded] { loaded = true; });
    ctrl->SetMapSource(QStringLiteral(NUVAR_MAP_PAGE).toStdWString().c_str());
    QElapsedTimer waited;
    waited.start();
    while (!loaded && waited.elapsed() < 30000) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    ctrl->AddMapInitedEvent(nullptr);
    if (!loaded)
        return nullptr;
    NuvarLayer layer;
    layer.SetID("GPS_LAYER");
    ctrl->AddLayer(layer, -1);
    NuvarCluster cluster;
    cluster.SetAlpha(0.6);
    cluster.SetColor(0xFF9696);
    ctrl->EnableCluster(L"GPS_LAYER", cluster);
    ctrl->SetCenter(120.15, 30.28);
    ctrl->SetZoom(9);
    return ctrl.get();
}

std::vector<NuvarMarker> Markers()
{
    std::vector<NuvarMarker> markers(kMarkers);
    for (int i = 0; i < kMarkers; ++i) {
        NuvarMarker& m = markers[i];
        const std::string id = std::string(1, 'T').append(std::to_string(100000 + i));
        m.SetID(id.c_str());
        m.SetX(119.5 + (i % 100) * 0.013);
        m.SetY(29.8 + (i / 100) * 0.0095);
        m.GetLabel().SetText(id.c_str());
        m.SetSymbolType(SymbolImage);
        m.GetImageSymbol().SetUrl("car.png");
        m.GetImageSymbol().SetAngle(i % 360);
    }
    return markers;
}

void BM_TenThousandMarkersClustered(benchmark::State& state)
{
    CWebMapCtrl* map = OpenMap();
    if (!map) {
        state.SkipWithError("the map page did not load");
        return;
    }
    const std::vector<NuvarMarker> markers = Markers();
    for (auto _ : state) {
        map->ClearOnLayer(L"GPS_LAYER");
        for (const NuvarMarker& m : markers)
            map->SetPoint(L"GPS_LAYER", m);
        // Answered only after the page has run every call before it and clustered the markers.
        if (map->IsClusterEnabled(L"GPS_LAYER") == 0) {
            state.SkipWithError("the page did not answer");
            return;
        }
    }
    state.counters["markers/s"] = benchmark::Counter(double(kMarkers) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenThousandMarkersClustered)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The browser needs a display and, as root, no sandbox: run through the same launcher as the
    // browser tests unless that has been done already.
    if (!std::getenv("NUVAR_GUI_LAUNCHED")) {
        setenv("NUVAR_GUI_LAUNCHED", "1", 1);
        std::vector<char*> args;
        static char launcher[] = NUVAR_GUI_LAUNCHER;
        args.push_back(launcher);
        args.insert(args.end(), argv, argv + argc);
        args.push_back(nullptr);
        execv(launcher, args.data());
        std::perror("cannot start " NUVAR_GUI_LAUNCHER);
        return 1;
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ctrl.reset();
    return 0;
}
