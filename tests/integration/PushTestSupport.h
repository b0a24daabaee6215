#pragma once
// Shared pieces of the push-link tests: a small fixture, a short tick and waiting helpers.

#include "sim/Fixture.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace pushtest {

// One tick of the client's timer: the 21-tick keep-alive is about half a second, the 60-tick
// silence limit 1.5 s.
constexpr std::chrono::milliseconds kTick(25);

inline const std::string kTargetA = "6f1c2a9e-0d3b-4c55-9a7e-1b2c3d4e5f60";
inline const std::string kTargetB = "0a0b0c0d-1111-2222-3333-444455556666";
inline const std::string kUnknownTarget = "99999999-9999-4999-8999-999999999999";

inline sim::Fixture SmallFixture()
{
    sim::Fixture fixture;
    std::string error;
    sim::Fixture::LoadText(R"({
        "accounts": [ { "user": "demo", "password": "secret" }, { "user": "调度员", "password": "密码" } ],
        "targets": [ { "id": "6f1c2a9e-0d3b-4c55-9a7e-1b2c3d4e5f60" }, { "id": "0A0B0C0D-1111-2222-3333-444455556666" } ],
        "roads": [ { "points": [ [116.30, 39.90], [116.32, 39.91], [116.35, 39.95] ], "speed": 60 } ]
    })", fixture, &error);
    return fixture;
}

// Polls `done` until it holds or `timeout` passes; the result of the last poll.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace pushtest
