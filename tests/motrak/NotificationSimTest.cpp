// Notifications pushed by the simulated management server reach the unit's callbacks on its
// dispatch thread with their records, however the stream cuts or joins them.

#include "SimHarness.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

using namespace motrak_test;
using Cms = sim::video::VideoCmsService;

namespace {

struct Seen {
    std::mutex mutex;
    std::vector<std::string> events;
    GPS_INFO_S gps{};
    int gpsSpeedArgument = -1;
    ALARM_INFO_S alarm{};
    IT_INFO_S it{};
    std::string feedback;
    void* user = nullptr;

    void Add(std::string e)
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(std::move(e));
    }
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
};

Seen* g_seen = nullptr;

class NotificationTest : public MotrakSimTest {
protected:
    void SetUp() override
    {
        MotrakSimTest::SetUp();
        g_seen = &seen_;
        Vehicle_SetNotifyCBF(
            unit_,
            [](int index, const char* id, int status, void* user) {
                g_seen->user = user;
                g_seen->Add("notify " + std::to_string(index) + " " + id + " " + std::to_string(status));
                return 0;
            },
            &seen_);
        Vehicle_SetGpsCBF(
            unit_,
            [](int, const char* id, GPS_INFO_S info, int speed, void*) {
                {
                    std::lock_guard<std::mutex> lock(g_seen->mutex);
                    g_seen->gps = info;
                    g_seen->gpsSpeedArgument = speed;
                }
                g_seen->Add(std::string("gps ") + id);
                return 0;
            },
            nullptr);
        Vehicle_SetAlarmCBF(
            unit_,
            [](int, const char* id, ALARM_INFO_S info, void*) {
                {
                    std::lock_guard<std::mutex> lock(g_seen->mutex);
                    g_seen->alarm = info;
                }
                g_seen->Add(std::string("alarm ") + id);
                return 0;
            },
            nullptr);
        Vehicle_SetITInfoCBF(unit_, [](int, const char* id, IT_INFO_S* info) {
            {
                std::lock_guard<std::mutex> lock(g_seen->mutex);
                g_seen->it = *info;
            }
            g_seen->Add(std::string("it ") + id);
            return 0;
        });
        Vehicle_SetMessageCBF(unit_, [](int, const char* id, const char* cuid, int seq) {
            g_seen->Add(std::string("message ") + id + " " + cuid + " " + std::to_string(seq));
            return 0;
        });
        Vehicle_SetMsgFeedBackCBF(unit_, [](int, const char* id, const char* cuid, int seq, const char* data, int len) {
            {
                std::lock_guard<std::mutex> lock(g_seen->mutex);
                g_seen->feedback.assign(data ? data : "", static_cast<std::size_t>(len));
            }
            g_seen->Add(std::string("feedback ") + id + " " + cuid + " " + std::to_string(seq));
            return 0;
        });
        ASSERT_EQ(RegisterUnit(), 0);
    }
    void TearDown() override
    {
        MotrakSimTest::TearDown();
        g_seen = nullptr;
    }
    bool WaitEvents(std::size_t n)
    {
        return Eventually([&] { return seen_.Events().size() >= n; });
    }
    Seen seen_;
};

std::string Notify(const std::string& id, const std::string& status)
{
    return Cms::Notification("notify", "get", {{"puid", id}, {"status", status}});
}

} // namespace

TEST_F(NotificationTest, EachKindReachesItsCallbackWithItsRecord)
{
    cms_->Push(Notify("100000002", "1"));
    cms_->Push(Cms::Notification("gps", "get",
                                 {{"puid", "100000001"}, {"longitude", "41075900"}, {"latitude", "8280000"},
                                  {"vehiclespeed", "65"}, {"time", "2013-05-07 08:09:10"}, {"direction", "90"},
                                  {"hemisphere", "EN"}, {"szAddress", "ring road"}}));
    cms_->Push(Cms::Notification("alarm", "get",
                                 {{"puid", "100000001"}, {"status", "1"}, {"alarmtype", "300"},
                                  {"alarmchannelname", "door"}, {"alarmchanneltype", "6"}, {"alarmchannelno", "2"},
                                  {"videochannelno", "1"}, {"userdata", "u"}}));
    cms_->Push(Cms::Notification("itinfo", "get", {{"puid", "100000003"}, {"time", "t"}, {"count", "12"}}));
    cms_->Push(Cms::Notification("message", "set", {{"puid", "100000001"}, {"msgcuid", "200000007"}, {"msgseq", "4"}}));
    cms_->Push("<iq type='get'><query xmlns='vexorcar:signaling:msgfeedback'><puid>100000001</puid>"
               "<msgcuid>200000007</msgcuid><msgseq>5</msgseq><msglen>3</msglen><CDATA>" +
               std::string("x\0y", 3) + "</CDATA></query></iq>");
    cms_->Push(Notify("100000003", "0"));
    ASSERT_TRUE(WaitEvents(7));
    EXPECT_EQ(seen_.Events(),
              (std::vector<std::string>{"notify 0 100000002 1", "gps 100000001", "alarm 100000001", "it 100000003",
                                        "message 100000001 200000007 4", "feedback 100000001 200000007 5",
                                        "notify 0 100000003 0"}));
    std::lock_guard<std::mutex> lock(seen_.mutex);
    EXPECT_EQ(seen_.user, &seen_);
    EXPECT_EQ(seen_.gps.lonDeg, 114);
    EXPECT_EQ(seen_.gps.lonMin, 5);
    EXPECT_DOUBLE_EQ(seen_.gps.lonSec, 59.0);
    EXPECT_EQ(seen_.gps.latDeg, 23);
    EXPECT_EQ(seen_.gps.speed, 65);
    EXPECT_EQ(seen_.gpsSpeedArgument, 65);
    EXPECT_EQ(seen_.gps.direction, 90);
    EXPECT_STREQ(seen_.gps.address, "ring road");
    EXPECT_EQ(seen_.alarm.alarmtype, 44);
    EXPECT_STREQ(seen_.alarm.userdata, "u");
    EXPECT_EQ(seen_.it.count, 12);
    EXPECT_EQ(seen_.feedback, std::string("x\0y", 3));
    EXPECT_NE(Log().find("\talarm out of type <iq type='get'><query xmlns='vexorcar:signaling:alarm'>"),
              std::string::npos);
}

TEST_F(NotificationTest, IncompleteNotificationsReachNoCallback)
{
    cms_->Push(Cms::Notification("notify", "get", {{"status", "1"}}));
    cms_->Push(Cms::Notification("itinfo", "get", {{"puid", "100000003"}, {"time", "t"}}));
    cms_->Push(Cms::Notification("gps", "get", {{"puid", "100000001"}, {"longitude", "1"}, {"latitude", "1"}}));
    cms_->Push(Cms::Notification("message", "get", {{"puid", "100000001"}, {"msgcuid", "2"}, {"msgseq", "4"}}));
    cms_->Push(Notify("100000001", "1"));
    ASSERT_TRUE(WaitEvents(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(seen_.Events(), (std::vector<std::string>{"notify 0 100000001 1"}));
}

TEST_F(NotificationTest, CoalescedSplitAndDamagedStreams)
{
    cms_->Push(Notify("100000001", "1") + Notify("100000002", "0"));
    Cms::Delivery split;
    split.split = true;
    cms_->SetDelivery(split);
    cms_->Push(Notify("100000003", "1"));
    cms_->SetDelivery(Cms::Delivery{});
    // Noise, a message with an overlong value and an overlong unfinished message: each is
    // skipped and the stream picks up at the next message.
    cms_->Push("garbage");
    cms_->Push(Cms::Notification("notify", "get", {{"puid", std::string(1024, '1')}, {"status", "1"}}));
    cms_->Push("<iq type='get'><query xmlns='vexorcar:signaling:notify'><puid>" + std::string(3000, '1'));
    cms_->Push(Notify("100000002", "1"));
    WaitEvents(4);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(seen_.Events(), (std::vector<std::string>{"notify 0 100000001 1", "notify 0 100000002 0",
                                                        "notify 0 100000003 1", "notify 0 100000002 1"}));
}

TEST_F(NotificationTest, ACallbackClearedOrReplacedAppliesToTheNextNotification)
{
    Vehicle_SetNotifyCBF(unit_, nullptr, nullptr);
    cms_->Push(Notify("100000001", "1"));
    cms_->Push(Cms::Notification("itinfo", "get", {{"puid", "100000003"}, {"time", "t"}, {"count", "1"}}));
    ASSERT_TRUE(WaitEvents(1));
    EXPECT_EQ(seen_.Events(), (std::vector<std::string>{"it 100000003"}));
}

TEST_F(NotificationTest, ACallbackCannotTearDownItsOwnUnit)
{
    static std::atomic<int> refused{0};
    Vehicle_SetNotifyCBF(
        unit_,
        [](int index, const char* id, int, void*) {
            if (Vehicle_UnRegister(index) == -1 && Vehicle_GetLastError() == 10 && Vehicle_DestroyCU(index) == -1)
                ++refused;
            g_seen->Add(std::string("notify ") + id);
            return 0;
        },
        nullptr);
    cms_->Push(Notify("100000001", "1"));
    cms_->Push(Notify("100000002", "1"));
    ASSERT_TRUE(WaitEvents(2));
    EXPECT_EQ(refused.load(), 2);
    int online = -1;
    EXPECT_EQ(Vehicle_OnlineQuery(unit_, "100000001", &online), 0) << "the unit keeps working";
}

TEST_F(NotificationTest, APlaceNameLongerThanAnElementOfOtherMessagesIsKeptUpToItsField)
{
    // 63 Chinese characters are 126 bytes in code page 936; with a district name the place text
    // passes 127 bytes, which used to drop the whole position.
    std::string place;
    for (int i = 0; i < 100; ++i)
        place += "\xb1\xb1"; // "北" in code page 936
    const std::string longest(1023, 'p');
    for (const std::string& address : {place, longest}) {
        {
            std::lock_guard<std::mutex> lock(seen_.mutex);
            seen_.events.clear();
        }
        cms_->Push(Cms::Notification("gps", "get",
                                     {{"puid", "100000001"}, {"longitude", "41075900"}, {"latitude", "8280000"},
                                      {"vehiclespeed", "65"}, {"time", "2013-05-07 08:09:10"}, {"szAddress", address}}));
        ASSERT_TRUE(WaitEvents(1)) << address.size();
        std::lock_guard<std::mutex> lock(seen_.mutex);
        EXPECT_EQ(std::string(seen_.gps.address), address);
    }
}
