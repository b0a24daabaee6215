#pragma once
// What a simulated server received, in arrival order, for tests to read. Thread-safe.

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

struct Received {
    std::chrono::steady_clock::time_point at;
    std::string kind; // service-defined: an HTTP target, a frame's command, a namespace
    std::string raw;  // the exact bytes received
};

class Recorder {
public:
    void Add(std::string kind, std::string raw);
    std::vector<Received> All() const;
    std::vector<Received> OfKind(const std::string& kind) const;
    std::size_t Count() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Received> items_;
};

} // namespace sim
