// Snapshots and recorded-file downloads into files, against the relay simulator.

#include "MediaFixture.h"

#include "motrak/media/VehicleMedia.h"

#include <filesystem>
#include <unistd.h>

using namespace media_test;
namespace fs = std::filesystem;
namespace vm = motrak::VehicleMedia;

namespace {

class FileMediaTest : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        dir = fs::path(::testing::TempDir()) /
              ("motrak_media_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        MediaFixture::TearDown();
        fs::remove_all(dir);
    }

    void Serve(int type, sim::RelayKind kind, const std::string& content, std::size_t chunk = 4096)
    {
        sim::RelaySessionSpec spec;
        spec.kind = kind;
        spec.content = content;
        spec.chunkSize = chunk;
        cms.SetSpec(type, spec);
    }

    fs::path dir;
};

} // namespace

TEST_F(FileMediaTest, SnapshotWithTheDefaultNameHoldsExactlyTheRelaysPicture)
{
    const std::string jpeg = ReadFile(RELAY_JPEG);
    ASSERT_FALSE(jpeg.empty());
    Serve(0, sim::RelayKind::Snapshot, jpeg, 1000);
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const int result = vm::PictureSnatch(*library, 0, "100000001", 2, nullptr, "", 1, 5);
    fs::current_path(before);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(ReadFile((dir / "1000000010220110119065030.jpg").string()), jpeg);
    ASSERT_EQ(cms.RequestsOf("invite").size(), 1u);
    EXPECT_NE(cms.RequestsOf("invite")[0].find("<picformat>1</picformat><picquality>5</picquality><type>0</type>"
                                               "<mode>0</mode>"),
              std::string::npos);
    EXPECT_NE(cms.RequestsOf("ack")[0].find("<type>0</type><mode>1</mode>"), std::string::npos);
    EXPECT_EQ(cms.RequestsOf("bye").size(), 1u);
    EXPECT_EQ(library->Snapshots().Count(), 0u);
    EXPECT_EQ(library->Ids().FreeCount(), 499);
}

TEST_F(FileMediaTest, SnapshotLargerThanItsWriteBufferKeepsArrivalOrder)
{
    const std::string picture = Pattern(3 * 1024 * 1024 + 123);
    Serve(0, sim::RelayKind::Snapshot, picture, 51200);
    ASSERT_EQ(vm::PictureSnatch(*library, 0, "100000001", 1, dir.c_str(), "a.bmp", 0, 0), 0);
    EXPECT_EQ(ReadFile((dir / "a.bmp").string()), picture);
}

TEST_F(FileMediaTest, FailedSnapshotLeavesNoPartialFile)
{
    const std::string jpeg = ReadFile(RELAY_JPEG);
    Serve(0, sim::RelayKind::Snapshot, jpeg);
    cms.SetTweak([&](const std::string& op, int, const std::string& reply) -> std::optional<std::string> {
        if (op != "ack")
            return reply;
        return Replace(reply, "<piclen>" + std::to_string(jpeg.size()), "<piclen>" + std::to_string(jpeg.size() + 100));
    });
    EXPECT_EQ(vm::PictureSnatch(*library, 0, "100000001", 1, dir.c_str(), "short.jpg", 0, 0), -1);
    EXPECT_FALSE(fs::exists(dir / "short.jpg"));
    EXPECT_TRUE(host.Logged("300 time no recv data, snapshot_read_svc recv Time Out\n"));
    EXPECT_TRUE(host.Logged("SnapShot Wait Time Out\n"));
    EXPECT_TRUE(cms.RequestsOf("bye").empty());
    EXPECT_EQ(library->Ids().FreeCount(), 499);
}

TEST_F(FileMediaTest, SnapshotRepliesAndNamesThatFail)
{
    struct Case {
        const char* puid;
        const char* fileName;
        const char* op;
        std::function<std::string(std::string)> rewrite;
        int result;
        std::size_t invites, byes;
    };
    const auto keep = [](std::string r) { return r; };
    const Case cases[] = {
        {"100000001", "ok.jpg", "invite", [](std::string r) { return Replace(r, "<result>200", "<result>202"); }, 0, 1, 1},
        {"100000001", "ok.jpg", "invite", [](std::string r) { return Replace(r, "<result>200", "<result>462"); }, -1, 1, 0},
        {"100000001", "ok.jpg", "ack", [](std::string r) { return Replace(r, "<piclen>", "<size>"); }, -1, 1, 1},
        {"100000001", "../ok.jpg", "none", keep, -1, 0, 0},
        {"100000001", "sub/ok.jpg", "none", keep, -1, 0, 0},
        {"1/../../x", "", "none", keep, -1, 0, 0}, // a device id that would make the default name a path
    };
    const std::string jpeg = ReadFile(RELAY_JPEG);
    for (const auto& c : cases) {
        FakeCms unit(relay, 1);
        host.AddUnit(1, &unit);
        sim::RelaySessionSpec spec;
        spec.kind = sim::RelayKind::Snapshot;
        spec.content = jpeg;
        unit.SetSpec(0, spec);
        unit.SetTweak([&](const std::string& op, int, const std::string& reply) -> std::optional<std::string> {
            return op == c.op ? c.rewrite(reply) : reply;
        });
        EXPECT_EQ(vm::PictureSnatch(*library, 1, c.puid, 1, dir.c_str(), c.fileName, 0, 0), c.result) << c.fileName;
        EXPECT_EQ(unit.RequestsOf("invite").size(), c.invites) << c.fileName;
        EXPECT_EQ(unit.RequestsOf("bye").size(), c.byes) << c.fileName;
        host.AddUnit(1, nullptr);
    }
    EXPECT_FALSE(fs::exists(dir.parent_path() / "ok.jpg"));
}

TEST_F(FileMediaTest, DownloadByNameAndByTimeGiveTheFileByteForByte)
{
    const std::string recording = ReadFile(RELAY_CLIP);
    Serve(3, sim::RelayKind::Download, recording, 3000);
    const int handle = vm::DownloadFile(*library, 0, "100000001", "rec_0001", dir.c_str());
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(WaitFor([&] { return vm::GetDownloadStatus(*library, 0, handle) == 1; }));
    EXPECT_EQ(ReadFile((dir / "rec_0001.mp4").string()), recording);
    EXPECT_EQ(vm::StopDownloadFile(*library, 0, handle), 0);
    EXPECT_EQ(vm::GetDownloadStatus(*library, 0, handle), -1);
    EXPECT_TRUE(host.Logged("Vehicle_GetDownloadStatus Error, iHandle Not Exist, iIndex=0\n"));
    EXPECT_TRUE(host.Logged("Vehicle_DownloadFile Error, pFileName = rec_0001, iIndex = 0, \n"));

    const motrak::MediaTime start{2011, 1, 19, 6, 50, 30};
    const motrak::MediaTime end{2011, 1, 19, 7, 0, 0};
    const int byTime = vm::DownloadFileByTime(*library, 0, "100000001", 1, 255, &start, &end, dir.c_str());
    ASSERT_GT(byTime, 0);
    ASSERT_TRUE(WaitFor([&] { return vm::GetDownloadStatus(*library, 0, byTime) == 1; }));
    EXPECT_EQ(ReadFile((dir / "ch01ff2011011906503020110119070000.mp4").string()), recording);
    EXPECT_NE(cms.RequestsOf("invite")[1].find("<filename>ch01ff2011011906503020110119070000</filename>"),
              std::string::npos);
    EXPECT_EQ(vm::StopDownloadFile(*library, 0, byTime), 0);
    EXPECT_EQ(library->Ids().FreeCount(), 499);
}

TEST_F(FileMediaTest, DownloadLargerThanTheRingWaitsInsteadOfLosingData)
{
    const std::string recording = Pattern(8 * 1024 * 1024, 3);
    Serve(3, sim::RelayKind::Download, recording, 51200);
    const int handle = vm::DownloadFile(*library, 0, "100000001", "big", dir.c_str());
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(WaitFor([&] { return vm::GetDownloadStatus(*library, 0, handle) != 0; }, 30000));
    EXPECT_EQ(vm::GetDownloadStatus(*library, 0, handle), 1);
    EXPECT_EQ(ReadFile((dir / "big.mp4").string()), recording);
    EXPECT_EQ(vm::StopDownloadFile(*library, 0, handle), 0);
}

TEST_F(FileMediaTest, DownloadThatCannotCompleteEndsFailedNeverComplete)
{
    Serve(3, sim::RelayKind::Download, Pattern(6000));
    // Without a size in the ack the start fails, with a bye.
    cms.SetTweak([](const std::string& op, int, const std::string& reply) -> std::optional<std::string> {
        return op == "ack" ? Replace(reply, "<filesize>6000</filesize>", "") : reply;
    });
    EXPECT_EQ(vm::DownloadFile(*library, 0, "100000001", "nosize", dir.c_str()), -1);
    EXPECT_EQ(cms.RequestsOf("bye").size(), 1u);
    EXPECT_FALSE(fs::exists(dir / "nosize.mp4"));

    // A folder that does not exist: nothing can be written.
    cms.SetTweak({});
    const int handle = vm::DownloadFile(*library, 0, "100000001", "lost", (dir / "missing").c_str());
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(WaitFor([&] { return vm::GetDownloadStatus(*library, 0, handle) != 0; }));
    EXPECT_EQ(vm::GetDownloadStatus(*library, 0, handle), -1);
    EXPECT_TRUE(host.Logged("Open File Error\n"));
    EXPECT_EQ(vm::StopDownloadFile(*library, 0, handle), 0);

    // A device that falls silent before the end.
    cms.SetTweak([](const std::string& op, int, const std::string& reply) -> std::optional<std::string> {
        return op == "ack" ? Replace(reply, "<filesize>6000", "<filesize>9000") : reply;
    });
    const int silent = vm::DownloadFile(*library, 0, "100000001", "silent", dir.c_str());
    ASSERT_GT(silent, 0);
    ASSERT_TRUE(WaitFor([&] { return vm::GetDownloadStatus(*library, 0, silent) != 0; }));
    EXPECT_EQ(vm::GetDownloadStatus(*library, 0, silent), -1);
    EXPECT_EQ(vm::StopDownloadFile(*library, 0, silent), 0);
}

TEST_F(FileMediaTest, DownloadNamesAndArgumentsThatAreRefused)
{
    for (const char* name : {"../up", "a/b", "a\\b", "x<y>", "..", ""}) {
        host.lastError = 0;
        EXPECT_EQ(vm::DownloadFile(*library, 0, "100000001", name, dir.c_str()), -1) << name;
        EXPECT_EQ(host.lastError, 3) << name;
    }
    EXPECT_TRUE(cms.Requests().empty());
    host.lastError = 0;
    EXPECT_EQ(vm::DownloadFile(*library, 0, "100000001", nullptr, dir.c_str()), -1);
    EXPECT_EQ(host.lastError, 0);
    EXPECT_TRUE(host.Logged("Vehicle_DownloadFile Error, pFileName invalid, iIndex = 0\n"));
    EXPECT_EQ(vm::DownloadFile(*library, 0, "x00000001", "a", dir.c_str()), -1);
    EXPECT_EQ(host.lastError, 15);
    EXPECT_TRUE(host.Logged("Vehicle_DownloadFile Error, PUID invalid, iIndex=0\n"));
    EXPECT_EQ(vm::DownloadFile(*library, 4, "100000001", "a", dir.c_str()), -1);
    EXPECT_EQ(host.lastError, 7);
    EXPECT_TRUE(host.Logged("Vehicle_DownloadFile Error, Cu Not Exist, iIndex=4\n"));
    EXPECT_EQ(vm::StopDownloadFile(*library, 0, 77), -1);
    cms.registered = false;
    EXPECT_EQ(vm::DownloadFile(*library, 0, "100000001", "a", dir.c_str()), -1);
    EXPECT_EQ(host.lastError, 16);
    EXPECT_TRUE(host.Logged("DownloadFile Cu Not Registed\n"));
    EXPECT_EQ(vm::PictureSnatch(*library, 0, "100000001", 1, dir.c_str(), "a.jpg", 0, 0), -1);
    EXPECT_TRUE(host.Logged("SnapShot Cu Not Registed\n"));
}

TEST_F(FileMediaTest, StopNeverHangsBehindARingThatNobodyReads)
{
    // The reader gave up (nothing can be written), the relay goes on sending more than the ring
    // holds: the receive thread waits for room, and the stop must still end it.
    Serve(3, sim::RelayKind::Download, Pattern(24 * 1024 * 1024, 4), 51200);
    const int handle = vm::DownloadFile(*library, 0, "100000001", "stuck", (dir / "missing").c_str());
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(WaitFor([&] { return vm::GetDownloadStatus(*library, 0, handle) == -1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(relay.State(cms.LastPort(3)).finished); // the relay is held up by the full ring
    EXPECT_EQ(vm::StopDownloadFile(*library, 0, handle), 0);
    EXPECT_EQ(library->Downloads().Count(), 0u);
}
