#include "sim/ServiceRegistry.h"

#include "sim/video/VideoCmsService.h"
#include "sim/video/VideoLbService.h"

namespace sim {

const std::vector<ServiceEntry>& Services()
{
    // One row per service: {name, default port, factory}.
    static const std::vector<ServiceEntry> services = {
        {"video-lb", 5660, [](const Fixture& f) { return std::make_unique<video::VideoLbService>(f); }},
        {"video-cms", 5500, [](const Fixture& f) { return std::make_unique<video::VideoCmsService>(f); }},
    };
    return services;
}

} // namespace sim
