// Firmware upgrades with resume and two-way audio talk, against the relay simulator.

#include "MediaFixture.h"

#include "motrak/media/VehicleMedia.h"

#include <cstdio>
#include <unistd.h>

using namespace media_test;
namespace vm = motrak::VehicleMedia;

namespace {

class UpgradeTest : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        path = ::testing::TempDir() + "motrak_media_fw_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin";
        firmware = Pattern(30000, 5);
        std::ofstream(path, std::ios::binary) << firmware;
        spec.kind = sim::RelayKind::Upgrade;
        spec.content = firmware;
        spec.recordEvery = 5000;
    }
    void TearDown() override
    {
        MediaFixture::TearDown();
        std::remove(path.c_str());
    }

    std::string path;
    std::string firmware;
    sim::RelaySessionSpec spec;
};

} // namespace

TEST_F(UpgradeTest, ResumesFromTheDevicesOffsetAndReportsTheRecords)
{
    spec.resumeOffset = 10000;
    cms.SetSpec(4, spec);
    const int handle = vm::UpGrade(*library, 0, "100000001", path.c_str());
    ASSERT_GT(handle, 0);
    EXPECT_NE(cms.RequestsOf("invite")[0].find("<type>4</type><totallen>30000</totallen>"), std::string::npos);
    const std::uint16_t port = cms.LastPort(4);
    ASSERT_TRUE(relay.WaitFinished(port, 5000));
    EXPECT_TRUE(relay.State(port).upgradeVerified);
    EXPECT_EQ(relay.State(port).received, firmware.substr(10000));
    std::vector<int> seen;
    ASSERT_TRUE(WaitFor([&] {
        const int status = vm::GetUpGradeStatus(*library, 0, handle);
        if (seen.empty() || seen.back() != status)
            seen.push_back(status);
        return status == 8;
    }));
    // The device's own values pass through until the reader ends with 8.
    EXPECT_NE(std::find(seen.begin(), seen.end(), 4), seen.end());
    EXPECT_EQ(vm::StopUpGrade(*library, 0, handle), 0);
    EXPECT_EQ(vm::GetUpGradeStatus(*library, 0, handle), 0);
    EXPECT_EQ(library->Ids().FreeCount(), 499);
}

TEST_F(UpgradeTest, StatusRecordsSplitAcrossReadsArePutTogether)
{
    spec.splitRecords = true;
    cms.SetSpec(4, spec);
    const int handle = vm::UpGrade(*library, 0, "100000001", path.c_str());
    ASSERT_GT(handle, 0);
    std::vector<int> seen;
    ASSERT_TRUE(WaitFor([&] {
        const int status = vm::GetUpGradeStatus(*library, 0, handle);
        if (seen.empty() || seen.back() != status)
            seen.push_back(status);
        return status == 8 || status == 2;
    }));
    EXPECT_EQ(seen.back(), 8);
    for (int status : seen) // never a value made of two halves of different records
        EXPECT_TRUE(status == 1 || status == 3 || status == 4 || status == 8) << status;
    EXPECT_EQ(vm::StopUpGrade(*library, 0, handle), 0);
}

TEST_F(UpgradeTest, SilentDeviceEndsWithTwoAndStaysOneUntilThen)
{
    spec.silentAfterRecords = true;
    cms.SetSpec(4, spec);
    const int handle = vm::UpGrade(*library, 0, "100000001", path.c_str());
    ASSERT_GT(handle, 0);
    EXPECT_EQ(vm::GetUpGradeStatus(*library, 0, handle), 1);
    ASSERT_TRUE(WaitFor([&] { return vm::GetUpGradeStatus(*library, 0, handle) == 2; }));
    EXPECT_EQ(vm::StopUpGrade(*library, 0, handle), 0);
}

TEST_F(UpgradeTest, StartsThatFailBeforeAnythingIsSent)
{
    // An offset beyond the file: nothing sensible to send; the start fails after a bye.
    cms.SetSpec(4, spec);
    cms.SetTweak([](const std::string& op, int, const std::string& reply) -> std::optional<std::string> {
        return op == "ack" ? Replace(reply, "<result>200</result>", "<result>200</result><recvlen>40000</recvlen>")
                           : reply;
    });
    EXPECT_EQ(vm::UpGrade(*library, 0, "100000001", path.c_str()), -1);
    EXPECT_EQ(cms.RequestsOf("bye").size(), 1u);
    EXPECT_FALSE(relay.State(cms.LastPort(4)).connected);

    const std::size_t before = cms.Requests().size();
    EXPECT_EQ(vm::UpGrade(*library, 0, "100000001", (path + ".missing").c_str()), -1);
    EXPECT_EQ(cms.Requests().size(), before);
    EXPECT_EQ(vm::UpGrade(*library, 0, "100000001", nullptr), -1);
    EXPECT_EQ(host.lastError, 3);
    EXPECT_TRUE(host.Logged("Vehicle_UpGrade Error, pFileName=NULL, iIndex=0\n"));
    EXPECT_EQ(vm::GetUpGradeStatus(*library, 0, 123), 0);
    EXPECT_EQ(vm::StopUpGrade(*library, 0, 123), -1);
    EXPECT_EQ(vm::GetUpGradeStatus(*library, 5, 1), 0);
    EXPECT_EQ(host.lastError, 7);
    EXPECT_EQ(library->Ids().FreeCount(), 499);
}

namespace {

struct AudioSink {
    std::mutex mutex;
    std::string data;
    static void Callback(void* user, int, const char* bytes, int len)
    {
        auto* self = static_cast<AudioSink*>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->data.append(bytes, static_cast<std::size_t>(len));
    }
    std::string Data()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return data;
    }
};

} // namespace

TEST_F(MediaFixture, AudioTalkEchoesBothWaysAndKeepsItsHandle)
{
    EXPECT_EQ(vm::InputAudioData(*library, 0, "early", 5), -1); // creates the talk object and takes its id
    AudioSink sink;
    const int handle = vm::AudioChat(*library, 0, "100000001", AudioSink::Callback, &sink);
    ASSERT_EQ(handle, 1);
    EXPECT_EQ(vm::AudioChat(*library, 0, "100000002", AudioSink::Callback, &sink), -1); // one talk per process
    const std::string voice = Pattern(20000, 9);
    EXPECT_EQ(vm::InputAudioData(*library, 0, voice.data(), static_cast<int>(voice.size())), 20000);
    ASSERT_TRUE(WaitFor([&] { return sink.Data().size() >= voice.size(); }));
    EXPECT_EQ(sink.Data(), voice);
    EXPECT_NE(cms.RequestsOf("ack")[0].find("<cuport>1</cuport>"), std::string::npos);
    EXPECT_EQ(vm::StopAudioChat(*library, 0, handle), 0);
    EXPECT_EQ(cms.RequestsOf("bye").size(), 1u);
    EXPECT_EQ(vm::InputAudioData(*library, 0, "late", 4), -1);

    EXPECT_EQ(vm::AudioChat(*library, 0, "100000001", AudioSink::Callback, &sink), handle);
    EXPECT_EQ(vm::StopAudioChat(*library, 0, -5), 0);
}

TEST_F(MediaFixture, AudioStopWithoutATalkSendsNothing)
{
    EXPECT_EQ(vm::StopAudioChat(*library, 0, 1), -1);
    cms.SetTweak([](const std::string& op, int, const std::string& reply) -> std::optional<std::string> {
        return op == "invite" ? Replace(reply, "<result>200", "<result>201") : reply;
    });
    EXPECT_EQ(vm::AudioChat(*library, 0, "100000001", nullptr, nullptr), -1);
    EXPECT_EQ(vm::StopAudioChat(*library, 0, 1), -1);
    EXPECT_EQ(cms.Requests().size(), 1u); // the one refused invite
    cms.registered = false;
    EXPECT_EQ(vm::StopAudioChat(*library, 0, 1), -1);
    EXPECT_EQ(host.lastError, 16);
    EXPECT_TRUE(host.Logged("StopAudioChat Cu Not Registed\n"));
}

TEST_F(MediaFixture, AudioTalkOutlivesASilentRelay)
{
    // The talk has no idle limit: it runs until it is stopped.
    AudioSink sink;
    const int handle = vm::AudioChat(*library, 0, "100000001", AudioSink::Callback, &sink);
    ASSERT_GT(handle, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(TestTiming().pollMs * 30));
    EXPECT_EQ(vm::InputAudioData(*library, 0, "still", 5), 5);
    ASSERT_TRUE(WaitFor([&] { return sink.Data() == "still"; }));
    EXPECT_EQ(vm::StopAudioChat(*library, 0, handle), 0);
}
