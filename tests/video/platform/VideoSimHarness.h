#pragma once
// The video platform in the test process (load balancer, management server and video relay
// simulators) with sixty devices, the platform library's short time-outs, and the connection.

#include "motrak/MotrakTestSupport.h"
#include "sim/Fixture.h"
#include "sim/relay/VideoRelay.h"
#include "sim/video/VideoCmsService.h"
#include "sim/video/VideoLbService.h"
#include "video/VexorServer.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>

namespace video_test {

constexpr int kDevices = 60;

inline std::string DeviceId(int n)
{
    char id[16];
    std::snprintf(id, sizeof id, "1%08d", n);
    return id;
}

// Every third device is offline.
inline int FixtureState(int n) { return n % 3 == 0 ? 0 : 1; }

inline std::string FixtureText()
{
    std::string devices;
    for (int n = 1; n <= kDevices; ++n) {
        devices += std::string(devices.empty() ? "" : ",") + "{\"id\":\"" + DeviceId(n) + "\",\"name\":\"bus " +
                   std::to_string(n) + "\",\"channels\":4,\"online\":" + std::to_string(FixtureState(n)) + "}";
    }
    return R"({"video":{"accounts":[{"cuId":"200000001","password":"secret-pass","userRight":1}],"devices":[)" +
           devices + "]}}";
}

class VideoSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        logPath_ = (std::filesystem::temp_directory_path() /
                    ("video-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log"))
                       .string();
        ::setenv("MOTRAK_LOG_FILE", logPath_.c_str(), 1);
        motrak::SetTiming(motrak_test::ShortTiming());
        ASSERT_TRUE(VexorServer::Init());
        std::string error;
        ASSERT_TRUE(sim::Fixture::LoadText(FixtureText(), fixture_, &error)) << error;
        lb_ = std::make_unique<sim::video::VideoLbService>(fixture_);
        cms_ = std::make_unique<sim::video::VideoCmsService>(fixture_);
        cms_->SetHeartbeatPeriod(100);
        ASSERT_TRUE(cms_->Start(0));
        ASSERT_TRUE(lb_->Start(0));
        lb_->SetCms("127.0.0.1", cms_->Port());
        ASSERT_TRUE(relay_.Start(0));
        cms_->SetRelay(&relay_);
        VexorServer::Options options;
        options.idleWait = std::chrono::milliseconds(20);
        options.deviceClock = [this] { return now_.load(); };
        server_ = std::make_unique<VexorServer>(options);
    }
    void TearDown() override
    {
        server_.reset(); // logs out
        VexorServer::Cleanup();
        cms_->Stop();
        lb_->Stop();
        relay_.Stop();
        std::filesystem::remove(logPath_);
    }
    bool Login(const char* user = "200000001", const char* password = "secret-pass")
    {
        return server_->Login("127.0.0.1", lb_->Port(), user, password);
    }
    std::size_t Count(const std::string& name) const { return cms_->Received().OfKind(name).size(); }
    std::string LastRequest(const std::string& name) const
    {
        auto all = cms_->Received().OfKind(name);
        if (all.empty())
            return {};
        return std::regex_replace(all.back().raw, std::regex("<seq>[0-9]+</seq>"), "<seq>N</seq>");
    }

    std::string logPath_;
    sim::Fixture fixture_;
    std::unique_ptr<sim::video::VideoLbService> lb_;
    std::unique_ptr<sim::video::VideoCmsService> cms_;
    sim::VideoRelay relay_;
    std::unique_ptr<VexorServer> server_;
    std::atomic<std::int64_t> now_{1767225600}; // the devices' clock, seconds since 1970
};

} // namespace video_test
