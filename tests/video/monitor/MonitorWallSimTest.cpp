// The wall with the platform's real devices over the simulated management server and relay: a
// wall of stalled streams is restarted without the window waiting for the platform, and the
// pictures of the relay's clip reach every pane.

#include "WallTestSupport.h"

#include "../platform/VideoSimHarness.h"
#include "monitor/CMonitorGroupImpl.h"
#include "monitor/CMonitorImpl.h"
#include "monitor/CScreen.h"
#include "platform/PlayStarts.h"
#include "support/ReadFile.h"
#include "video/CMonitorGroup.h"
#include "video/VexorDevice.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace video_test;
using wall_test::App;
using wall_test::WaitFor;

namespace {

class MonitorWallSimTest : public VideoSimTest {
protected:
    void SetUp() override
    {
        App();
        VideoSimTest::SetUp();
        clip_ = ReadFile(RELAY_CLIP);
        ASSERT_FALSE(clip_.empty());
        ASSERT_TRUE(Login());
        host_.resize(1000, 700);
        ASSERT_EQ(wall_.Create(&host_, QRect(0, 0, 1000, 700)), 1);
        host_.show();
    }
    void TearDown() override
    {
        for (int slot = 0; slot < kWallPaneCount; ++slot)
            wall_.GetMonitor(slot)->Stop();
        VideoSimTest::TearDown(); // the logout waits for every start and goodbye still out
    }
    sim::RelaySessionSpec Live(int repeat, int chunkDelayMs) const
    {
        sim::RelaySessionSpec spec;
        spec.kind = sim::RelayKind::LiveStream;
        spec.leadIn.assign(40, '\x11');
        spec.content = clip_;
        spec.chunkSize = 1316;
        spec.repeat = repeat;
        spec.chunkDelayMs = chunkDelayMs;
        return spec;
    }
    std::shared_ptr<VexorDevice> Device(int n)
    {
        return std::dynamic_pointer_cast<VexorDevice>(server_->CreateDevice("owner", "bus", DeviceId(n).c_str(), 1, 1, 1));
    }
    // Whether the event loop runs a call queued now within a short while.
    static bool Responsive()
    {
        bool ran = false;
        QTimer::singleShot(0, [&ran] { ran = true; });
        return WaitFor([&] { return ran; }, 500);
    }

    std::string clip_;
    QApplication& app_ = App(); // before any widget
    QWidget host_;
    CMonitorGroup wall_;
};

} // namespace

TEST_F(MonitorWallSimTest, ThirtySixStalledPanesAreRestartedWithoutTheWindowWaitingForThePlatform)
{
    // Every pane plays a stream that delivers its clip once and then falls silent.
    cms_->Media().SetSessionSpec(2, Live(1, 0));
    wall_.Rank(RANK_36);
    std::vector<std::shared_ptr<VexorDevice>> devices;
    for (int slot = 0; slot < kWallPaneCount; ++slot) {
        devices.push_back(Device(slot + 1));
        ASSERT_TRUE(wall_.GetMonitor(slot)->Play(devices.back()));
    }
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const auto& d : devices) {
                if (d->TotalBytes() < 40 + clip_.size())
                    return false;
            }
            return true;
        },
        20000));
    ASSERT_TRUE(WaitFor([] { return PlayStarts::InFlight() == 0; }, 5000));

    // Now the platform answers nothing: neither the goodbyes nor the new invitations.
    sim::video::VideoCmsService::Delivery silent;
    silent.drop = true;
    cms_->SetDelivery(silent);
    const std::size_t invites = cms_->Received().OfKind("invite").size();
    now_ += 30;
    for (const auto& d : devices)
        ASSERT_TRUE(d->IsTimeout());
    wall_.Impl()->OnStallTimer();
    // The tick is back while all 36 goodbyes and all 36 new starts still wait for the platform.
    EXPECT_EQ(PlayStarts::InFlight(), 2 * kWallPaneCount);
    EXPECT_TRUE(Responsive());
    for (int slot = 0; slot < kWallPaneCount; ++slot)
        EXPECT_EQ(wall_.GetMonitor(slot)->GetDevice(), devices[static_cast<std::size_t>(slot)]) << slot;
    EXPECT_TRUE(WaitFor([&] { return cms_->Received().OfKind("invite").size() == invites + kWallPaneCount; }, 10000))
        << "every pane asked for its stream again";
    EXPECT_FALSE(devices.front()->IsTimeout()) << "the restart counts from now";

    // The next tick, with every restart still hanging: nothing is stalled yet, nothing waits.
    wall_.Impl()->OnStallTimer();
    EXPECT_TRUE(Responsive());
}

TEST_F(MonitorWallSimTest, TheRelaysPicturesReachEveryPaneOfASixteenPaneWall)
{
    cms_->Media().SetSessionSpec(2, Live(50, 20));
    wall_.Rank(RANK_16);
    for (int slot = 0; slot < 16; ++slot)
        ASSERT_TRUE(wall_.GetMonitor(slot)->Play(Device(slot + 1)));
    EXPECT_TRUE(WaitFor(
        [&] {
            for (int slot = 0; slot < 16; ++slot) {
                if (wall_.GetMonitor(slot)->Impl()->Screen()->Painted() < 2)
                    return false;
            }
            return true;
        },
        30000));
    // A picture, not the grey of the buffering surface.
    const QImage picture = wall_.GetMonitor(15)->Impl()->Screen()->grab().toImage();
    EXPECT_NE(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(50, 50, 50));
    ASSERT_TRUE(wall_.GetMonitor(15)->Impl()->Screen()->Current());
    EXPECT_EQ(wall_.GetMonitor(15)->Impl()->Screen()->Current()->width,
              wall_.GetMonitor(15)->Impl()->Screen()->width())
        << "scaled to the pane's picture";
}
