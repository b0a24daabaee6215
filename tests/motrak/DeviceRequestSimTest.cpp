// Device requests of a registered unit against the simulated management server: replies matched
// by seq whatever their order and framing, judged per request, with their outputs and log lines.

#include "SimHarness.h"

#include <chrono>
#include <cstring>
#include <thread>

using namespace motrak_test;
using Delivery = sim::video::VideoCmsService::Delivery;
using Clock = std::chrono::steady_clock;

namespace {

const char* const P = "100000001";

class DeviceRequestTest : public MotrakSimTest {
protected:
    void SetUp() override
    {
        MotrakSimTest::SetUp();
        ASSERT_EQ(RegisterUnit(), 0);
    }
    std::string Q(const std::string& ns, const std::string& body) const
    {
        return "<iq type='get'><query xmlns='vexorcar:" + ns + "'>" + body + "</query></iq>";
    }
};

} // namespace

TEST_F(DeviceRequestTest, OnlineQueryNeedsOnlyAReplyThatParses)
{
    int online = -1;
    EXPECT_EQ(Vehicle_OnlineQuery(unit_, "100000002", &online), 0);
    EXPECT_EQ(online, 0);
    EXPECT_EQ(LastRequest("onlinequery"), Q("signaling:onlinequery", "<id>100000002</id><seq>N</seq>"));

    cms_->SetReplies("onlinequery", {"<result>404</result><online>1</online>"});
    EXPECT_EQ(Vehicle_OnlineQuery(unit_, P, &online), 0);
    EXPECT_EQ(online, 1);
    cms_->SetReplies("onlinequery", {"<result>200</result>"});
    online = 7;
    EXPECT_EQ(Vehicle_OnlineQuery(unit_, P, &online), 0);
    EXPECT_EQ(online, 7);
}

TEST_F(DeviceRequestTest, SettingRequestsGoOutInTheirElementOrder)
{
    VIDEO_PARA_S video{1, 2, 0, 25, 512, 3, 50};
    EXPECT_EQ(Vehicle_SetVideoPara(unit_, P, 1, 0, &video), 0);
    EXPECT_EQ(LastRequest("videoset"),
              Q("signaling:videoset", "<cuid>200000001</cuid><puid>100000001</puid><bsub>0</bsub><channelnum>1</channelnum>"
                                      "<streamtype>1</streamtype><resolution>2</resolution><bitratetype>0</bitratetype>"
                                      "<framerate>25</framerate><bitrate>512</bitrate><imagequality>3</imagequality>"
                                      "<iframeinterval>50</iframeinterval><seq>N</seq>"));
    PICTURE_PARA_S picture{10, 20, 30, 40};
    EXPECT_EQ(Vehicle_SetPicturePara(unit_, P, 2, 1, &picture), 0);
    EXPECT_EQ(LastRequest("pictureset"),
              Q("signaling:pictureset", "<cuid>200000001</cuid><puid>100000001</puid><channelnum>2</channelnum><bsub>1</bsub>"
                                        "<brightness>10</brightness><contrast>30</contrast><saturation>20</saturation>"
                                        "<hue>40</hue><seq>N</seq>"));
    EXPECT_EQ(Vehicle_MakeIFrame(unit_, P, 3), 0);
    EXPECT_EQ(LastRequest("makeiframe"),
              Q("video:makeiframe", "<cuid>200000001</cuid><puid>100000001</puid><channel>3</channel><seq>N</seq>"));

    DEV_LOGIN_PARA_S login{};
    std::strcpy(login.lbserver, "10.0.0.1");
    std::strcpy(login.szDevId, "100000002");
    std::strcpy(login.psw, "a<b");
    std::size_t before = cms_->Received().Count();
    EXPECT_EQ(Vehicle_SetDevLoginParam(unit_, P, &login), -1);
    EXPECT_EQ(Vehicle_GetLastError(), 3);
    EXPECT_EQ(cms_->Received().Count(), before) << "nothing is sent";
    EXPECT_EQ(Log().find("a<b"), std::string::npos);
}

TEST_F(DeviceRequestTest, ResultJudgedRequestsAndTheirLines)
{
    EXPECT_EQ(Vehicle_Reboot(unit_, P), 0);
    EXPECT_EQ(Vehicle_SetGpsInterval(unit_, P, 30), 0);

    cms_->SetReplies("pictureset", {"<result>500</result>"});
    PICTURE_PARA_S picture{};
    EXPECT_EQ(Vehicle_SetPicturePara(unit_, P, 1, 0, &picture), -1);
    EXPECT_NE(Log().find("\tSetPicturePara Error, <iq type='get'><query xmlns='vexorcar:signaling:pictureset'>"
                         "<result>500</result><seq>"),
              std::string::npos);

    // Reboot writes its line only for a reply that does not parse (which cannot be matched to
    // its request anyway), so a refusal is quiet.
    cms_->SetReplies("reboot", {"<result>500</result>"});
    EXPECT_EQ(Vehicle_Reboot(unit_, P), -1);
    EXPECT_EQ(Log().find("\tReboot RecvPacket"), std::string::npos);

    cms_->SetReplies("gpsintervalget", {"<result>200</result>"});
    int interval = 5;
    EXPECT_EQ(Vehicle_GetGpsInterval(unit_, P, &interval), -1);
    cms_->SetReplies("gpsintervalget", {"<result>200</result><interval>45</interval>"});
    EXPECT_EQ(Vehicle_GetGpsInterval(unit_, P, &interval), 0);
    EXPECT_EQ(interval, 45);

    cms_->SetReplies("getdevaddr", {"<result>200</result><puid>100000009</puid><ip>10.9.9.9</ip><port>80</port>"});
    DEV_ADDR_S addr{};
    EXPECT_EQ(Vehicle_GetDevAddr(unit_, P, &addr), -1) << "the address of another device";
    cms_->SetReplies("getdevaddr", {"<result>200</result><puid>100000001</puid><ip>10.1.1.1</ip><port>80</port>"});
    EXPECT_EQ(Vehicle_GetDevAddr(unit_, P, &addr), 0);
    EXPECT_STREQ(addr.ip, "10.1.1.1");

    cms_->SetReplies("gpsget", {"<result>200</result><puid>100000001</puid><longitude>41075900</longitude>"
                                "<latitude>8280000</latitude><vehiclespeed>12</vehiclespeed><time>t1</time>"
                                "<szAddress>never</szAddress>"});
    GPS_INFO_S gps{};
    std::strcpy(gps.address, "kept");
    EXPECT_EQ(Vehicle_GetGps(unit_, P, &gps), 0);
    EXPECT_EQ(gps.lonDeg, 114);
    EXPECT_STREQ(gps.address, "kept");

    DEVICE_INFO_S info{};
    EXPECT_EQ(Vehicle_GetDeviceInfo(unit_, P, &info), 0);
    EXPECT_STREQ(info.devicename, "bus 1");
    EXPECT_EQ(info.channelnum, 4);
}

TEST_F(DeviceRequestTest, NoReplyTimesOutAndALateReplyIsDropped)
{
    Delivery drop;
    drop.drop = true;
    cms_->SetDelivery(drop);
    auto start = Clock::now();
    EXPECT_EQ(Vehicle_Reboot(unit_, P), -1);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(ShortTiming().replyWaitMs - 100));
    EXPECT_TRUE(Logged("Reboot Error,RecvPacket Time Out\n"));

    Delivery late;
    late.delayMs = ShortTiming().replyWaitMs + 300;
    cms_->SetDelivery(late);
    EXPECT_EQ(Vehicle_SetGpsInterval(unit_, P, 1), -1);
    cms_->SetDelivery(Delivery{});
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the late reply arrives and finds nobody
    int interval = 0;
    cms_->SetReplies("gpsintervalget", {"<result>200</result><interval>9</interval>"});
    EXPECT_EQ(Vehicle_GetGpsInterval(unit_, P, &interval), 0);
    EXPECT_EQ(interval, 9);
}

TEST_F(DeviceRequestTest, RepliesOutOfOrderCoalescedOrSplit)
{
    cms_->SetReplies("gpsintervalget", {"<result>200</result><interval>30</interval>"});
    cms_->SetReplies("itintervalget", {"<result>200</result><interval>60</interval>"});
    Delivery modes[3];
    modes[0].batch = 2;
    modes[0].reverse = true;
    modes[1].batch = 2;
    modes[1].oneWrite = true;
    modes[2].split = true;
    for (const Delivery& mode : modes) {
        cms_->SetDelivery(mode);
        int gps = 0, it = 0, rg = -1, ri = -1;
        std::thread a([&] { rg = Vehicle_GetGpsInterval(unit_, P, &gps); });
        std::thread b([&] { ri = Vehicle_GetITInfoInterval(unit_, P, &it); });
        a.join();
        b.join();
        EXPECT_EQ(rg, 0);
        EXPECT_EQ(ri, 0);
        EXPECT_EQ(gps, 30) << "each requester gets its own reply";
        EXPECT_EQ(it, 60);
    }
}

TEST_F(DeviceRequestTest, SearchFileCollectsSeveralReplies)
{
    TIME_INFO_S from{2013, 5, 7, 8, 9, 10};
    TIME_INFO_S to{2013, 5, 7, 23, 0, 0};
    cms_->SetReplies("searchfile",
                     {"<result>200</result><totalfilecount>3</totalfilecount><fn>A</fn><fn>B</fn>", "<fn>C</fn>"});
    FILE_LIST_S* list = Vehicle_SearchFile(unit_, P, 1, 255, &from, &to);
    std::string names;
    for (FILE_LIST_S* n = list; n; n = n->next)
        names += n->fileName;
    Vehicle_FreeFileList(list);
    EXPECT_EQ(names, "CBA");
    EXPECT_NE(LastRequest("searchfile").find("<starttime>20130507080910</starttime><endtime>20130507230000</endtime>"),
              std::string::npos);

    // The last reply never comes: the names so far after the wait.
    cms_->SetReplies("searchfile", {"<result>200</result><totalfilecount>3</totalfilecount><fn>A</fn><fn>B</fn>"});
    list = Vehicle_SearchFile(unit_, P, 1, 255, &from, &to);
    names.clear();
    for (FILE_LIST_S* n = list; n; n = n->next)
        names += n->fileName;
    Vehicle_FreeFileList(list);
    EXPECT_EQ(names, "BA");
    EXPECT_TRUE(Logged("SearchFile Error,RecvPacket Time Out\n"));

    cms_->SetReplies("searchfile", {"<result>200</result><totalfilecount>0</totalfilecount>"});
    EXPECT_EQ(Vehicle_SearchFile(unit_, P, 1, 255, &from, &to), nullptr);
}

TEST_F(DeviceRequestTest, AlarmOutputStatesAreCached)
{
    cms_->SetReplies("alarmoutget", {"<result>200</result><alarmnum>3</alarmnum><status>5</status>"});
    int state = -1;
    EXPECT_EQ(Vehicle_GetAlarmOut(unit_, P, 1, &state), 0);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(Vehicle_GetAlarmOut(unit_, P, 2, &state), 0);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(Vehicle_GetAlarmOut(unit_, P, 3, &state), 0);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(cms_->Received().OfKind("alarmoutget").size(), 1u);
    EXPECT_EQ(Vehicle_GetAlarmOut(unit_, "100000002", 1, &state), 0);
    EXPECT_EQ(cms_->Received().OfKind("alarmoutget").size(), 2u) << "another device asks again";

    std::this_thread::sleep_for(std::chrono::milliseconds(ShortTiming().alarmOutCacheMs + 50));
    cms_->SetReplies("alarmoutget", {"<result>500</result>"});
    state = -1;
    EXPECT_EQ(Vehicle_GetAlarmOut(unit_, "100000002", 1, &state), -1);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(cms_->Received().OfKind("alarmoutget").size(), 3u);
}

TEST_F(DeviceRequestTest, PanTiltZoomBlockAndTransparentData)
{
    std::string block(40, '\0');
    for (int i = 0; i < 40; ++i)
        block[i] = static_cast<char>(i);
    cms_->SetReplies("ptzcontrol", {"<result>200</result><datalen>40</datalen><CDATA>" + block + "</CDATA>"});
    char area[16] = {};
    char* out = area;
    EXPECT_EQ(Vehicle_PTZControlEx(unit_, P, 1, 18, 0, &out), 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(area[i], static_cast<char>(24 + i));
    std::memset(area, 0x7f, sizeof area);
    EXPECT_EQ(Vehicle_PTZControlEx(unit_, P, 1, 17, 0, &out), 0);
    EXPECT_EQ(area[0], 0x7f) << "only action 18 copies";
    cms_->SetReplies("ptzcontrol",
                     {"<result>200</result><datalen>39</datalen><CDATA>" + block.substr(0, 39) + "</CDATA>"});
    EXPECT_EQ(Vehicle_PTZControlEx(unit_, P, 1, 18, 0, &out), 0);
    EXPECT_EQ(area[0], 0x7f);

    EXPECT_EQ(Vehicle_TransChanData(unit_, P, "ab\0de", 5), -1) << "no transparent-data callback set";
    Vehicle_SetTransDataCBF(unit_, [](int, int, char*, char*, int) { return 0; }, 1);
    EXPECT_EQ(Vehicle_TransChanData(unit_, P, "ab\0de", 5), 0);
    ASSERT_TRUE(Eventually([&] { return !cms_->Received().OfKind("cdata").empty(); }));
    EXPECT_EQ(LastRequest("cdata"), Q("signaling:cdata", "<cuid>200000001</cuid><puid>100000001</puid><datalen>5</datalen>"
                                                         "<CDATA>" +
                                                             std::string("ab\0de", 5) + "</CDATA><seq>N</seq>"));
    int max = 0, now = 0;
    cms_->SetReplies("getfluxcountinfo", {"<isusefluxlimit>1</isusefluxlimit><fluxmaxkb>1000</fluxmaxkb><nowkbuse>333</nowkbuse>"});
    EXPECT_EQ(Vehicle_GetDeviceFluxUsePrecent(unit_, P, &max, &now), 33);
    EXPECT_EQ(max, 1000);
}
