// The media exports end to end: a registered client unit negotiates its sessions with the
// management server simulator, which hands them to the video relay simulator.

#include "SimHarness.h"

#include "../motrak_media/FrameCount.h"
#include "sim/relay/VideoRelay.h"

#include <atomic>
#include <ctime>
#include <fstream>
#include <mutex>
#include <set>
#include <vector>

using namespace motrak_test;
namespace fs = std::filesystem;

namespace {

// Bytes whose value depends on their position, so that a lost or reordered piece shows.
std::string Pattern(std::size_t size, unsigned seed)
{
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>((i * 131 + seed * 7 + (i >> 10)) % 251);
    return s;
}

struct Received {
    std::mutex mutex;
    std::vector<std::pair<int, std::string>> calls; // (dataType, bytes) of a stream; dataType 1 for audio
    std::string data;

    std::size_t Size()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return data.size();
    }
    static int Stream(void* user, int, int dataType, const char* bytes, int len)
    {
        auto* self = static_cast<Received*>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->calls.emplace_back(dataType, std::string(bytes, static_cast<std::size_t>(len)));
        if (dataType == 1)
            self->data.append(bytes, static_cast<std::size_t>(len));
        return 0;
    }
    static int Audio(void* user, int handle, const char* bytes, int len)
    {
        return Stream(user, handle, 1, bytes, len);
    }
};

struct ExceptionCalls {
    static inline std::atomic<int> count{0};
    static inline std::atomic<void*> user{nullptr};
    static inline std::atomic<int> index{-1};
    static inline std::atomic<int> handle{-1};
    static int Callback(void* u, int i, int h)
    {
        user = u;
        index = i;
        handle = h;
        ++count;
        return 0;
    }
};

class MediaSimTest : public MotrakSimTest {
protected:
    void SetUp() override
    {
        MotrakSimTest::SetUp();
        ASSERT_TRUE(relay_.Start(0));
        cms_->SetRelay(&relay_);
        clip_ = ReadFile(RELAY_CLIP);
        ASSERT_FALSE(clip_.empty());
        ASSERT_EQ(RegisterUnit(), 0);
        dir_ = fs::path(::testing::TempDir()) / ("motrak_media_sim_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ExceptionCalls::count = 0;
    }
    void TearDown() override
    {
        MotrakSimTest::TearDown(); // ends the library, and with it every session, before the relay goes
        relay_.Stop();
        fs::remove_all(dir_);
    }

    sim::RelaySessionSpec LiveSpec(bool closeAfter = false) const
    {
        sim::RelaySessionSpec spec;
        spec.kind = sim::RelayKind::LiveStream;
        spec.leadIn.assign(40, '\x11');
        spec.content = clip_;
        spec.chunkSize = 1316;
        spec.closeAfter = closeAfter;
        return spec;
    }
    int StartStream(Received& sink, const char* puid = "100000001", int channel = 2)
    {
        return Vehicle_StartStream(unit_, puid, channel, 1, 0, 1, Received::Stream, &sink);
    }
    std::size_t Count(const std::string& name) const { return cms_->Received().OfKind(name).size(); }

    sim::VideoRelay relay_;
    std::string clip_;
    fs::path dir_;
};

} // namespace

TEST_F(MediaSimTest, LiveStreamDeliversTheHeaderFirstThenEveryByteInOrderAndDecodes)
{
    cms_->Media().SetSessionSpec(2, LiveSpec());
    Received sink;
    const int handle = StartStream(sink);
    ASSERT_EQ(handle, 1);
    ASSERT_TRUE(Eventually([&] { return sink.Size() >= clip_.size(); }));
    const std::string& header = cms_->Media().StreamHeader(); // holds a NUL and markup characters
    {
        std::lock_guard<std::mutex> lock(sink.mutex);
        ASSERT_GE(sink.calls.size(), 2u);
        EXPECT_EQ(sink.calls[0].first, 0);
        EXPECT_EQ(sink.calls[0].second, header); // the relay's lead-in never reaches the caller
        for (std::size_t i = 1; i < sink.calls.size(); ++i)
            EXPECT_EQ(sink.calls[i].first, 1);
        EXPECT_EQ(sink.data, clip_);
    }
    char got[40];
    int length = 0;
    ASSERT_EQ(Vehicle_GetH264Header(unit_, handle, got, &length), 0);
    EXPECT_EQ(std::string(got, static_cast<std::size_t>(length)), header);
    EXPECT_EQ(LastRequest("makeiframe"),
              "<iq type='get'><query xmlns='vexorcar:video:makeiframe'><cuid>200000001</cuid><puid>100000001</puid>"
              "<channel>2</channel><seq>N</seq></query></iq>");

    EXPECT_EQ(Vehicle_StopStream(unit_, handle), 0);
    EXPECT_EQ(Count("bye"), 1u);
    EXPECT_EQ(ExceptionCalls::count, 0);
    EXPECT_EQ(Vehicle_GetH264Header(unit_, handle, got, &length), -1);
    EXPECT_EQ(Vehicle_GetLastError(), 7);
    EXPECT_EQ(media_test::CountFrames(sink.data), RELAY_FRAMES);
}

TEST_F(MediaSimTest, TheConnectAddressIsTheRelaysAddressForTheClientElseItsInnerElseItsOwn)
{
    struct Case {
        sim::video::CmsMediaAnswers::Addresses addresses;
        const char* echoed;
    };
    // 10.0.0.5 is never reached: a stream that tried it would fail to connect.
    const Case cases[] = {
        {{"10.0.0.5", "127.0.0.1", "10.0.0.6"}, "<vtduaddr>10.0.0.5</vtduaddr>"},
        {{"10.0.0.5", "", "127.0.0.1"}, "<vtduaddr>10.0.0.5</vtduaddr>"},
        {{"127.0.0.1", "", ""}, "<vtduaddr>127.0.0.1</vtduaddr>"},
    };
    cms_->Media().SetSessionSpec(2, LiveSpec());
    for (const Case& c : cases) {
        cms_->Media().SetAddresses(c.addresses);
        Received sink;
        const int handle = StartStream(sink);
        ASSERT_GT(handle, 0) << c.echoed;
        EXPECT_NE(LastRequest("ack").find(c.echoed), std::string::npos) << c.echoed;
        EXPECT_EQ(Vehicle_StopStream(unit_, handle), 0);
        EXPECT_NE(LastRequest("bye").find(c.echoed), std::string::npos) << c.echoed;
    }
}

TEST_F(MediaSimTest, RelayThatClosesCallsTheUnitsExceptionCallbackOnceAndTheStopStillSaysBye)
{
    ASSERT_EQ(Vehicle_SetStreamExceptionCBF(unit_, ExceptionCalls::Callback), 0);
    cms_->Media().SetSessionSpec(2, LiveSpec(true));
    Received sink;
    const int handle = StartStream(sink);
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(Eventually([] { return ExceptionCalls::count == 1; }));
    EXPECT_EQ(ExceptionCalls::user, &sink);
    EXPECT_EQ(ExceptionCalls::index, unit_);
    EXPECT_EQ(ExceptionCalls::handle, handle);
    EXPECT_TRUE(Eventually([&] { return sink.Size() == clip_.size(); }));
    EXPECT_EQ(Vehicle_StopStream(unit_, handle), 0);
    EXPECT_EQ(Count("bye"), 1u);
    EXPECT_EQ(ExceptionCalls::count, 1);

    // A stream stopped while its relay still sends tells nobody.
    cms_->Media().SetSessionSpec(2, LiveSpec(false));
    const int second = StartStream(sink);
    ASSERT_GT(second, 0);
    EXPECT_EQ(Vehicle_StopStream(unit_, second), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(ExceptionCalls::count, 1);
}

TEST_F(MediaSimTest, RestartRequestFollowsFailuresOnThreeDevicesNotThreeOnOne)
{
    cms_->SetReplies("invite", {"<result>500</result>"});
    Received sink;
    for (const char* puid : {"100000001", "100000001", "100000001", "100000002"})
        EXPECT_EQ(StartStream(sink, puid), -1);
    EXPECT_EQ(Count("restartremotesrv"), 0u);
    EXPECT_EQ(StartStream(sink, "100000003"), -1);
    ASSERT_TRUE(Eventually([&] { return Count("restartremotesrv") == 1; }));
    EXPECT_EQ(LastRequest("restartremotesrv"),
              "<iq type='get'><query xmlns='vexorcar:signaling:restartremotesrv'><LBRestart>0</LBRestart><CMSRestart>0</CMSRestart><VTDURestart>1</VTDURestart><seq>N</seq></query></iq>");
    // The count began again: two more distinct devices are not enough.
    EXPECT_EQ(StartStream(sink, "100000001"), -1);
    EXPECT_EQ(StartStream(sink, "100000002"), -1);
    EXPECT_EQ(Count("restartremotesrv"), 1u);
    EXPECT_EQ(Count("bye"), 0u);
}

TEST_F(MediaSimTest, MediaIdsRunOutAtFourHundredNinetyNineAndComeBackFirstFreedFirst)
{
    sim::RelaySessionSpec quiet; // connects, sends nothing, holds the connection
    quiet.kind = sim::RelayKind::LiveStream;
    quiet.waitForKeyFrame = false;
    cms_->Media().SetSessionSpec(2, quiet);
    std::vector<int> handles;
    for (int i = 0; i < 499; ++i) {
        const int handle = Vehicle_StartStream(unit_, "100000001", 1, 0, 0, 1, nullptr, nullptr);
        ASSERT_EQ(handle, i + 1);
        handles.push_back(handle);
    }
    const std::size_t invites = Count("invite");
    EXPECT_EQ(Vehicle_StartStream(unit_, "100000001", 1, 0, 0, 1, nullptr, nullptr), -1);
    EXPECT_EQ(Count("invite"), invites); // nothing was sent for it
    EXPECT_EQ(Vehicle_StopStream(unit_, 7), 0);
    EXPECT_EQ(Vehicle_StopStream(unit_, 3), 0);
    EXPECT_EQ(Vehicle_StartStream(unit_, "100000001", 1, 0, 0, 1, nullptr, nullptr), 7);
    EXPECT_EQ(Vehicle_StartStream(unit_, "100000001", 1, 0, 0, 1, nullptr, nullptr), 3);
    for (int handle : handles)
        EXPECT_EQ(Vehicle_StopStream(unit_, handle), 0);
    EXPECT_EQ(Vehicle_StopStream(unit_, 3), -1);
}

TEST_F(MediaSimTest, SnapshotWithTheDefaultNameHoldsExactlyThePictureTheRelaySent)
{
    const std::string jpeg = ReadFile(RELAY_JPEG);
    ASSERT_FALSE(jpeg.empty());
    sim::RelaySessionSpec spec;
    spec.kind = sim::RelayKind::Snapshot;
    spec.content = jpeg;
    spec.chunkSize = 1000;
    cms_->Media().SetSessionSpec(0, spec);

    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    const std::time_t from = std::time(nullptr);
    const int result = Vehicle_PictureSnatch(unit_, "100000001", 2, nullptr, nullptr, 1, 5);
    const std::time_t to = std::time(nullptr);
    fs::current_path(before);
    ASSERT_EQ(result, 0);
    std::set<std::string> names; // the name holds the local time at the start
    for (std::time_t t = from; t <= to; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
        names.insert(std::string("100000001") + "02" + stamp + ".jpg");
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir_))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(names.count(files[0].filename().string()), 1u) << files[0];
    EXPECT_EQ(ReadFile(files[0]), jpeg);
    EXPECT_EQ(Count("bye"), 1u);
}

TEST_F(MediaSimTest, DownloadByTimeGivesTheRelaysFileByteForByteUnderItsDefaultName)
{
    const std::string recording = Pattern(300000, 4);
    sim::RelaySessionSpec spec;
    spec.kind = sim::RelayKind::Download;
    spec.content = recording;
    spec.chunkSize = 7000;
    cms_->Media().SetSessionSpec(3, spec);
    const TIME_INFO_S start{2011, 1, 19, 6, 50, 30};
    const TIME_INFO_S end{2011, 1, 19, 7, 0, 0};
    const int handle = Vehicle_DownloadFileByTime(unit_, "100000001", 1, 255, &start, &end, dir_.c_str());
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(Eventually([&] { return Vehicle_GetDownloadStatus(unit_, handle) == 1; }));
    EXPECT_NE(LastRequest("invite").find("<filename>ch01ff2011011906503020110119070000</filename>"),
              std::string::npos);
    EXPECT_EQ(ReadFile(dir_ / "ch01ff2011011906503020110119070000.mp4"), recording);
    EXPECT_EQ(Vehicle_StopDownloadFile(unit_, handle), 0);
    EXPECT_EQ(Vehicle_GetDownloadStatus(unit_, handle), -1);
}

TEST_F(MediaSimTest, UpgradeResumesAtTheDevicesOffsetAndEndsWithTheWholeFileReported)
{
    const std::string firmware = Pattern(30000, 5);
    const fs::path path = dir_ / "firmware.bin";
    std::ofstream(path, std::ios::binary) << firmware;
    sim::RelaySessionSpec spec;
    spec.kind = sim::RelayKind::Upgrade;
    spec.content = firmware;
    spec.resumeOffset = 10000;
    spec.recordEvery = 5000;
    cms_->Media().SetSessionSpec(4, spec);

    const int handle = Vehicle_UpGrade(unit_, "100000001", path.c_str());
    ASSERT_GT(handle, 0);
    EXPECT_NE(LastRequest("invite").find("<type>4</type><totallen>30000</totallen>"), std::string::npos);
    const std::uint16_t port = cms_->Media().LastSessionPort(4);
    ASSERT_TRUE(relay_.WaitFinished(port, 10000));
    EXPECT_TRUE(relay_.State(port).upgradeVerified);
    EXPECT_EQ(relay_.State(port).received, firmware.substr(10000));
    ASSERT_TRUE(Eventually([&] { return Vehicle_GetUpGradeStatus(unit_, handle) == 8; }));
    EXPECT_EQ(Vehicle_StopUpGrade(unit_, handle), 0);
    EXPECT_EQ(Vehicle_GetUpGradeStatus(unit_, handle), 0);
}

TEST_F(MediaSimTest, AudioTalkCarriesBothWaysAndAStopWithoutATalkSendsNothing)
{
    Received heard;
    const int handle = Vehicle_AudioChat(unit_, "100000001", Received::Audio, &heard);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(Vehicle_AudioChat(unit_, "100000002", Received::Audio, &heard), -1); // one talk per process
    const std::string voice = Pattern(20000, 9);
    EXPECT_EQ(Vehicle_InputAudioData(0, voice.data(), static_cast<int>(voice.size())), 20000);
    ASSERT_TRUE(Eventually([&] { return heard.Size() >= voice.size(); }));
    {
        std::lock_guard<std::mutex> lock(heard.mutex);
        EXPECT_EQ(heard.data, voice);
    }
    EXPECT_EQ(Vehicle_StopAudioChat(unit_, handle), 0);
    EXPECT_EQ(Count("bye"), 1u);
    EXPECT_EQ(Vehicle_StopAudioChat(unit_, handle), -1);
    EXPECT_EQ(Count("bye"), 1u);
    EXPECT_EQ(Vehicle_InputAudioData(0, "late", 4), -1);
}

TEST_F(MediaSimTest, StopsAndTheLibrarysEndReturnWhenRelayAndServerFallSilent)
{
    sim::RelaySessionSpec silent = LiveSpec();
    silent.keyFrameWaitMs = 60000; // sends its lead-in, then nothing
    cms_->Media().SetSessionSpec(2, silent);
    Received sink;
    const int first = StartStream(sink);
    const int second = StartStream(sink, "100000002");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    sim::RelaySessionSpec download;
    download.kind = sim::RelayKind::Download;
    download.content = Pattern(8 * 1024 * 1024, 2); // more than the ring holds, and nobody stops reading
    download.chunkSize = 51200;
    cms_->Media().SetSessionSpec(3, download);
    const int file = Vehicle_DownloadFile(unit_, "100000001", "big", dir_.c_str());
    ASSERT_GT(file, 0);

    sim::video::VideoCmsService::Delivery silence;
    silence.drop = true;
    cms_->SetDelivery(silence);
    EXPECT_EQ(Vehicle_StopStream(unit_, first), -1); // the bye went unanswered; the stream is gone all the same
    char header[40];
    int length = 0;
    EXPECT_EQ(Vehicle_GetH264Header(unit_, first, header, &length), -1);
    EXPECT_EQ(Vehicle_ClientFini(), 0); // the second stream and the download are still running
}

TEST_F(MediaSimTest, DestroyingAUnitEndsItsSessionsFirstSoNoLaterCallReachesTheGoneUnit)
{
    cms_->Media().SetSessionSpec(2, LiveSpec());
    Received sink;
    const int stream = StartStream(sink);
    ASSERT_GT(stream, 0);
    const int talk = Vehicle_AudioChat(unit_, "100000001", Received::Audio, &sink);
    ASSERT_GT(talk, 0);
    ASSERT_EQ(Vehicle_DestroyCU(unit_), 0);
    EXPECT_EQ(Count("bye"), 2u); // said while the unit could still say it

    const int other = Vehicle_CreateCU("200000001", "secret-pass");
    ASSERT_GE(other, 0);
    ASSERT_EQ(Vehicle_Register(other, "127.0.0.1", cms_->Port()), 0);
    EXPECT_EQ(Vehicle_StopStream(other, stream), -1); // gone, not stopped through the destroyed unit
    EXPECT_EQ(Vehicle_StopAudioChat(other, talk), -1);
    EXPECT_EQ(Count("bye"), 2u);
    EXPECT_EQ(Vehicle_AudioChat(other, "100000001", Received::Audio, &sink), talk); // the talk starts anew
    EXPECT_EQ(Vehicle_StopAudioChat(other, talk), 0);
}

TEST_F(MediaSimTest, StreamsStartedAndStoppedFromSeveralThreadsOnOneUnitKeepTheirOwnData)
{
    cms_->Media().SetSessionSpec(2, LiveSpec());
    constexpr int kThreads = 3; // one device of the fixture each
    constexpr int kRounds = 3;
    std::atomic<int> whole{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < kThreads; ++t)
        callers.emplace_back([&, t] {
            const std::string puid = "10000000" + std::to_string(t + 1);
            for (int round = 0; round < kRounds; ++round) {
                Received sink;
                const int handle = Vehicle_StartStream(unit_, puid.c_str(), t + 1, 0, 0, 1, Received::Stream, &sink);
                if (handle <= 0)
                    continue;
                char header[40];
                int length = 0;
                Vehicle_GetH264Header(unit_, handle, header, &length);
                if (Eventually([&] { return sink.Size() >= clip_.size(); })) {
                    std::lock_guard<std::mutex> lock(sink.mutex);
                    if (sink.data == clip_ && sink.calls[0].first == 0)
                        ++whole;
                }
                Vehicle_StopStream(unit_, handle);
            }
        });
    for (auto& c : callers)
        c.join();
    EXPECT_EQ(whole, kThreads * kRounds);
    EXPECT_EQ(Count("bye"), static_cast<std::size_t>(kThreads * kRounds));
}

TEST_F(MediaSimTest, AStreamStopsAlsoWhenItsUnitIsNotRegisteredSoNoCallbackOutlivesTheStop)
{
    cms_->Media().SetSessionSpec(2, LiveSpec());
    Received sink;
    const int handle = StartStream(sink);
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(Eventually([&] { return sink.Size() > 0; }));
    ASSERT_EQ(Vehicle_UnRegister(unit_), 0);
    EXPECT_EQ(Vehicle_StopStream(unit_, handle), -1) << "the goodbye cannot go out";
    EXPECT_EQ(Vehicle_GetLastError(), 16);
    const std::size_t stopped = sink.Size();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(sink.Size(), stopped) << "the relay still sends, but nothing reaches the caller";
    char header[40];
    int length = 0;
    EXPECT_EQ(Vehicle_GetH264Header(unit_, handle, header, &length), -1) << "the handle was given back";
}
