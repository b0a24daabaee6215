#include "sim/ServiceRegistry.h"

#include "sim/push/PushServer.h"
#include "sim/relay/VideoRelay.h"
#include "sim/http/LocationServerSim.h"
#include "sim/http/PlaceNameSim.h"
#include "sim/http/VersionSim.h"
#include "sim/http/WebCommandSim.h"
#include "sim/video/VideoCmsService.h"
#include "sim/video/VideoLbService.h"

namespace sim {

const std::vector<ServiceEntry>& Services()
{
    // One row per service: {name, default port, factory}.
    static const std::vector<ServiceEntry> services = {
        {"push", PushServer::kDefaultPort, [](const Fixture& f) { return std::make_unique<PushServer>(f); }},
        {"vtdu", 5554, [](const Fixture& f) { return std::make_unique<VideoRelay>(f); }},
        {"location", 8080, [](const Fixture& f) { return std::make_unique<LocationServerSim>(f); }},
        {"webcommand", 8001, [](const Fixture& f) { return std::make_unique<WebCommandSim>(f); }},
        {"placename", 8082, [](const Fixture& f) { return std::make_unique<PlaceNameSim>(f); }},
        {"version", 8083, [](const Fixture& f) { return std::make_unique<VersionSim>(f); }},
        {"video-lb", 5660, [](const Fixture& f) { return std::make_unique<video::VideoLbService>(f); }},
        {"video-cms", 5500, [](const Fixture& f) { return std::make_unique<video::VideoCmsService>(f); }},
    };
    return services;
}

void LinkServices(const std::vector<SimService*>& running)
{
    VideoRelay* relay = nullptr;
    for (SimService* s : running)
        if (auto* r = dynamic_cast<VideoRelay*>(s))
            relay = r;
    for (SimService* s : running)
        if (auto* cms = dynamic_cast<video::VideoCmsService*>(s))
            cms->SetRelay(relay);
}

} // namespace sim
