// The servers of the end-to-end benchmark, in a process beside the program so that the program's
// CPU figures are its own: the demo fixture with its vehicles replaced by a fleet of N, every
// subscribed vehicle pushed once a second. Started by bench_app_end_to_end:
//   bench_e2e_sims --fixture demo.json --targets N
// It prints "ports PUSH LOCATION WEB PLACE VERSION" and then answers one line per command read
// from standard input: "restart" (the push server stops and starts again on its port),
// "pushed" (positions written so far), "quit". It ends when its input does.

#include "sim/Fixture.h"
#include "sim/http/LocationServerSim.h"
#include "sim/http/PlaceNameSim.h"
#include "sim/http/VersionSim.h"
#include "sim/http/WebCommandSim.h"
#include "sim/push/PushServer.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

std::string FleetId(int i)
{
    char id[40];
    std::snprintf(id, sizeof id, "%08x-5e1a-4c0d-8b7f-%012x", 0x6a000000u + static_cast<unsigned>(i), 0x100000u + i);
    return id;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The demo's vehicles, repeated with fresh ids over the demo's groups and roads. No vehicle has a
// speed limit or a video device: the figures are those of the live road, not of alarms or video.
void MakeFleet(sim::Fixture& fixture, int count)
{
    const Json::Value demo = fixture.root["targets"];
    Json::Value fleet(Json::arrayValue);
    for (int i = 0; i < count && demo.size() > 0; ++i) {
        Json::Value target = demo[static_cast<Json::ArrayIndex>(i) % demo.size()];
        const std::string id = FleetId(i);
        target["id"] = id;
        target["name"] = target["name"].asString() + "-" + std::to_string(i);
        target["customName"] = target["customName"].asString() + "-" + std::to_string(i);
        target["index"] = i + 1;
        target["videoDevice"] = "";
        target.removeMember("speedLimit");
        if (target["extra"].isArray() && target["extra"].size() > 0)
            target["extra"][0] = Upper(id);
        fleet.append(target);
    }
    fixture.root["targets"] = fleet;
    for (const char* unused : {"tracks", "ruleBindings", "video", "relay"})
        fixture.root.removeMember(unused);
}

} // namespace

int main(int argc, char** argv)
{
    std::string fixturePath;
    int targets = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--fixture")
            fixturePath = argv[i + 1];
        else if (arg == "--targets")
            targets = std::atoi(argv[i + 1]);
    }
    sim::Fixture fixture;
    std::string error;
    if (!sim::Fixture::LoadFile(fixturePath, fixture, &error)) {
        std::fprintf(stderr, "bench_e2e_sims: %s\n", error.c_str());
        return 1;
    }
    MakeFleet(fixture, targets);

    auto push = std::make_unique<sim::PushServer>(fixture);
    sim::LocationServerSim location(fixture);
    sim::WebCommandSim web(fixture);
    sim::PlaceNameSim place(fixture);
    sim::VersionSim version(fixture);
    if (!push->Start(0) || !location.Start(0) || !web.Start(0) || !place.Start(0) || !version.Start(0)) {
        std::fprintf(stderr, "bench_e2e_sims: a service cannot listen\n");
        return 1;
    }
    const std::uint16_t pushPort = push->Port();
    // Each vehicle once a second: the session's rate is spread over its subscribed targets in turn.
    push->SetPushRate(targets);
    std::printf("ports %u %u %u %u %u\n", pushPort, location.Port(), web.Port(), place.Port(), version.Port());
    std::fflush(stdout);

    std::string command;
    while (std::getline(std::cin, command)) {
        if (command == "restart") {
            push->Stop();
            const bool started = push->Start(pushPort);
            push->SetPushRate(targets);
            std::printf("%s\n", started ? "restarted" : "failed");
        } else if (command == "pushed") {
            std::printf("%llu\n", static_cast<unsigned long long>(push->PushedCount()));
        } else if (command == "quit") {
            std::printf("bye\n");
            std::fflush(stdout);
            break;
        } else {
            std::printf("unknown\n");
        }
        std::fflush(stdout);
    }
    push->Stop();
    location.Stop();
    web.Stop();
    place.Stop();
    version.Stop();
    return 0;
}
