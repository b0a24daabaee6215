#pragma once
// The demo fixture that the simulators serve, loaded once per test program, and the address of a
// simulator on this machine.

#include "sim/Fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

inline const sim::Fixture& DemoFixture()
{
    static const sim::Fixture fixture = [] {
        sim::Fixture f;
        std::string error;
        if (!sim::Fixture::LoadFile(CORVANE_DEMO_FIXTURE, f, &error))
            ADD_FAILURE() << error;
        return f;
    }();
    return fixture;
}

inline std::string LocalUrl(std::uint16_t port, const std::string& path = "")
{
    return "http://127.0.0.1:" + std::to_string(port) + path;
}
