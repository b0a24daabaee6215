// A device's stream through the simulated management server and video relay with the real
// H.264 clip: decoding, the raw record file, snapshots, stalls and stops.

#include "video/JpegSize.h"
#include "VideoSimHarness.h"
#include "platform/PlayStarts.h"
#include "video/PlayerPorts.h"
#include "support/ReadFile.h"
#include "support/ZoneGuard.h"
#include "video/FrameSlot.h"
#include "video/VexorDevice.h"

#include <filesystem>

using namespace video_test;
using motrak_test::Eventually;
namespace fs = std::filesystem;

namespace {

class VexorDeviceSimTest : public VideoSimTest {
protected:
    void SetUp() override
    {
        VideoSimTest::SetUp();
        clip_ = ReadFile(RELAY_CLIP);
        ASSERT_FALSE(clip_.empty());
        dir_ = fs::path(::testing::TempDir()) / ("video_device_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        ASSERT_TRUE(Login());
    }
    void TearDown() override
    {
        VideoSimTest::TearDown();
        fs::remove_all(dir_);
    }
    sim::RelaySessionSpec Live(int repeat = 1, int chunkDelayMs = 0) const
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
    std::shared_ptr<VexorDevice> Device(const char* id = "100000001", int channel = 2)
    {
        auto device = std::dynamic_pointer_cast<VexorDevice>(server_->CreateDevice("owner", "bus", id, channel, 1, 1));
        device->m_savePath = dir_.string() + "/Video/";
        return device;
    }
    static bool HasHeader(VexorDevice& device)
    {
        std::string header;
        device.GetRecHeader(&header);
        return !header.empty();
    }

    std::string clip_;
    fs::path dir_;
};

} // namespace

TEST_F(VexorDeviceSimTest, PlaysAChannelDecodingItsPicturesAndRecordsHeaderThenDataInArrivalOrder)
{
    ZoneGuard zone("CST-8");
    cms_->Media().SetSessionSpec(2, Live(3, 1));
    auto device = Device();
    auto slot = std::make_shared<FrameSlot>();
    device->m_playWnd = slot;
    EXPECT_FALSE(device->StartLocalRecord()) << "no header yet";
    EXPECT_FALSE(fs::exists(dir_ / "Video" / "Record" / "100000001_2_20260101080000.mp4"));
    ASSERT_TRUE(device->Play());
    ASSERT_TRUE(Eventually([&] { return HasHeader(*device); }));
    std::string header;
    device->GetRecHeader(&header);
    EXPECT_EQ(header, cms_->Media().StreamHeader()) << "the platform's header, as given";
    ASSERT_TRUE(device->StartLocalRecord());
    EXPECT_TRUE(device->IsRecording());
    EXPECT_EQ(device->RecordPath(), dir_.string() + "/Video/Record/100000001_2_20260101080000.mp4");

    const std::uint64_t all = header.size() + 3 * clip_.size();
    ASSERT_TRUE(Eventually([&] { return device->TotalBytes() == all; })) << device->TotalBytes();
    const std::uint64_t fed = 3 * RELAY_FRAMES;
    ASSERT_TRUE(Eventually([&] { return device->PlayStats().framesDecoded + 4 >= fed; }))
        << device->PlayStats().framesDecoded;
    const VideoPlayStats stats = device->PlayStats();
    EXPECT_LE(stats.framesDecoded, fed);
    EXPECT_EQ(stats.width, 320);
    EXPECT_EQ(stats.height, 240);
    EXPECT_EQ(stats.bytesDropped, 0u);
    EXPECT_TRUE(Eventually([&] { return slot->Offered() == device->PlayStats().framesDecoded; }))
        << "every decoded picture is offered to the pane";

    device->Stop();
    EXPECT_FALSE(device->IsRecording()) << "a stop ends the recording";
    EXPECT_TRUE(Eventually([&] { return Count("bye") == 1u; })) << "the goodbye goes out on its own thread";
    const std::string recorded = ReadFile(device->RecordPath());
    const std::string stream = clip_ + clip_ + clip_;
    ASSERT_GT(recorded.size(), header.size());
    const std::size_t data = recorded.size() - header.size();
    EXPECT_EQ(recorded.substr(0, header.size()), header);
    EXPECT_TRUE(recorded.substr(header.size()) == stream.substr(stream.size() - data))
        << "every block from the start of the recording on, in order, nothing else";
}

TEST_F(VexorDeviceSimTest, ASnapshotIsTheLastPictureAsAJpegOfTheStreamsSize)
{
    ZoneGuard zone("CST-8");
    cms_->Media().SetSessionSpec(2, Live());
    auto device = Device();
    EXPECT_FALSE(device->Snapshot()) << "nothing plays";
    ASSERT_TRUE(device->Play());
    ASSERT_TRUE(Eventually([&] { return device->PlayStats().framesDecoded > 10; }));
    ASSERT_TRUE(device->Snapshot());
    EXPECT_EQ(device->SnapshotPath(), dir_.string() + "/Video/Picture/100000001_2_20260101080000.jpeg");
    EXPECT_EQ(JpegSize(ReadFile(device->SnapshotPath())), std::make_pair(320, 240));
    device->Stop();
    EXPECT_FALSE(device->Snapshot());
}

TEST_F(VexorDeviceSimTest, ARecordFileIsMadeOnlyIfNewAndOnlyForADeviceIdOfThePlatformsForm)
{
    cms_->Media().SetSessionSpec(2, Live(1, 5));
    auto device = Device();
    ASSERT_TRUE(device->Play());
    ASSERT_TRUE(Eventually([&] { return HasHeader(*device); }));
    ASSERT_TRUE(device->StartLocalRecord());
    EXPECT_FALSE(device->StartLocalRecord()) << "one recording at a time";
    device->StopLocalRecord();
    EXPECT_FALSE(device->IsRecording());
    const std::string first = ReadFile(device->RecordPath());
    EXPECT_FALSE(device->StartLocalRecord()) << "the same second: the file exists and is left alone";
    EXPECT_EQ(ReadFile(device->RecordPath()), first);
    now_ += 1;
    EXPECT_TRUE(device->StartLocalRecord());
    device->Stop();

    // An id from the platform that would lead out of the save folder never becomes a path.
    auto strange = std::make_shared<VexorDevice>(0, "o", "n", "1/../../x", 1, 1, 1);
    strange->m_savePath = dir_.string() + "/Video/";
    strange->SetRecHeader("h", 1);
    EXPECT_FALSE(strange->StartLocalRecord());
    EXPECT_FALSE(fs::exists(dir_ / "x"));
}

TEST_F(VexorDeviceSimTest, AStallShowsThirtySecondsAfterTheLastDataOnTheDevicesClock)
{
    sim::RelaySessionSpec once = Live();
    cms_->Media().SetSessionSpec(2, once);
    auto device = Device();
    ASSERT_TRUE(device->Play());
    EXPECT_FALSE(device->IsTimeout()) << "counted from the start";
    ASSERT_TRUE(Eventually([&] { return device->TotalBytes() == 40 + clip_.size(); }));
    now_ += 29;
    EXPECT_FALSE(device->IsTimeout());
    now_ += 1;
    EXPECT_TRUE(device->IsTimeout()) << "the relay went silent 30 s ago";
    device->Stop();

    // A start the platform refuses never delivers anything: the stall shows 30 s after Play.
    cms_->SetReplies("invite", {"<result>503</result>"});
    ASSERT_TRUE(device->Play());
    ASSERT_TRUE(Eventually([] { return PlayStarts::InFlight() == 0; }));
    now_ += 29;
    EXPECT_FALSE(device->IsTimeout());
    now_ += 1;
    EXPECT_TRUE(device->IsTimeout());
    EXPECT_EQ(device->TotalBytes(), 40 + clip_.size());
}

TEST_F(VexorDeviceSimTest, TheSpeedIsTheBytesSinceThePreviousReading)
{
    cms_->Media().SetSessionSpec(2, Live());
    auto device = Device();
    ASSERT_TRUE(device->Play());
    ASSERT_TRUE(Eventually([&] { return device->TotalBytes() == 40 + clip_.size(); }));
    EXPECT_EQ(device->GetSpeed(), 40 + clip_.size());
    EXPECT_EQ(device->GetSpeed(), 0u);
    device->Stop();
}

TEST_F(VexorDeviceSimTest, StopNeverWaitsForAStartThePlatformHoldsUp)
{
    sim::video::VideoCmsService::Delivery silent;
    silent.drop = true; // the invitation is never answered
    cms_->SetDelivery(silent);
    auto device = Device();
    ASSERT_TRUE(device->Play());
    ASSERT_TRUE(Eventually([&] { return Count("invite") == 1; }));
    const auto before = std::chrono::steady_clock::now();
    device->Stop();
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_LT(took, std::chrono::milliseconds(motrak_test::ShortTiming().media.requestWaitMs / 2))
        << "the stop returned while the platform still waited for the invitation's answer";
    EXPECT_EQ(PlayStarts::InFlight(), 1);
    device.reset(); // the device may go while its start is still in progress
    ASSERT_TRUE(Eventually([] { return PlayStarts::InFlight() == 0; }));
    EXPECT_EQ(PlayerPorts::InUse(), 0) << "the play thread freed its player";
}

TEST_F(VexorDeviceSimTest, StoppingAPlayingStreamNeverWaitsForTheGoodbyeAndTheLogoutWaitsForIt)
{
    cms_->Media().SetSessionSpec(2, Live(1000, 5));
    auto device = Device();
    ASSERT_TRUE(device->Play());
    ASSERT_TRUE(Eventually([&] { return device->TotalBytes() > 0; }));
    sim::video::VideoCmsService::Delivery silent;
    silent.drop = true; // the goodbye is never answered
    cms_->SetDelivery(silent);
    device->Stop();
    EXPECT_EQ(PlayStarts::InFlight(), 1) << "the goodbye still waits for its answer, on its own thread";
    EXPECT_FALSE(device->IsRecording());
    const std::uint64_t stopped = device->TotalBytes();
    ASSERT_TRUE(Eventually([&] { return Count("bye") == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(device->TotalBytes(), stopped) << "nothing arrives after the stop";
    device.reset(); // the device may go while its goodbye waits
    const auto before = std::chrono::steady_clock::now();
    server_->Logout(); // waits for the goodbye before the unit goes
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_EQ(PlayStarts::InFlight(), 0);
    EXPECT_EQ(PlayerPorts::InUse(), 0) << "the goodbye's thread freed the player";
    EXPECT_LT(took, std::chrono::milliseconds(2 * motrak_test::ShortTiming().media.requestWaitMs));
}

TEST_F(VexorDeviceSimTest, AStartThatSucceedsAfterItsStopIsEndedByItsPlayThreadAndFeedsNothing)
{
    cms_->Media().SetSessionSpec(2, Live());
    sim::video::VideoCmsService::Delivery late;
    late.delayMs = 300;
    cms_->SetDelivery(late);
    auto device = Device();
    ASSERT_TRUE(device->Play());
    device->Stop();
    ASSERT_TRUE(Eventually([&] { return Count("bye") == 1; }));
    ASSERT_TRUE(Eventually([] { return PlayStarts::InFlight() == 0; }));
    EXPECT_EQ(PlayerPorts::InUse(), 0);
    EXPECT_EQ(device->TotalBytes(), 0u);
    cms_->SetDelivery({});
    ASSERT_TRUE(device->Play()) << "the device plays again";
    ASSERT_TRUE(Eventually([&] { return device->TotalBytes() == 40 + clip_.size(); }));
}

TEST_F(VexorDeviceSimTest, AStopAfterALogoutLeavesTheNextLoginsStreamsAlone)
{
    cms_->Media().SetSessionSpec(2, Live(50, 2));
    auto before = Device("100000001");
    ASSERT_TRUE(before->Play());
    ASSERT_TRUE(Eventually([&] { return before->TotalBytes() > 0; }));
    server_->Logout(); // the unit and with it its streams end
    ASSERT_TRUE(Login());
    auto after = Device("100000002");
    ASSERT_TRUE(after->Play());
    ASSERT_TRUE(Eventually([&] { return after->TotalBytes() > 0; }));
    const std::size_t byes = Count("bye");
    before->Stop(); // its handle may name the new stream now
    ASSERT_TRUE(Eventually([] { return PlayStarts::InFlight() == 0; }));
    EXPECT_EQ(Count("bye"), byes);
    const std::uint64_t seen = after->TotalBytes();
    EXPECT_TRUE(Eventually([&] { return after->TotalBytes() > seen; })) << "the new stream still flows";
    after->Stop();
}

TEST_F(VexorDeviceSimTest, PanTiltZoomGoesOutAsThePlatformsCode)
{
    auto device = Device("100000003", 1);
    EXPECT_TRUE(device->SendPtz(PTZ_LEFT));
    EXPECT_NE(LastRequest("ptzcontrol").find("<channelnum>1</channelnum><action>4</action><param>30</param>"),
              std::string::npos)
        << LastRequest("ptzcontrol");
    device->SendPtz(static_cast<PtzCommand>(2));
    EXPECT_NE(LastRequest("ptzcontrol").find("<action>17</action>"), std::string::npos);
}

TEST_F(VexorDeviceSimTest, ADeviceMadeBeforeTheLoginHasNoUnitAndItsStartFails)
{
    server_->Logout();
    auto device = Device();
    ASSERT_TRUE(device->Play());
    ASSERT_TRUE(Eventually([] { return PlayStarts::InFlight() == 0; }));
    EXPECT_EQ(Count("invite"), 0u);
    now_ += 30;
    EXPECT_TRUE(device->IsTimeout());
}
