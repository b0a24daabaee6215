#pragma once
// The four HTTP simulators started in-process on free ports, and a profile that points at them.

#include "net/LoginInfo.h"
#include "net/LoginRequest.h"
#include "net/ServerProfile.h"
#include "util/TextHelpers.h"
#include "sim/Fixture.h"
#include "sim/http/LocationServerSim.h"
#include "sim/http/PlaceNameSim.h"
#include "sim/http/VersionSim.h"
#include "sim/http/WebCommandSim.h"
#include "../support/DemoFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

class HttpSims : public ::testing::Test {
protected:
    void SetUp() override
    {
        const sim::Fixture& f = DemoFixture();
        location = std::make_unique<sim::LocationServerSim>(f);
        web = std::make_unique<sim::WebCommandSim>(f);
        place = std::make_unique<sim::PlaceNameSim>(f);
        version = std::make_unique<sim::VersionSim>(f);
        ASSERT_TRUE(location->Start(0));
        ASSERT_TRUE(web->Start(0));
        ASSERT_TRUE(place->Start(0));
        ASSERT_TRUE(version->Start(0));
        ServerProfile::SetDefaultWebCommandBase(LocalUrl(web->Port()));
        profile.SetServerList(LocalUrl(location->Port()));
        profile.SetText(kPlaceNameUrl, LocalUrl(place->Port(), "/geo/desc.ashx"));
        profile.SetText(kUpdateUrl, LocalUrl(version->Port(), "/update"));
        // Short enough that a stalled server fails a test in well under a second.
        profile.SetTimeout(std::chrono::milliseconds(500));
    }
    void TearDown() override
    {
        location->Stop();
        web->Stop();
        place->Stop();
        version->Stop();
    }

    // Logs in as the demo account; the session every later request needs.
    void LogIn()
    {
        ASSERT_EQ(RequestLogin("demo", info, profile, "demo123"), 0);
        info.userName = "demo";
        info.password = "demo123";
    }

    std::unique_ptr<sim::LocationServerSim> location;
    std::unique_ptr<sim::WebCommandSim> web;
    std::unique_ptr<sim::PlaceNameSim> place;
    std::unique_ptr<sim::VersionSim> version;
    ServerProfile profile;
    LoginInfo info;
};

// libcurl's codes that the failure paths give.
constexpr int kMalformedUrl = 3;
constexpr int kCouldNotConnect = 7;
constexpr int kHttpError = 22;
constexpr int kTimedOut = 28;

// The failure modes that end a transfer without a usable reply, and what each gives.
struct TransferFailure {
    sim::HttpFailure mode;
    int result; // 0 when the transfer completes (the reply is then bad in its own way)
};
