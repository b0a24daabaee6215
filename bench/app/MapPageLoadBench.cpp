// From opening the map page to the first live layer drawn on it, with 1 000 monitored vehicles
// in view: the map view's page load (its layers, the view restored, the live layer with its
// clustering) on the real page, until the page holds every marker.

#include "../../tests/ui/GuiTestSupport.h"

#include "live/CDataManager.h"
#include "storage/icon/IconRegistry.h"
#include "ui/map/CTabMapView.h"

#include "CWebMapCtrl.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kVehicles = 1000;

// The number of markers of the page's live layer; -1 before the page has one.
int LiveMarkers(QWebEngineView* page)
{
    int value = -2;
    page->page()->runJavaScript(
        QStringLiteral("(function(){ if (!window.nuvarMap) return -1; nuvarMap.flush();"
                       "var l = nuvarMap.layers.find(function(l){return l.id==='GPS_LAYER';});"
                       "return l ? l.graphics.size : -1; })()"),
        [&value](const QVariant& v) { value = v.toInt(); });
    while (value == -2) {
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return value;
}

void BM_PageLoadToFirstLiveLayer(benchmark::State& state)
{
    const QString programFolder =
        QFileInfo(QStringLiteral(NUVAR_MAP_PAGE)).dir().absoluteFilePath(QStringLiteral("../.."));
    setenv("CORVANE_HOME", QDir::cleanPath(programFolder).toUtf8().constData(), 1);
    CDataManager data;
    data.Map().symbolStyle.LoadDefaults();
    data.Map().config.sources.clear();
    data.Map().config.sources["0"] = MapSource{"0", "page", "\\page\\index.html"};
    data.Map().config.CurMapID = "0";
    data.Map().config.CenterX = 120;
    data.Map().config.CenterY = 30;
    data.Map().config.Level = 9;
    IconSet global;
    global.id = GlobalIconSetId();
    for (const BuiltInIcon& icon : kBuiltInIcons)
        global.icons[icon.state] = icon.icon;
    IconRegistry::GetInstance().SetGlobalIcons(global);
    for (int i = 0; i < kVehicles; ++i) {
        TargetInfo target;
        target.id = "vehicle-" + std::to_string(i);
        target.name = "car " + std::to_string(i);
        data.Account().targets.Add(target.id, target, true);
        Gpsinfo position;
        position.targetId = target.id;
        position.longitude = 119.6 + (i % 40) * 0.02;
        position.latitude = 29.7 + (i / 40) * 0.024;
        position.speed = i % 3 ? 40 : 0;
        position.satellites = 8;
        position.direction = i % 360;
        data.Live().positions.Update(&position);
        data.Live().monitored.Add(target.id);
    }

    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto view = std::make_unique<CTabMapView>(data, nullptr);
        view->resize(1024, 768);
        if (!view->Create()) {
            state.SkipWithError("the map view was not created");
            return;
        }
        view->show();
        auto* ctrl = dynamic_cast<CWebMapCtrl*>(view->GetMapCtrl());
        QWebEngineView* page = ctrl && ctrl->GetSafeHwnd() ? ctrl->GetSafeHwnd()->findChild<QWebEngineView*>() : nullptr;
        if (!page) {
            state.SkipWithError("no browser");
            return;
        }
        // Asked every 20 ms: a page asked without pause would load slower for it.
        while (LiveMarkers(page) < kVehicles) {
            if (clock.elapsed() > 30000) {
                state.SkipWithError("the live layer was not drawn");
                return;
            }
            QEventLoop pause;
            QTimer::singleShot(20, &pause, &QEventLoop::quit);
            pause.exec();
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
    IconRegistry::DeleteInstance();
}

BENCHMARK(BM_PageLoadToFirstLiveLayer)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    // The browser needs a display and, as root, no sandbox: run through the browser tests'
    // launcher unless that has been done already.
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
    return 0;
}
