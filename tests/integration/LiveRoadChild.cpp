// The live road as the program runs it, in a process of its own, for the test that kills it:
// logs in against the simulators, monitors one target, stores its alarms in Record.db under
// CORVANE_HOME, and runs until it is killed.
//
//   live_road_child PUSH_PORT LOCATION_URL WEB_COMMAND_URL PLACE_NAME_URL TARGET_ID
//
// Prints "ready" once the push link is started.

#include "live/CDataManager.h"
#include "net/ServerProfile.h"
#include "rules/StopAlarmCheck.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: live_road_child PUSH_PORT LOCATION_URL WEB_URL PLACE_URL TARGET\n");
        return 2;
    }
    using namespace std::chrono_literals;
    ServerProfile::SetDefaultWebCommandBase(argv[3]);
    CDataManager::Timing timing;
    timing.pushTick = 25ms;
    timing.subscribePace = 5ms;
    timing.alarmIdleWait = 5ms;
    // Not deleted: the process ends by SIGKILL, as a crash ends it.
    auto* manager = new CDataManager(timing);
    manager->Profile().SetServerList(argv[2]);
    manager->Profile().SetText(kPlaceNameUrl, argv[4]);
    manager->Profile().SetTimeout(120s);
    if (!manager->Login("demo", "demo123") || !manager->DownloadAll() || !manager->DownloadDefinitions() ||
        !manager->PurgeOldAlarms()) {
        std::fprintf(stderr, "login failed\n");
        return 1;
    }
    static StopAlarmCheck stopCheck;
    manager->SetStopAlarmCheck(&stopCheck);
    manager->Live().monitored.Add(argv[5]);
    if (!manager->Alarms().Start() ||
        !manager->Start("127.0.0.1", static_cast<std::uint16_t>(std::atoi(argv[1])), "demo", "demo123")) {
        std::fprintf(stderr, "start failed\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        ::pause();
}
