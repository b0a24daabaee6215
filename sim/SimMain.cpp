// corvane-sim: serves simulators of the client's servers on 127.0.0.1 from a fixture file.
//   corvane-sim --fixture FILE [--NAME PORT]...   (PORT 0 picks a free port; "default" the usual one)
// Without any --NAME every service starts on its default port. Prints one line per service,
// "listening NAME 127.0.0.1:PORT", then serves until terminated.

#include "sim/Fixture.h"
#include "sim/ServiceRegistry.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

void Usage()
{
    std::fprintf(stderr, "usage: corvane-sim --fixture FILE [--NAME PORT]...\nservices:");
    for (const auto& s : sim::Services())
        std::fprintf(stderr, " %s(%u)", s.name.c_str(), s.defaultPort);
    std::fprintf(stderr, "\n");
}

} // namespace

int main(int argc, char** argv)
{
    std::string fixturePath;
    std::map<std::string, std::uint16_t> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0 || i + 1 >= argc) {
            Usage();
            return 2;
        }
        const std::string name = arg.substr(2);
        const std::string value = argv[++i];
        if (name == "fixture") {
            fixturePath = value;
            continue;
        }
        bool known = false;
        for (const auto& s : sim::Services())
            if (s.name == name) {
                known = true;
                wanted[name] = value == "default" ? s.defaultPort : static_cast<std::uint16_t>(std::atoi(value.c_str()));
            }
        if (!known) {
            Usage();
            return 2;
        }
    }
    if (fixturePath.empty()) {
        Usage();
        return 2;
    }
    sim::Fixture fixture;
    std::string error;
    if (!sim::Fixture::LoadFile(fixturePath, fixture, &error)) {
        std::fprintf(stderr, "corvane-sim: %s\n", error.c_str());
        return 1;
    }
    if (wanted.empty())
        for (const auto& s : sim::Services())
            wanted[s.name] = s.defaultPort;

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr); // every service thread inherits the mask

    std::vector<std::unique_ptr<sim::SimService>> running;
    for (const auto& s : sim::Services()) {
        auto it = wanted.find(s.name);
        if (it == wanted.end())
            continue;
        auto service = s.create(fixture);
        if (!service || !service->Start(it->second)) {
            std::fprintf(stderr, "corvane-sim: cannot start %s on port %u\n", s.name.c_str(), it->second);
            for (auto& r : running)
                r->Stop();
            return 1;
        }
        std::printf("listening %s 127.0.0.1:%u\n", service->Name().c_str(), service->Port());
        std::fflush(stdout);
        running.push_back(std::move(service));
    }

    std::vector<sim::SimService*> started;
    for (auto& r : running)
        started.push_back(r.get());
    sim::LinkServices(started);

    int received = 0;
    sigwait(&signals, &received);
    for (auto& r : running)
        r->Stop();
    return 0;
}
