#pragma once
// The services corvane-sim can start, by name.

#include "sim/Fixture.h"
#include "sim/SimService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sim {

struct ServiceEntry {
    std::string name;        // command-line option --NAME PORT
    std::uint16_t defaultPort;
    std::function<std::unique_ptr<SimService>(const Fixture&)> create;
};

const std::vector<ServiceEntry>& Services();

// Introduces the started services that work together: the management server negotiates media
// sessions on the video relay when both run.
void LinkServices(const std::vector<SimService*>& running);

} // namespace sim
