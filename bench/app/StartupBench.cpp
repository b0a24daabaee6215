// Start-up of the program to its shown main window against the simulators' demo fixture: the
// settings, the login through the login window, the account's downloads and the local stores,
// the push link and the main window. Each run starts with a fresh program folder.

#include "../../tests/startup/ProgramHarness.h"

#include "startup/CCorvaneApp.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

void BM_StartupToShownMainWindow(benchmark::State& state)
{
    GuiApp();
    SetMessageBoxHook([](const QString&, const QString&, int) { return IDYES; });
    double totalMs = 0;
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
        const bool shown = up && WaitFor([&] { return app.MainFrame()->isVisible(); });
        const auto end = std::chrono::steady_clock::now();
        if (!shown) {
            state.SkipWithError("the main window did not come up");
            break;
        }
        const double ms = std::chrono::duration<double, std::milli>(end - start).count();
        state.SetIterationTime(ms / 1000.0);
        totalMs += ms;
        ++runs;
        app.MainFrame()->close();
        app.ExitInstance();
    }
    if (runs > 0) {
        state.counters["targets"] = static_cast<double>(DemoFixture().root["targets"].size());
        std::printf("start-up to a shown main window: %.0f ms on average over %d runs (goal: under 2000 ms)\n",
                    totalMs / runs, runs);
    }
    SetMessageBoxHook(nullptr);
}
BENCHMARK(BM_StartupToShownMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
