#pragma once
// What the benchmarks of the program with its browser map share: the map files of a fresh program
// folder, the test for a usable map, and a main that gives the browser a display (a virtual one
// when there is none) and, as root, no sandbox.

#include "ui/CMainFrame.h"
#include "ui/map/CTabMapView.h"

#include "IMapCtrl.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace browserbench {

// Map.xml with the map page the build copies beside the program, and links to the build's map
// and sound folders (`home` ends with a '/').
inline void WriteMapFiles(const std::string& home)
{
    std::filesystem::create_directories(home + "Config");
    std::ofstream(home + "Config/Map.xml")
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Map>\n<Source>\n"
        << "<MS id=\"0\" title=\"map\" source=\"\\page\\index.html\"/>\n</Source>\n"
        << "<CenterX>116.397428</CenterX>\n<CenterY>39.909230</CenterY>\n<Level>11</Level>\n<CurMapID>0</CurMapID>\n</Map>\n";
    for (const char* shared : {"Map", "sound"}) {
        std::error_code ignored;
        std::filesystem::create_directory_symlink(std::string(CORVANE_RUNTIME_DIR) + "/" + shared, home + shared, ignored);
    }
}

// The map page has loaded and answers a question (its zoom level).
inline bool MapIsUsable(CMainFrame& frame)
{
    auto* view = qobject_cast<CTabMapView*>(frame.MapView());
    IMapCtrl* map = view ? view->GetMapCtrl() : nullptr;
    return map && map->GetZoom() >= 0;
}

inline int Main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("CORVANE_BROWSER_BENCH_LAUNCHED")) {
        setenv("CORVANE_BROWSER_BENCH_LAUNCHED", "1", 1);
        static char xvfbRun[] = "xvfb-run";
        static char autoServer[] = "-a";
        static char serverArgs[] = "-s";
        static char screen[] = "-screen 0 1600x1000x24";
        std::vector<char*> args{xvfbRun, autoServer, serverArgs, screen};
        args.reserve(args.size() + static_cast<std::size_t>(argc) + 1);
        for (int i = 0; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("xvfb-run", args.data());
        std::perror("cannot start xvfb-run");
        return 1;
    }
    if (::getuid() == 0)
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
    // Without a session bus Qt's accessibility bridge would have D-Bus start one.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    unsetenv("QT_QPA_PLATFORM");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace browserbench
