// The real program at fleet scale, as an operator runs it: the simulated servers in a process
// beside it (bench_e2e_sims) with 1 000, 10 000 or 50 000 vehicles each reporting once a second,
// the program logged in through its login window with the browser map page in its map tab (under
// Xvfb when there is no display), "添加监控" on the root of the target tree, then:
// - positions handled per second (pushed by the server: its writes block while the program lags);
// - the user-interface thread's longest tick gap and 99th-percentile gap of a 50 ms timer on it,
//   over three refresh cycles with every vehicle on the road (goals at 10 000: no gap over 100 ms,
//   99th percentile under 60 ms; at 50 000: no gap over 500 ms);
// - CPU (cores busy) and resident memory of the program, and with its browser processes;
// - after the push server restarts: the time until the link is logged in again and until every
//   vehicle has reported again (goal at 10 000: re-subscribed within 30 s of the login).
// Run it from the release build: build/release/bin/bench_app_end_to_end (about two minutes a size).

#include "../../tests/startup/ProgramHarness.h"
#include "BrowserBench.h"

#include "live/CDataManager.h"
#include "startup/CCorvaneApp.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ResourceIds.h"
#include "ui/gps/CGpsListCtrl.h"
#include "ui/gps/CGpsPane.h"
#include "ui/map/CTabMapView.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"
#include "util/TimeHelpers.h"

#include "IMapCtrl.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <map>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// --- The servers' process ---

class SimsProcess {
public:
    bool Start(int targets)
    {
        int in[2];
        int out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0)
            return false;
        const std::string count = std::to_string(targets);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            ::execl(E2E_SIMS, E2E_SIMS, "--fixture", CORVANE_DEMO_FIXTURE, "--targets", count.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        if (pid_ < 0)
            return false;
        to_ = ::fdopen(in[1], "w");
        from_ = ::fdopen(out[0], "r");
        const std::string line = ReadLine();
        std::istringstream ports(line);
        std::string word;
        ports >> word >> push >> location >> web >> place >> version;
        return word == "ports" && push != 0;
    }
    ~SimsProcess()
    {
        if (to_) {
            Ask("quit");
            std::fclose(to_);
        }
        if (from_)
            std::fclose(from_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    std::string Ask(const char* command)
    {
        std::fprintf(to_, "%s\n", command);
        std::fflush(to_);
        return ReadLine();
    }
    std::uint64_t Pushed() { return std::strtoull(Ask("pushed").c_str(), nullptr, 10); }
    pid_t Pid() const { return pid_; }

    unsigned push = 0, location = 0, web = 0, place = 0, version = 0;

private:
    std::string ReadLine()
    {
        char line[256] = {};
        if (!from_ || !std::fgets(line, sizeof line, from_))
            return {};
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        return text;
    }

    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

// --- Processes: CPU and memory of the program and of the browser processes it started ---

struct ProcessUse {
    double cpuSeconds = 0;
    double rssMb = 0;
};

bool ReadProcess(pid_t pid, ProcessUse& use, pid_t* parent)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return false;
    // The command name may hold blanks: the fields after it follow the last ')'.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::vector<std::string> f;
    for (std::string v; fields >> v;)
        f.push_back(v);
    if (f.size() < 22)
        return false;
    if (parent)
        *parent = static_cast<pid_t>(std::stol(f[1]));
    const double tick = static_cast<double>(::sysconf(_SC_CLK_TCK));
    use.cpuSeconds = (std::stod(f[11]) + std::stod(f[12])) / tick;
    use.rssMb = std::stod(f[21]) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
    return true;
}

// This process, and this process with every descendant but `except` (the servers).
void ReadUse(pid_t except, ProcessUse& own, ProcessUse& withBrowser)
{
    std::map<pid_t, std::pair<pid_t, ProcessUse>> all;
    if (DIR* proc = ::opendir("/proc")) {
        while (dirent* entry = ::readdir(proc)) {
            const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
            ProcessUse use;
            pid_t parent = 0;
            if (pid > 0 && ReadProcess(pid, use, &parent))
                all[pid] = {parent, use};
        }
        ::closedir(proc);
    }
    const pid_t self = ::getpid();
    own = all.count(self) ? all[self].second : ProcessUse{};
    withBrowser = ProcessUse{};
    for (const auto& [pid, entry] : all) {
        bool mine = false;
        for (pid_t walk = pid; walk > 1 && all.count(walk); walk = all[walk].first) {
            if (walk == except)
                break;
            if (walk == self) {
                mine = true;
                break;
            }
        }
        if (mine) {
            withBrowser.cpuSeconds += entry.second.cpuSeconds;
            withBrowser.rssMb += entry.second.rssMb;
        }
    }
}

// --- The user-interface thread's ticks ---

class TickGaps {
public:
    TickGaps()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const auto now = Clock::now();
            if (started_)
                gaps_.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
            last_ = now;
            started_ = true;
        });
        timer_.start();
    }
    void Reset()
    {
        gaps_.clear();
        started_ = false;
    }
    double Longest() const { return gaps_.empty() ? 0 : *std::max_element(gaps_.begin(), gaps_.end()); }
    double Percentile(double p) const
    {
        if (gaps_.empty())
            return 0;
        std::vector<double> sorted = gaps_;
        std::sort(sorted.begin(), sorted.end());
        const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
        return sorted[at];
    }
    std::size_t Count() const { return gaps_.size(); }

private:
    QTimer timer_;
    std::vector<double> gaps_;
    Clock::time_point last_;
    bool started_ = false;
};

// Lets the program's event loop run (not a busy wait: the loop sleeps until there is work).
void RunFor(double ms)
{
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(ms), &loop, &QEventLoop::quit);
    loop.exec();
}

bool RunUntil(const std::function<bool()>& done, double timeoutMs)
{
    const auto start = Clock::now();
    while (!done()) {
        if (MsSince(start) > timeoutMs)
            return false;
        RunFor(100);
    }
    return true;
}

void WriteProgramFolder(const std::string& home, const SimsProcess& sims)
{
    std::filesystem::create_directories(home + "Config");
    std::ofstream(home + "Config/Config.xml")
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Config>\n<Server>\n<Host>" << LocalUrl(sims.location)
        << "</Host>\n<MapDescrUrl>" << LocalUrl(sims.place, "/geo") << "</MapDescrUrl>\n<UpdateUrl></UpdateUrl>\n"
        << "</Server>\n<Normal>\n<DownLastGps>0</DownLastGps>\n<LoginVideo>0</LoginVideo>\n</Normal>\n"
        << "<Alarm>\n<PopWnd>0</PopWnd>\n</Alarm>\n</Config>\n";
    browserbench::WriteMapFiles(home);
}

// Counts the vehicles whose cached position was handled at or after `since` (local time text),
// off the user-interface thread, until all `total` have.
class ReportWatcher {
public:
    ReportWatcher(const PositionCache& positions, std::string since, std::size_t total)
        : thread_([this, &positions, since = std::move(since), total] {
              while (!stop_.load()) {
                  std::vector<Gpsinfo> all;
                  positions.GetAll(all);
                  std::size_t reported = 0;
                  for (const Gpsinfo& p : all)
                      reported += p.clientTime >= since ? 1 : 0;
                  reported_.store(reported);
                  if (reported >= total) {
                      allAt_.store(Clock::now().time_since_epoch().count());
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(250));
              }
          })
    {
    }
    ~ReportWatcher()
    {
        stop_.store(true);
        thread_.join();
    }
    bool AllReported() const { return allAt_.load() != 0; }
    Clock::time_point AllAt() const { return Clock::time_point(Clock::duration(allAt_.load())); }
    std::size_t Reported() const { return reported_.load(); }

private:
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> reported_{0};
    std::atomic<Clock::rep> allAt_{0};
    std::thread thread_;
};

std::string LocalTimeText(std::time_t when)
{
    std::tm local{};
    ::localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

void BM_ProgramWithFleet(benchmark::State& state)
{
    const int fleet = static_cast<int>(state.range(0));
    constexpr double kSteadyMs = 33000; // three refresh cycles
    SetMessageBoxHook([](const QString&, const QString&, int) { return IDYES; });
    for (auto _ : state) {
        SimsProcess sims;
        if (!sims.Start(fleet)) {
            state.SkipWithError("the servers did not start");
            break;
        }
        ProgramFolder home;
        WriteProgramFolder(home.Path(), sims);
        ServerProfile::SetDefaultWebCommandBase(LocalUrl(sims.web));
        ProgramBackend::Options options;
        options.pushPort = static_cast<std::uint16_t>(sims.push);
        ProgramBackend backend(options);
        NullVideoLibrary video;
        NullHistoryStore history;
        CCorvaneApp::Options appOptions;
        appOptions.runLogin = [](CCorvaneApp& app) {
            return ProgramHarness::LogInThroughDialog(app, QStringLiteral("demo"), {QStringLiteral("demo123")});
        };
        CCorvaneApp app(backend, video, history, appOptions);
        TickGaps ticks;

        // Start-up to a usable map.
        const auto startAt = Clock::now();
        if (!app.InitInstance() || !RunUntil([&] { return app.MainFrame() && app.MainFrame()->isVisible(); }, 60000) ||
            !RunUntil([&] { return browserbench::MapIsUsable(*app.MainFrame()); }, 60000)) {
            state.SkipWithError("the main window with its map did not come up");
            break;
        }
        const double startupMs = MsSince(startAt);
        CMainFrame& frame = *app.MainFrame();
        frame.resize(1600, 1000);
        CDataManager& data = *backend.DataManager();
        if (!RunUntil([&] { return data.Live().pushLink.IsLoggedIn(); }, 60000)) {
            state.SkipWithError("the push link did not log in");
            break;
        }

        // "添加监控" on the root: the whole account.
        auto* targetPane = frame.PaneContent<CTargetPane>(res::ID_TARGET_PANE);
        if (!targetPane || !targetPane->Tree()) {
            state.SkipWithError("no target tree");
            break;
        }
        targetPane->Tree()->SelectItem(targetPane->Tree()->RootItem());
        const auto monitorAt = Clock::now();
        frame.RunCommand(res::ID_TREE_MONITOR);
        const double monitorMs = MsSince(monitorAt);
        const auto everyone = static_cast<std::size_t>(fleet);
        const bool allLocated = RunUntil([&] { return data.Live().positions.Size() >= everyone; }, 180000);
        const double allLocatedS = MsSince(monitorAt) / 1000.0;
        RunFor(12000); // a refresh cycle puts every vehicle in the list and on the map

        // Three refresh cycles with the whole fleet on the road.
        ticks.Reset();
        ProcessUse ownBefore, allBefore, ownAfter, allAfter;
        ReadUse(sims.Pid(), ownBefore, allBefore);
        const std::uint64_t pushedBefore = sims.Pushed();
        const auto steadyAt = Clock::now();
        RunFor(kSteadyMs);
        const double steadyS = MsSince(steadyAt) / 1000.0;
        const std::uint64_t pushed = sims.Pushed() - pushedBefore;
        ReadUse(sims.Pid(), ownAfter, allAfter);
        const double longest = ticks.Longest();
        const double p99 = ticks.Percentile(0.99);
        const double p50 = ticks.Percentile(0.50);
        const std::size_t steadyTicks = ticks.Count();
        auto* gps = frame.PaneContent<CGpsPane>(res::ID_GPS_PANE);
        const int rows = gps ? gps->List()->ItemCount() : 0;
        // What the operator sees with the whole fleet on the road, in the build folder.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(QStringLiteral(E2E_SHOTS_DIR "/e2e-%1-vehicles.png").arg(fleet));

        // The push server restarts: the link notices, logs in again at its next tick and
        // re-subscribes every monitored vehicle.
        ticks.Reset();
        const auto restartAt = Clock::now();
        const std::time_t restartWall = std::time(nullptr);
        if (sims.Ask("restart") != "restarted") {
            state.SkipWithError("the push server did not restart");
            break;
        }
        // Positions handled from two seconds on come from the new connection.
        ReportWatcher watcher(data.Live().positions, LocalTimeText(restartWall + 2), everyone);
        bool loggedOut = false;
        double reloginS = -1;
        RunUntil(
            [&] {
                const bool in = data.Live().pushLink.IsLoggedIn();
                loggedOut = loggedOut || !in;
                if (loggedOut && in && reloginS < 0)
                    reloginS = MsSince(restartAt) / 1000.0;
                return watcher.AllReported();
            },
            180000);
        const double everyoneAgainS =
            watcher.AllReported() ? std::chrono::duration<double>(watcher.AllAt() - restartAt).count() : -1;
        const double restartLongest = ticks.Longest();

        state.SetIterationTime(steadyS);
        state.counters["vehicles"] = fleet;
        state.counters["startup_to_usable_map_ms"] = startupMs;
        state.counters["monitor_root_ui_ms"] = monitorMs;
        state.counters["all_located_s"] = allLocated ? allLocatedS : -1;
        state.counters["list_rows"] = rows;
        state.counters["positions_per_s"] = static_cast<double>(pushed) / steadyS;
        state.counters["ui_longest_gap_ms"] = longest;
        state.counters["ui_p99_gap_ms"] = p99;
        state.counters["ui_p50_gap_ms"] = p50;
        state.counters["cpu_cores"] = (ownAfter.cpuSeconds - ownBefore.cpuSeconds) / steadyS;
        state.counters["cpu_cores_with_browser"] = (allAfter.cpuSeconds - allBefore.cpuSeconds) / steadyS;
        state.counters["rss_mb"] = ownAfter.rssMb;
        state.counters["rss_mb_with_browser"] = allAfter.rssMb;
        state.counters["restart_relogin_s"] = reloginS;
        state.counters["restart_all_report_s"] = everyoneAgainS;
        state.counters["restart_login_to_all_s"] = reloginS >= 0 && everyoneAgainS >= 0 ? everyoneAgainS - reloginS : -1;
        state.counters["restart_ui_longest_gap_ms"] = restartLongest;
        std::printf("%d vehicles: %.0f positions/s; UI gaps longest %.0f ms, p99 %.1f ms (%zu ticks); "
                    "CPU %.2f cores (%.2f with the browser); RSS %.0f MB (%.0f MB with the browser); "
                    "start-up to a usable map %.0f ms; monitoring the root %.0f ms on the UI thread, every "
                    "vehicle located after %.1f s; after a push server restart: logged in again after %.1f s, "
                    "every vehicle reporting again after %.1f s (longest UI gap meanwhile %.0f ms)\n",
                    fleet, static_cast<double>(pushed) / steadyS, longest, p99, steadyTicks,
                    (ownAfter.cpuSeconds - ownBefore.cpuSeconds) / steadyS,
                    (allAfter.cpuSeconds - allBefore.cpuSeconds) / steadyS, ownAfter.rssMb, allAfter.rssMb, startupMs,
                    monitorMs, allLocatedS, reloginS, everyoneAgainS, restartLongest);
        std::fflush(stdout);
        frame.close();
        app.ExitInstance();
    }
    SetMessageBoxHook(nullptr);
}
BENCHMARK(BM_ProgramWithFleet)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    return browserbench::Main(argc, argv);
}
