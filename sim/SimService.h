#pragma once
// One simulated server. It serves on 127.0.0.1 only, from the shared fixture, records what it
// receives for tests to read, and can be told to fail (each service has its own failure modes).

#include <cstdint>
#include <string>

namespace sim {

class SimService {
public:
    virtual ~SimService() = default;
    // The service's name as printed in "listening NAME 127.0.0.1:PORT".
    virtual std::string Name() const = 0;
    // Starts serving on 127.0.0.1:port (0 picks a free port); false when it cannot listen.
    virtual bool Start(std::uint16_t port) = 0;
    // The port actually served on, valid after a successful Start.
    virtual std::uint16_t Port() const = 0;
    // Stops serving and joins every thread of the service; never hangs on a silent peer.
    virtual void Stop() = 0;
};

} // namespace sim
