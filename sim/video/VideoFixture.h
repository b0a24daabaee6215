#pragma once
// The "video" section of the fixture: the platform's accounts and devices (format in sim/README.md).

#include "sim/Fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim::video {

struct VideoAccount {
    std::string cuId;
    std::string password; // in the clear; the simulator compares its MD5 digest
    int userRight = 1;
};

struct VideoDevice {
    std::string id;
    std::string name;
    int channels = 1;
    int online = 1;
};

struct VideoFixture {
    std::vector<VideoAccount> accounts;
    std::vector<VideoDevice> devices;
    std::string dbUser = "vexor";
    std::string dbPassword = "vexor-db";
    std::string cmsAddress = "127.0.0.1";
    std::uint16_t cmsPort = 5500;
    // Devices whose online state turns over every flapSeconds, each turn pushed as a
    // notification (a demo's camera that comes and goes); 0: none turns.
    std::vector<std::string> flapDevices;
    int flapSeconds = 0;

    static VideoFixture From(const Fixture& fixture);
    const VideoAccount* FindAccount(const std::string& cuId) const;
    const VideoDevice* FindDevice(const std::string& id) const;
};

} // namespace sim::video
