#include "sim/ServiceRegistry.h"

#include "sim/push/PushServer.h"
#include "sim/relay/VideoRelay.h"

namespace sim {

const std::vector<ServiceEntry>& Services()
{
    // One row per service: {name, default port, factory}.
    static const std::vector<ServiceEntry> services = {
        {"push", PushServer::kDefaultPort, [](const Fixture& f) { return std::make_unique<PushServer>(f); }},
        {"vtdu", 5554, [](const Fixture& f) { return std::make_unique<VideoRelay>(f); }},
    };
    return services;
}

} // namespace sim
