#include "NotificationRecords.h"
#include "RequestBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace motrak;

namespace {

const std::string P = "100000001";

std::string Q(const std::string& ns, const std::string& body)
{
    return "<iq type='get'><query xmlns='vexorcar:" + ns + "'>" + body + "</query></iq>";
}

std::string U(const std::string& more, int seq)
{
    return "<cuid>200000001</cuid><puid>100000001</puid>" + more + "<seq>" + std::to_string(seq) + "</seq>";
}

XmlMessage Parse(const std::string& text)
{
    XmlMessage m;
    m.SetData(text.data(), static_cast<int>(text.size()));
    EXPECT_EQ(m.Parse(), 0) << text;
    return m;
}

std::string Reply(const std::string& body)
{
    return "<iq type='get'><query xmlns='vexorcar:signaling:x'>" + body + "<seq>1</seq></query></iq>";
}

} // namespace

TEST(RequestBuilderTest, ExactRequestTexts)
{
    RequestBuilder b("200000001");
    VIDEO_PARA_S video{1, 2, 0, 25, 512, 3, 50};
    PICTURE_PARA_S picture{10, 20, 30, 40};
    OSD_INFO_S osd{1, 2, 3, 4, "cam", "car"};
    DEV_LOGIN_PARA_S login{};
    std::strcpy(login.lbserver, "10.0.0.1");
    login.lbport = 5660;
    std::strcpy(login.szDevId, "100000002");
    std::strcpy(login.psw, "pw");
    TIME_INFO_S from{2013, 5, 7, 8, 9, 10};
    TIME_INFO_S to{2013, 12, 31, 23, 59, 59};

    struct Case {
        std::string built;
        std::string expected;
    } cases[] = {
        {RequestBuilder::BuildQueryLB("200000001"),
         Q("signaling:querylb", "<id>200000001</id>")},
        {RequestBuilder::BuildRegister("200000001", "0123456789abcdef0123456789abcdef"),
         Q("signaling:register", "<id>200000001</id><passwd>0123456789abcdef0123456789abcdef</passwd><type>2</type>")},
        {RequestBuilder::BuildHeartbeat(), "<iq type='get'><query xmlns='vexorcar:signaling:heartbeat'></query></iq>"},
        {b.BuildOnlineQuery(P, 3), Q("signaling:onlinequery", "<id>100000001</id><seq>3</seq>")},
        {b.BuildDeviceInfo(P, 4), Q("signaling:deviceinfo", U("", 4))},
        {b.BuildReboot(P, 5), Q("signaling:reboot", U("", 5))},
        {b.BuildMakeIFrame(P, 2, 6), Q("video:makeiframe", U("<channel>2</channel>", 6))},
        {b.BuildPTZControl(P, 1, 18, -3, 7),
         Q("signaling:ptzcontrol", U("<channelnum>1</channelnum><action>18</action><param>-3</param>", 7))},
        {b.BuildGetVideoPara(P, 1, 0, 8), Q("signaling:videoget", U("<bsub>0</bsub><channelnum>1</channelnum>", 8))},
        {b.BuildSetVideoPara(P, 1, 0, video, 9),
         Q("signaling:videoset",
           U("<bsub>0</bsub><channelnum>1</channelnum><streamtype>1</streamtype><resolution>2</resolution>"
             "<bitratetype>0</bitratetype><framerate>25</framerate><bitrate>512</bitrate>"
             "<imagequality>3</imagequality><iframeinterval>50</iframeinterval>",
             9))},
        {b.BuildGetPicturePara(P, 2, 1, 10),
         Q("signaling:pictureget", U("<channelnum>2</channelnum><bsub>1</bsub>", 10))},
        {b.BuildSetPicturePara(P, 2, 1, picture, 11),
         Q("signaling:pictureset", U("<channelnum>2</channelnum><bsub>1</bsub><brightness>10</brightness>"
                                     "<contrast>30</contrast><saturation>20</saturation><hue>40</hue>",
                                     11))},
        {b.BuildGetOSD(P, 3, 12), Q("signaling:osdget", U("<channel>3</channel>", 12))},
        {b.BuildSetOSD(P, 3, osd, 13),
         Q("signaling:osdset", U("<channel>3</channel><chanX>1</chanX><chanY>2</chanY><timeX>3</timeX><timeY>4</timeY>"
                                 "<chanName>cam</chanName><carinfo>car</carinfo>",
                                 13))},
        {b.BuildGetAlarmOut(P, 14), Q("signaling:alarmoutget", U("", 14))},
        {b.BuildSetAlarmOut(P, 2, 1, 15),
         Q("signaling:alarmoutset", U("<alarmport>2</alarmport><action>1</action>", 15))},
        {b.BuildSetManualRecord(P, 1, 1, 16),
         Q("signaling:manualrecordset", U("<channel>1</channel><action>1</action>", 16))},
        {b.BuildGetManualRecordStatus(P, 1, 17), Q("signaling:manualrecordstatusget", U("<channel>1</channel>", 17))},
        {b.BuildSearchFile(P, 1, 255, from, to, 18),
         Q("signaling:searchfile", U("<channelnum>1</channelnum><filetype>255</filetype>"
                                     "<starttime>20130507080910</starttime><endtime>20131231235959</endtime>",
                                     18))},
        {b.BuildResume(P, 19), Q("signaling:resume", U("", 19))},
        {b.BuildSetDevLoginParam(P, login, 20),
         Q("signaling:loginparamset",
           U("<lbserver>10.0.0.1</lbserver><lbport>5660</lbport><id>100000002</id><psw>pw</psw>", 20))},
        {b.BuildSwitchVideo(P, 2, 21), Q("signaling:switchvideo", U("<channelnum>2</channelnum>", 21))},
        {b.BuildMessage(P, "hello", 22), Q("signaling:message", U("<message>hello</message>", 22))},
        {b.BuildSetGpsInterval(P, 30, 23), Q("signaling:gpsintervalset", U("<interval>30</interval>", 23))},
        {b.BuildGetGpsInterval(P, 24), Q("signaling:gpsintervalget", U("", 24))},
        {b.BuildSetITInfoInterval(P, 60, 25), Q("signaling:itintervalset", U("<interval>60</interval>", 25))},
        {b.BuildGetITInfoInterval(P, 26), Q("signaling:itintervalget", U("", 26))},
        {b.BuildSetTransChan(P, 1, 0, 27), Q("signaling:cdataset", U("<chan>1</chan><status>0</status>", 27))},
        {b.BuildGetGps(P, 28), Q("signaling:gpsget", U("", 28))},
        {b.BuildGetDevAddr(P, 29), Q("signaling:getdevaddr", U("", 29))},
        {b.BuildGetFluxCountInfo(P, 30), Q("signaling:getfluxcountinfo", "<puid>100000001</puid><seq>30</seq>")},
        {b.BuildRestartRemoteServer(true, false, true, 31),
         Q("signaling:restartremotesrv", "<LBRestart>1</LBRestart><CMSRestart>0</CMSRestart><VTDURestart>1</VTDURestart>"
                                         "<seq>31</seq>")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

TEST(RequestBuilderTest, TransparentDataForms)
{
    RequestBuilder b("200000001");
    TRANS_DATA_S data{};
    data.msgtype = 2;
    data.msgseq = 9;
    data.msglife = 3;
    data.msglevel = 1;
    EXPECT_EQ(b.BuildTransData(P, data, "hi", 5),
              Q("signaling:cdata", "<cuid>200000001</cuid><puid>100000001</puid><msgtype>2</msgtype><msgseq>9</msgseq>"
                                   "<msgcuid>200000001</msgcuid><msglife>3</msglife><msglevel>1</msglevel>"
                                   "<msglen>2</msglen><CDATA>hi</CDATA><seq>5</seq>"));
    std::string raw("ab\0de", 5);
    std::string chan = b.BuildTransChanData(P, raw.data(), 5, 6);
    EXPECT_EQ(chan, Q("signaling:cdata", "<cuid>200000001</cuid><puid>100000001</puid><datalen>5</datalen><CDATA>" + raw +
                                             "</CDATA><seq>6</seq>"));
}

TEST(RequestBuilderTest, TextsBeyondTheRequestBufferAreNotBuilt)
{
    RequestBuilder b("200000001");
    DEV_LOGIN_PARA_S login{};
    std::memset(login.lbserver, 'a', sizeof login.lbserver); // unterminated: read up to the field's end
    std::strcpy(login.szDevId, "100000002");
    std::memset(login.psw, 'p', sizeof login.psw - 1);
    std::string text = b.BuildSetDevLoginParam(P, login, 1);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("<lbserver>" + std::string(32, 'a') + "</lbserver>"), std::string::npos);
    EXPECT_TRUE(b.BuildMessage(P, std::string(1000, 'm'), 1).empty());
}

TEST(ReplyParserTest, VideoParametersRequireAllSeven)
{
    const std::string all = "<streamtype>1</streamtype><resolution>3</resolution><bitratetype>1</bitratetype>"
                            "<bitrate>1024</bitrate><framerate>300</framerate><iframeinterval>50</iframeinterval>"
                            "<imagequality>2</imagequality>";
    VIDEO_PARA_S v{};
    ASSERT_EQ(RequestBuilder::ParserGetVideoPara(Reply(all + "<extra>9</extra>"), &v), 0);
    EXPECT_EQ(v.streamtype, 1);
    EXPECT_EQ(v.resolution, 3);
    EXPECT_EQ(v.bitratetype, 1);
    EXPECT_EQ(v.framerate, 44) << "300 keeps its low 8 bits";
    EXPECT_EQ(v.bitrate, 1024);
    EXPECT_EQ(v.imagequality, 2);
    EXPECT_EQ(v.iframeinterval, 50);

    VIDEO_PARA_S untouched{9, 9, 9, 9, 9, 9, 9};
    std::string missing = all;
    missing.erase(missing.find("<imagequality>"));
    EXPECT_EQ(RequestBuilder::ParserGetVideoPara(Reply(missing), &untouched), -1);
    EXPECT_EQ(untouched.bitrate, 9);
    EXPECT_EQ(RequestBuilder::ParserGetVideoPara("<iq>", &untouched), -1);
}

TEST(ReplyParserTest, PictureAndOsd)
{
    PICTURE_PARA_S p{};
    ASSERT_EQ(RequestBuilder::ParserGetPicturePara(
                  Reply("<brightness>10</brightness><saturation>20</saturation><contrast>30</contrast><hue>40</hue>"), &p),
              0);
    EXPECT_EQ((std::array<int, 4>{p.brightness, p.saturation, p.contrast, p.hue}), (std::array<int, 4>{10, 20, 30, 40}));
    EXPECT_EQ(RequestBuilder::ParserGetPicturePara(Reply("<brightness>10</brightness><saturation>20</saturation><hue>40</hue>"), &p), -1);

    OSD_INFO_S osd{};
    std::strcpy(osd.carinfo, "mine");
    const std::string base = "<chanX>1</chanX><chanY>2</chanY><timeX>3</timeX><timeY>4</timeY>";
    ASSERT_EQ(RequestBuilder::ParserGetOSD(Reply(base + "<chanName>" + std::string(40, 'c') + "</chanName>"), &osd), 0);
    EXPECT_STREQ(osd.carinfo, "mine") << "an absent carinfo keeps the caller's text";
    EXPECT_EQ(std::string(osd.chanName), std::string(31, 'c')) << "cut to the field";
    EXPECT_EQ(osd.iTimeY, 4);
    EXPECT_EQ(RequestBuilder::ParserGetOSD(Reply(base), &osd), -1);
}

TEST(ReplyParserTest, DeviceInfoGroupOfFive)
{
    const std::string required = "<devicename>dvr</devicename><softwareversion>V2</softwareversion>"
                                 "<channelnum>4</channelnum><disknum>1</disknum><alarminnum>2</alarminnum>"
                                 "<alarmoutnum>3</alarmoutnum>";
    DEVICE_INFO_S d{};
    d.video = 77;
    std::memcpy(d.harddisk, "keep", 5);
    ASSERT_EQ(RequestBuilder::ParserGetDeviceInfo(
                  Reply(required + "<trans>1</trans><io>1</io><harddisk>x</harddisk><video>2</video><record>3</record>"),
                  &d),
              0);
    EXPECT_STREQ(d.devicename, "dvr");
    EXPECT_EQ(d.alarmoutnum, 3);
    EXPECT_EQ(d.trans, 1);
    EXPECT_EQ(d.video, 77) << "four of the five grouped elements write none of them";
    EXPECT_STREQ(d.harddisk, "keep");

    ASSERT_EQ(RequestBuilder::ParserGetDeviceInfo(
                  Reply(required + "<io>1</io><harddisk>0123456789</harddisk><video>2</video><record>3</record>"
                                   "<adapter>4</adapter>"),
                  &d),
              0);
    EXPECT_EQ(std::string(d.harddisk, 8), "01234567");
    EXPECT_EQ(d.adapter, 4);
    EXPECT_EQ(RequestBuilder::ParserGetDeviceInfo(Reply("<devicename>dvr</devicename>"), &d), -1);
}

TEST(ReplyParserTest, AlarmOutputBitsFluxAndAddress)
{
    const std::string alarm = Reply("<result>200</result><alarmnum>3</alarmnum><status>5</status>");
    int expected[] = {1, 0, 1, 0};
    for (int port = 1; port <= 4; ++port) {
        int state = -1;
        EXPECT_EQ(RequestBuilder::ParserGetAlarmOut(alarm, &state, port), 0);
        EXPECT_EQ(state, expected[port - 1]) << port;
    }
    int state = 7;
    EXPECT_EQ(RequestBuilder::ParserGetAlarmOut(Reply("<status>5</status>"), &state, 1), -1);
    EXPECT_EQ(state, 0);

    struct Flux {
        std::string body;
        int result, max, now;
    } flux[] = {
        {"<isusefluxlimit>0</isusefluxlimit><fluxmaxkb>9</fluxmaxkb>", 255, 0, 0},
        {"", 255, 0, 0},
        {"<isusefluxlimit>1</isusefluxlimit><fluxmaxkb>1000</fluxmaxkb><nowkbuse>333</nowkbuse>", 33, 1000, 333},
        {"<isusefluxlimit>1</isusefluxlimit><fluxmaxkb>1000</fluxmaxkb><nowkbuse>1500</nowkbuse>", 100, 1000, 1500},
        {"<isusefluxlimit>1</isusefluxlimit><nowkbuse>5</nowkbuse>", -1, 0, 0},
    };
    for (const Flux& f : flux) {
        int max = -1, now = -1;
        EXPECT_EQ(RequestBuilder::ParserGetFluxCountInfo(Reply(f.body), &max, &now), f.result) << f.body;
        EXPECT_EQ(max, f.max) << f.body;
        EXPECT_EQ(now, f.now) << f.body;
    }

    DEV_ADDR_S addr{};
    EXPECT_EQ(RequestBuilder::ParserGetDevAddr(Parse(Reply("<puid>100000001</puid><ip>10.1.1.1</ip><port>90</port>")),
                                               P, &addr),
              0);
    EXPECT_STREQ(addr.ip, "10.1.1.1");
    EXPECT_EQ(addr.port, 90);
    DEV_ADDR_S other{};
    EXPECT_EQ(RequestBuilder::ParserGetDevAddr(Parse(Reply("<puid>100000009</puid><ip>10.9.9.9</ip><port>1</port>")), P,
                                               &other),
              -1)
        << "an address of another device is not this one's";
    EXPECT_EQ(other.port, 0);
}

TEST(NotificationRecordTest, CoordinateSplit)
{
    struct Case {
        const char* text;
        int deg, min;
        double sec;
    } cases[] = {
        {"41075900", 114, 5, 59.0}, {"41075999", 114, 5, 59.99}, {"8280000", 23, 0, 0.0},
        {"360000", 1, 0, 0.0},      {"5999", 0, 0, 59.99},       {"0", 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        Coordinate x = SplitCoordinate(c.text);
        EXPECT_EQ(x.deg, c.deg) << c.text;
        EXPECT_EQ(x.min, c.min) << c.text;
        EXPECT_DOUBLE_EQ(x.sec, c.sec) << c.text;
    }
}

TEST(NotificationRecordTest, PositionAndAlarmRecords)
{
    GPS_INFO_S g{};
    XmlMessage gps = Parse(Reply("<puid>100000001</puid><longitude>41075900</longitude><latitude>8280000</latitude>"
                                 "<vehiclespeed>65</vehiclespeed><time>2013-05-07 08:09:10</time><hemisphere>E</hemisphere>"
                                 "<szAddress>road</szAddress>"));
    ASSERT_TRUE(FillGpsInfo(gps, &g, false));
    EXPECT_EQ(g.lonDeg, 114);
    EXPECT_EQ(g.latDeg, 23);
    EXPECT_EQ(g.speed, 65);
    EXPECT_EQ(g.direction, 0);
    EXPECT_EQ(g.hemisphere[0], 'E');
    EXPECT_EQ(g.hemisphere[1], '\0');
    EXPECT_STREQ(g.address, "") << "a position request never writes the address";
    ASSERT_TRUE(FillGpsInfo(gps, &g, true));
    EXPECT_STREQ(g.address, "road");
    GPS_INFO_S none{};
    EXPECT_FALSE(FillGpsInfo(Parse(Reply("<puid>1</puid><longitude>1</longitude><latitude>1</latitude><time>t</time>")),
                             &none, true));

    ALARM_INFO_S a{};
    XmlMessage alarm = Parse(Reply("<puid>100000001</puid><status>1</status><alarmtype>300</alarmtype>"
                                   "<alarmchannelname>door</alarmchannelname><alarmchanneltype>6</alarmchanneltype>"
                                   "<alarmchannelno>2</alarmchannelno><videochannelno>3</videochannelno>"));
    ASSERT_TRUE(FillAlarmInfo(alarm, &a));
    EXPECT_EQ(a.alarmtype, 44);
    EXPECT_EQ(a.alarmchanneltype, 6);
    EXPECT_STREQ(a.alarmchannelname, "door");
    EXPECT_STREQ(a.userdata, "");
}

TEST(NotificationRecordTest, FileListComesOutReversed)
{
    XmlMessage first = Parse(Reply("<totalfilecount>3</totalfilecount><fn>A</fn><fn>B</fn>"));
    XmlMessage second = Parse(Reply("<fn>C</fn>"));
    FILE_LIST_S* head = nullptr;
    int count = 0;
    ASSERT_EQ(ParserFileList(first, &head, &count), 0);
    ASSERT_EQ(ParserFileList(second, &head, &count), 0);
    EXPECT_EQ(count, 3);
    std::string order;
    for (FILE_LIST_S* n = head; n; n = n->next)
        order += n->fileName;
    EXPECT_EQ(order, "CBA");
    while (head) {
        FILE_LIST_S* next = head->next;
        std::free(head);
        head = next;
    }
}
