#include "sim/ServiceRegistry.h"

#include "sim/push/PushServer.h"

namespace sim {

const std::vector<ServiceEntry>& Services()
{
    // One row per service: {name, default port, factory}.
    static const std::vector<ServiceEntry> services = {
        {"push", PushServer::kDefaultPort, [](const Fixture& f) { return std::make_unique<PushServer>(f); }},
    };
    return services;
}

} // namespace sim
