// The platform connection against the simulated load balancer and management server.

#include "VideoSimHarness.h"

#include <mutex>
#include <set>
#include <vector>

using namespace video_test;
using motrak_test::Eventually;

namespace {

struct Notified {
    std::mutex mutex;
    std::vector<std::pair<std::string, int>> calls;
    std::set<int> indexes;
    void* user = nullptr;

    static int Callback(int index, const char* id, int state, void* user)
    {
        auto* self = static_cast<Notified*>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->calls.emplace_back(id, state);
        self->indexes.insert(index);
        self->user = user;
        return 0;
    }
    std::size_t Size()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls.size();
    }
};

std::map<std::string, int> DeviceSet(VexorServer& server)
{
    std::shared_lock<std::shared_mutex> lock(server.GetDevSet().lock);
    return server.GetDevSet().map;
}

class VexorServerSimTest : public VideoSimTest {};

} // namespace

TEST_F(VexorServerSimTest, LogsInAndPollsTheOnlineStateOfSixtyDevicesOneAtATime)
{
    Notified notified;
    server_->SetNotifyCBF(&Notified::Callback, &notified);
    ASSERT_TRUE(Login());
    EXPECT_TRUE(server_->IsLogin());
    EXPECT_EQ(cms_->Registrations(), 1);
    EXPECT_FALSE(Login()) << "a second login while logged in";
    EXPECT_TRUE(server_->IsLogin());
    EXPECT_EQ(cms_->Registrations(), 1);

    for (int n = 1; n <= kDevices; ++n)
        ASSERT_TRUE(server_->CheckOnline(DeviceId(n).c_str()));
    ASSERT_TRUE(Eventually([&] { return notified.Size() == kDevices; }));
    EXPECT_EQ(server_->CheckOnlineSize(), 0);
    const std::map<std::string, int> states = DeviceSet(*server_);
    ASSERT_EQ(states.size(), static_cast<std::size_t>(kDevices));
    for (int n = 1; n <= kDevices; ++n)
        EXPECT_EQ(states.at(DeviceId(n)), FixtureState(n)) << n;
    std::lock_guard<std::mutex> lock(notified.mutex);
    for (int n = 1; n <= kDevices; ++n)
        EXPECT_EQ(notified.calls[static_cast<std::size_t>(n - 1)], std::make_pair(DeviceId(n), FixtureState(n)))
            << "asked in queue order";
    EXPECT_EQ(notified.indexes, std::set<int>{0});
    EXPECT_EQ(notified.user, &notified);
    EXPECT_EQ(Count("onlinequery"), static_cast<std::size_t>(kDevices));
    EXPECT_EQ(LastRequest("onlinequery"),
              "<iq type='get'><query xmlns='vexorcar:signaling:onlinequery'><id>100000060</id><seq>N</seq></query></iq>");
}

TEST_F(VexorServerSimTest, EveryRefusedLoginLeavesNothingHeldAndTheNextLoginStartsAfresh)
{
    const struct {
        const char* user;
        const char* password;
        bool lbReachable;
    } refused[] = {
        {"vdemo", "secret-pass", true},     // no client unit id of the platform's form
        {"200000001", "wrong", true},       // wrong password
        {"200000009", "secret-pass", true}, // unknown unit
        {"200000001", "secret-pass", false},
    };
    for (const auto& r : refused) {
        const std::uint16_t port = r.lbReachable ? lb_->Port() : static_cast<std::uint16_t>(1);
        EXPECT_FALSE(server_->Login("127.0.0.1", port, r.user, r.password)) << r.user << " " << r.password;
        EXPECT_FALSE(server_->IsLogin());
    }
    EXPECT_EQ(cms_->Registrations(), 0);
    ASSERT_TRUE(Login());
    EXPECT_TRUE(server_->IsLogin());
}

TEST_F(VexorServerSimTest, TheQueueTakesOneMoreAtAThousandAndAnIdQueuedTwiceIsAskedTwice)
{
    for (int i = 0; i < 1001; ++i)
        ASSERT_TRUE(server_->CheckOnline("100000002")) << i;
    EXPECT_EQ(server_->CheckOnlineSize(), 1001);
    EXPECT_FALSE(server_->CheckOnline("100000001")) << "1001 wait already";
    EXPECT_EQ(server_->CheckOnlineSize(), 1001);

    Notified notified;
    server_->SetNotifyCBF(&Notified::Callback, &notified);
    ASSERT_TRUE(Login()); // ids queued while logged out are asked after the login
    // The caller's timer reads the size while the polling thread takes ids off the queue.
    ASSERT_TRUE(Eventually([&] { return server_->CheckOnlineSize() == 0; }, 60000));
    ASSERT_TRUE(Eventually([&] { return notified.Size() == 1001; }, 60000));
    EXPECT_EQ(Count("onlinequery"), 1001u);
    EXPECT_EQ(DeviceSet(*server_), (std::map<std::string, int>{{"100000002", 1}}));
}

TEST_F(VexorServerSimTest, LogoutEndsThePollingThreadBeforeItEmptiesTheDeviceSet)
{
    Notified notified;
    server_->SetNotifyCBF(&Notified::Callback, &notified);
    ASSERT_TRUE(Login());
    sim::video::VideoCmsService::Delivery slow;
    slow.delayMs = 400; // every reply comes late: logout meets a query in progress
    cms_->SetDelivery(slow);
    for (int n = 1; n <= 5; ++n)
        server_->CheckOnline(DeviceId(n).c_str());
    ASSERT_TRUE(Eventually([&] { return Count("onlinequery") >= 1; }));
    server_->Logout();
    EXPECT_FALSE(server_->IsLogin());
    const std::size_t calls = notified.Size();
    EXPECT_TRUE(DeviceSet(*server_).empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_TRUE(DeviceSet(*server_).empty()) << "no query answered after the logout writes the set";
    EXPECT_EQ(notified.Size(), calls);
    EXPECT_GE(server_->CheckOnlineSize(), 3) << "what was still queued waits for the next login";
}

TEST_F(VexorServerSimTest, RecordingSearchesSendTheWindowAndParseTheListedNames)
{
    ASSERT_TRUE(Login());
    cms_->SetReplies("searchfile", {"<result>200</result><totalfilecount>2</totalfilecount>"
                                    "<fn>ch02_20261225080000_20261225083000.264</fn>"
                                    "<fn>ch02_20261225083000_20261225090000.264</fn>"});
    std::vector<VexorServer::DevRecFile> found{VexorServer::DevRecFile{}};
    ASSERT_TRUE(server_->SearchDevRecord("100000004", 2, VideoTime{2026, 12, 25, 8, 0, 0},
                                         VideoTime{2026, 12, 25, 23, 59, 59}, &found));
    EXPECT_NE(LastRequest("searchfile").find("<puid>100000004</puid><channelnum>2</channelnum><filetype>255</filetype>"
                                             "<starttime>20261225080000</starttime><endtime>20261225235959</endtime>"),
              std::string::npos)
        << LastRequest("searchfile");
    ASSERT_EQ(found.size(), 2u);
    // The platform's list holds the names last first.
    EXPECT_EQ(found[0].fileName, "ch02_20261225083000_20261225090000.264");
    EXPECT_EQ(found[1].fileName, "ch02_20261225080000_20261225083000.264");
    EXPECT_EQ(found[1].channel, 2);
    EXPECT_EQ(found[1].start.hour, 8);
    EXPECT_EQ(found[1].end.minute, 30);

    cms_->SetReplies("searchfile", {});
    EXPECT_TRUE(server_->SearchDevRecord("199999999", 1, VideoTime{}, VideoTime{}, &found));
    EXPECT_TRUE(found.empty()) << "a device the platform does not know";
}

TEST_F(VexorServerSimTest, WithoutSetRepliesASearchFindsARecordingForEachHourOfItsWindow)
{
    ASSERT_TRUE(Login());
    std::vector<VexorServer::DevRecFile> found;
    ASSERT_TRUE(server_->SearchDevRecord("100000004", 2, VideoTime{2026, 12, 25, 8, 30, 0},
                                         VideoTime{2026, 12, 25, 11, 15, 0}, &found));
    std::vector<std::string> names;
    for (const auto& file : found)
        names.push_back(file.fileName);
    EXPECT_EQ(names, (std::vector<std::string>{"ch02_20261225110000_20261225111500.264",
                                                "ch02_20261225100000_20261225105959.264",
                                                "ch02_20261225090000_20261225095959.264",
                                                "ch02_20261225083000_20261225085959.264"}));
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found.back().channel, 2);
    EXPECT_EQ(found.back().start.minute, 30);
    EXPECT_EQ(found.back().end.hour, 8);
}

TEST_F(VexorServerSimTest, ADeviceThatChangesItsStateIsNotifiedAndAnsweredSoAfterwards)
{
    Notified notified;
    server_->SetNotifyCBF(&Notified::Callback, &notified);
    ASSERT_TRUE(Login());
    const std::string offline = DeviceId(3); // offline in the fixture
    EXPECT_EQ(cms_->SetDeviceOnline(offline, 1), 1);
    ASSERT_TRUE(Eventually([&] { return notified.Size() == 1; }));
    {
        std::lock_guard<std::mutex> lock(notified.mutex);
        EXPECT_EQ(notified.calls.back(), std::make_pair(offline, 1)) << "the platform's own notification";
    }
    ASSERT_TRUE(server_->CheckOnline(offline.c_str()));
    ASSERT_TRUE(Eventually([&] { return DeviceSet(*server_)[offline] == 1; }));
    EXPECT_EQ(cms_->SetDeviceOnline(offline, 0), 1);
    ASSERT_TRUE(server_->CheckOnline(offline.c_str()));
    ASSERT_TRUE(Eventually([&] { return notified.Size() == 4; }));
    EXPECT_EQ(DeviceSet(*server_)[offline], 0);
    EXPECT_EQ(cms_->DeviceOnline(DeviceId(1)), 1) << "the others as the fixture says";
    EXPECT_EQ(cms_->DeviceOnline("199999999"), 0);
}
