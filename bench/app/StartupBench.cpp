// Start-up of the program to a usable map against the simulators' demo fixture: the settings,
// the login through the login window, the account's downloads and the local stores, the push
// link, the main window and its browser map page loaded and answering (under Xvfb when there is
// no display). The time to the shown main window is printed beside it. Each run starts with a
// fresh program folder.

#include "../../tests/startup/ProgramHarness.h"
#include "BrowserBench.h"

#include "startup/CCorvaneApp.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

void BM_StartupToUsableMap(benchmark::State& state)
{
    SetMessageBoxHook([](const QString&, const QString&, int) { return IDYES; });
    double totalMs = 0;
    double shownMs = 0;
    int runs = 0;
    for (auto _ : state) {
        ProgramHarness sims;
        if (!sims.started) {
            state.SkipWithError("the simulators did not start");
            break;
        }
        ProgramBackend::Options options = sims.BackendOptions();
        options.pushTick.reset();
        options.subscribePace.reset();
        options.frameTick = std::chrono::milliseconds(1000);
        options.makeMapCtrl = {}; // the browser map, as the program has it
        browserbench::WriteMapFiles(sims.home.Path());
        ProgramBackend backend(options);
        NullVideoLibrary video;
        NullHistoryStore history;
        CCorvaneApp::Options appOptions;
        appOptions.runLogin = [](CCorvaneApp& app) {
            return ProgramHarness::LogInThroughDialog(app, QStringLiteral("demo"), {QStringLiteral("demo123")});
        };
        CCorvaneApp app(backend, video, history, appOptions);

        const auto start = std::chrono::steady_clock::now();
        const bool up = app.InitInstance();
        const bool shown = up && WaitFor([&] { return app.MainFrame()->isVisible(); }, 30000);
        const auto shownAt = std::chrono::steady_clock::now();
        const bool usable = shown && WaitFor([&] { return browserbench::MapIsUsable(*app.MainFrame()); }, 30000);
        const auto end = std::chrono::steady_clock::now();
        if (!usable) {
            state.SkipWithError("the main window with a usable map did not come up");
            break;
        }
        shownMs += std::chrono::duration<double, std::milli>(shownAt - start).count();
        const double ms = std::chrono::duration<double, std::milli>(end - start).count();
        state.SetIterationTime(ms / 1000.0);
        totalMs += ms;
        ++runs;
        app.MainFrame()->close();
        app.ExitInstance();
    }
    if (runs > 0) {
        state.counters["targets"] = static_cast<double>(DemoFixture().root["targets"].size());
        state.counters["shown_window_ms"] = shownMs / runs;
        std::printf("start-up to a usable map: %.0f ms on average over %d runs (the main window shown after %.0f ms)\n",
                    totalMs / runs, runs, shownMs / runs);
    }
    SetMessageBoxHook(nullptr);
}
BENCHMARK(BM_StartupToUsableMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return browserbench::Main(argc, argv);
}
