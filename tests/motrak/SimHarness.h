#pragma once
// A load balancer and a management server of the video platform in the test process, a client
// unit of the library against them, and the short timing profile.

#include "MotrakTestSupport.h"
#include "sim/Fixture.h"
#include "sim/video/VideoCmsService.h"
#include "sim/video/VideoLbService.h"

#include <memory>
#include <regex>
#include <string>

namespace motrak_test {

inline const char* const kFixture = R"({
  "video": {
    "accounts": [ { "cuId": "200000001", "password": "secret-pass", "userRight": 3 } ],
    "devices": [
      { "id": "100000001", "name": "bus 1", "channels": 4, "online": 1 },
      { "id": "100000002", "name": "bus 2", "channels": 2, "online": 0 },
      { "id": "100000003", "name": "bus 3", "channels": 1, "online": 1 }
    ],
    "database": { "user": "dbu", "password": "db-secret" }
  }
})";

class MotrakSimTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        std::string error;
        ASSERT_TRUE(sim::Fixture::LoadText(kFixture, fixture_, &error)) << error;
        lb_ = std::make_unique<sim::video::VideoLbService>(fixture_);
        cms_ = std::make_unique<sim::video::VideoCmsService>(fixture_);
        cms_->SetHeartbeatPeriod(100);
        ASSERT_TRUE(cms_->Start(0));
        ASSERT_TRUE(lb_->Start(0));
        lb_->SetCms("127.0.0.1", cms_->Port());
        unit_ = Vehicle_CreateCU("200000001", "secret-pass");
        ASSERT_EQ(unit_, 0);
    }
    void TearDown() override
    {
        Vehicle_ClientFini();
        cms_->Stop();
        lb_->Stop();
        LibraryTest::TearDown();
    }
    int RegisterUnit()
    {
        return Vehicle_Register(unit_, "127.0.0.1", cms_->Port());
    }
    // The last request of that namespace as received, its seq value replaced by "N".
    std::string LastRequest(const std::string& name) const
    {
        auto all = cms_->Received().OfKind(name);
        if (all.empty())
            return {};
        return std::regex_replace(all.back().raw, std::regex("<seq>[0-9]+</seq>"), "<seq>N</seq>");
    }

    sim::Fixture fixture_;
    std::unique_ptr<sim::video::VideoLbService> lb_;
    std::unique_ptr<sim::video::VideoCmsService> cms_;
    int unit_ = -1;
};

} // namespace motrak_test
