#include "sim/ServiceRegistry.h"

namespace sim {

const std::vector<ServiceEntry>& Services()
{
    // One row per service: {name, default port, factory}.
    static const std::vector<ServiceEntry> services = {
    };
    return services;
}

} // namespace sim
