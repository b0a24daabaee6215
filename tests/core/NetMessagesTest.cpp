#include "net/Envelope.h"
#include "net/HttpClient.h"
#include "net/LoginInfo.h"
#include "net/LoginRequest.h"
#include "net/LocationRequests.h"
#include "net/PlaceNameRequests.h"
#include "net/PoiRequests.h"
#include "net/ServerProfile.h"
#include "net/VersionRequest.h"
#include "net/WebCommandRequests.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Envelope, ThreeFormsAndEscapedValues)
{
    EXPECT_EQ(BuildEnvelope("M", "S", "<A>1</A>"),
              "<LUM><MSGID>M</MSGID><SESSIONID>S</SESSIONID><ISDEBUG>T</ISDEBUG><MSGBODY><A>1</A></MSGBODY></LUM>");
    EXPECT_EQ(BuildLoginEnvelope("LUWLogin5", ""),
              "<LUM><MSGID>LUWLogin5</MSGID><ISDEBUG>T</ISDEBUG><SESSIONID></SESSIONID><MSGBODY></MSGBODY></LUM>");
    EXPECT_EQ(BuildUserEnvelope("M", "S", "U", "B"),
              "<LUM><MSGID>M</MSGID><ISDEBUG>T</ISDEBUG><USERID>U</USERID><SESSIONID>S</SESSIONID><MSGBODY>B</MSGBODY></LUM>");
    EXPECT_EQ(XmlElement("NAME", "a<b>&'\"c"), "<NAME>a&lt;b&gt;&amp;'\"c</NAME>");
    EXPECT_EQ(XmlEscapeAttribute("a'b\"c&"), "a&apos;b&quot;c&amp;");
    EXPECT_EQ(XmlElement("NAME", "\xBE\xA9" "A-1 2"), "<NAME>\xBE\xA9" "A-1 2</NAME>"); // plain values as they are
}

TEST(LoginRequest, SendsFifteenDigitsOfTheDigest)
{
    EXPECT_EQ(BuildLoginRequest("a", ""),
              "<LUM><MSGID>LUWLogin5</MSGID><ISDEBUG>T</ISDEBUG><SESSIONID></SESSIONID><MSGBODY><ACCOUNT>a</ACCOUNT>"
              "<PASSWORD>41d8cd98f00b204</PASSWORD><VERSION>5</VERSION><CLIENTTYPE>BC</CLIENTTYPE></MSGBODY></LUM>");
    const std::string body = BuildLoginRequest("x&y", std::string(200, 'p'));
    const auto at = body.find("<PASSWORD>") + 10;
    EXPECT_EQ(body.substr(at + 15, 11), "</PASSWORD>");
    EXPECT_NE(body.find("<ACCOUNT>x&amp;y</ACCOUNT>"), std::string::npos);
}

TEST(ServerProfile, ServerListAndServiceUrls)
{
    struct Case {
        const char* list;
        const char* primary;
        const char* backup;
    };
    const Case cases[] = {
        {"http://10.0.0.1:80; http://10.0.0.2:80", "http://10.0.0.1:80", "http://10.0.0.2:80"},
        {";http://b", "", "http://b"},
        {"", "", ""},
        {"http://a", "http://a", ""},
        {"http://a;;http://c", "http://a", ""},
        {" http: //a\t;b;c", "http://a\t", "b"}, // only blanks go; tabs stay
    };
    ServerProfile::SetDefaultWebCommandBase("http://127.0.0.1:8001");
    for (const auto& c : cases) {
        ServerProfile p;
        p.SetServerList(c.list);
        EXPECT_EQ(p.Text(kPrimaryServer), c.primary) << c.list;
        EXPECT_EQ(p.Text(kBackupServer), c.backup) << c.list;
        EXPECT_EQ(p.Text(kWebCommandBase), "http://127.0.0.1:8001");
    }
    EXPECT_EQ(ServiceUrlOf("http://h:81"), "http://h:81/wcorvane50/newperson.ashx");
    EXPECT_EQ(ServiceUrlOf("http://h:81/"), "http://h:81/wcorvane50/newperson.ashx");
    EXPECT_EQ(ServiceUrlOf(""), "");
}

TEST(ServerProfile, CopiesAndWritesFromSeveralThreadsAtOnce)
{
    ServerProfile shared;
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i)
            shared.SetText(kSessionId, std::string(static_cast<std::size_t>(i % 64), 's'));
    });
    for (int i = 0; i < 2000; ++i) {
        const ServerProfile copy = shared;
        const std::string session = copy.Text(kSessionId);
        ASSERT_EQ(session.find_first_not_of('s'), std::string::npos);
    }
    writer.join();
}

TEST(LoginReply, ReadsTheBodyWhereverItStands)
{
    LoginInfo info;
    info.userId = "old";
    info.pushServerPort = 1;
    ASSERT_TRUE(ParseLoginReply("<LUM><MSGBODY><SESSIONID>S1</SESSIONID></MSGBODY></LUM>", info));
    EXPECT_EQ(info.sessionId, "S1");
    EXPECT_EQ(info.userId, "old");
    EXPECT_EQ(info.pushServerPort, 8011);

    LoginInfo later;
    ASSERT_TRUE(ParseLoginReply("<?xml version=\"1.0\"?>\r\n<LUM>\r\n<MSGID>LUWLogin5</MSGID>\r\n<RESULT>0</RESULT>\r\n"
                                "<MSGBODY><USERKIND>abc</USERKIND><LEVEL>12x</LEVEL><USERNAME>\xE5\xBC\xA0</USERNAME>"
                                "<VSVRPORT>9000</VSVRPORT><USERID>U1</USERID><USERID>U2</USERID><EPID></EPID></MSGBODY></LUM>",
                                later));
    EXPECT_EQ(later.userKind, 0);
    EXPECT_EQ(later.level, 12);
    EXPECT_EQ(later.userName, "\xD5\xC5"); // converted from UTF-8
    EXPECT_EQ(later.videoServerPort, 9000);
    EXPECT_EQ(later.userId, "U2"); // the last of a repeated key
    EXPECT_EQ(later.enterpriseId, "");
}

TEST(LoginReply, RejectsWhatIsNoLoginReply)
{
    for (const char* text : {"", "<html><body>500</body></html>", "<LUM><MSGID>x</MSGID></LUM>",
                             "<LUM><MSGBODY><SESSIONID>S1</SESSIONID><USERID>U", "\x89PNG\r\n\x1a\n"}) {
        LoginInfo info;
        info.sessionId = "kept";
        EXPECT_FALSE(ParseLoginReply(text, info)) << text;
        EXPECT_EQ(info.sessionId, "kept");
    }
}

TEST(LocationRequests, BodiesInTheirOrder)
{
    EXPECT_EQ(BuildDevTypesRequest("S"),
              "<LUM><MSGID>LUWDevTypeQuery</MSGID><SESSIONID>S</SESSIONID><ISDEBUG>T</ISDEBUG><MSGBODY></MSGBODY></LUM>");
    EXPECT_EQ(BuildLatestPositionsRequest("S", "U", {"a", "b", "c"}),
              "<LUM><MSGID>luwgetpos</MSGID><SESSIONID>S</SESSIONID><ISDEBUG>T</ISDEBUG><MSGBODY><USERID>U</USERID>"
              "<IDKIND>TID</IDKIND><ISNEW>F</ISNEW><IDLST><ID>a</ID><ID>b</ID><ID>c</ID></IDLST></MSGBODY></LUM>");
    EXPECT_NE(BuildLatestPositionsRequest("S", "U", {}).find("<IDLST></IDLST>"), std::string::npos);
    EXPECT_EQ(BuildHistoryRequest("S", "U", "T", "D", "2026-12-25 08:00:00", "2026-12-25 09:00:00"),
              "<LUM><MSGID>LUWGetHis</MSGID><SESSIONID>S</SESSIONID><ISDEBUG>T</ISDEBUG><MSGBODY><USERID>U</USERID>"
              "<TBNAME></TBNAME><TID></TID><IDKIND>TID</IDKIND><ID>T</ID><SORTING>A</SORTING>"
              "<STARTTIME>2026-12-25 08:00:00</STARTTIME><ENDTIME>2026-12-25 09:00:00</ENDTIME><SAMPSPAN>0</SAMPSPAN>"
              "<DEVNO>D</DEVNO></MSGBODY></LUM>");
    EXPECT_EQ(BuildMileageStatRequest("S", "U", "T", "A", "B"),
              "<LUM><MSGID>LUWEPStatVehDis</MSGID><SESSIONID>S</SESSIONID><ISDEBUG>T</ISDEBUG><MSGBODY><USERID>U</USERID>"
              "<STARTTIME>A</STARTTIME><ENDTIME>B</ENDTIME><TARGETID>T</TARGETID><JSKIND>BOTH</JSKIND></MSGBODY></LUM>");
}

TEST(PlaceNameRequests, SixDecimalsAndPointLists)
{
    EXPECT_EQ(BuildAddressRequest("S", "U", 120.1, 30.25),
              "<LUM><MSGID>msnewgetdesc</MSGID><SESSIONID>S</SESSIONID><ISDEBUG>T</ISDEBUG><MSGBODY><USERID>U</USERID>"
              "<X>120.100000</X><Y>30.250000</Y></MSGBODY></LUM>");
    EXPECT_EQ(BuildAddressesRequest("S", "U", {{"1.000000", "2.000000"}, {"3'", "4"}}),
              "<LUM><MSGID>msnewgetmoredesc</MSGID><ISDEBUG>T</ISDEBUG><USERID>U</USERID><SESSIONID>S</SESSIONID>"
              "<MSGBODY><XYLIST><XY x='1.000000' y='2.000000' /><XY x='3&apos;' y='4' /></XYLIST></MSGBODY></LUM>");
    EXPECT_NE(BuildAddressesRequest("S", "U", {}).find("<XYLIST></XYLIST>"), std::string::npos);
}

TEST(PlaceNameReplies, ReadTheFirstBodyElement)
{
    std::string address = "old";
    EXPECT_EQ(ReadPlaceNameReply("<LUM><MSGID>m</MSGID><MSGBODY><ADDRESS>Gate 3&lt;/ADDRESS&gt;tail</ADDRESS></MSGBODY></LUM>",
                                 address),
              0);
    EXPECT_EQ(address, "Gate 3");
    EXPECT_EQ(ReadPlaceNameReply("<LUM><MSGBODY><DESC/></MSGBODY></LUM>", address), 0);
    EXPECT_EQ(address, "");
    address = "kept";
    for (const char* bad : {"<LUM><MSGBODY></MSGBODY></LUM>", "<LUM><ADDRESS>x</ADDRESS></LUM>",
                            "<X><MSGBODY><ADDRESS>x</ADDRESS></MSGBODY></X>", "<LUM><MSGBODY><ADDRESS>x</ADD"})
        EXPECT_EQ(ReadPlaceNameReply(bad, address), 1) << bad;
    EXPECT_EQ(address, "kept");
}

TEST(PlaceNameReplies, SeveralPointsByAttributePosition)
{
    PlaceNames names{{{"1", "2"}, "known"}};
    ASSERT_EQ(ReadPlaceNamesReply("<LUM><MSGBODY><LIST>"
                                  "<P lat='ignored-name' lng='2'>first \xE4\xB8\xAD</P>"
                                  "<P a='3' b='4'>one</P><P a='3' b='4'>two</P>"
                                  "<P a='1' b='2'>again</P><P only='5'>lonely&lt;/ADDRESS&gt;x</P>"
                                  "</LIST></MSGBODY></LUM>",
                                  names),
              0);
    EXPECT_EQ((names[{"ignored-name", "2"}]), "first \xD6\xD0");
    EXPECT_EQ((names[{"3", "4"}]), "one");
    EXPECT_EQ((names[{"1", "2"}]), "known");
    EXPECT_EQ((names[{"5", ""}]), "lonely");
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(ReadPlaceNamesReply("<LUM><MSGBODY></MSGBODY></LUM>", names), 1);
}

// The bounds hold exactly: a place name or reply at its limit is read, one byte more is refused
// and nothing is written.
TEST(PlaceNameReplies, RefuseWhatNoRealReplyHolds)
{
    const auto one = [](const std::string& name, const std::string& tail = "") {
        return "<LUM><MSGBODY><ADDRESS>" + name + "</ADDRESS></MSGBODY></LUM>" + tail;
    };
    const auto many = [](const std::string& name, const std::string& tail = "") {
        return "<LUM><MSGBODY><L><P x='1' y='2'>ok</P><P x='3' y='4'>" + name + "</P></L></MSGBODY></LUM>" + tail;
    };
    const std::string longest(kMaxPlaceNameBytes, 'n');
    std::string nest; // well formed: only the guard refuses it
    for (int i = 0; i < 2000; ++i)
        nest = "<a>" + nest + "</a>";
    struct Case {
        const char* what;
        std::string onePoint, severalPoints;
        bool read;
    };
    const Case cases[] = {
        {"longest place name", one(longest), many(longest), true},
        {"place name a byte too long", one(longest + "n"), many(longest + "n"), false},
        {"reply at its bound", one("x", std::string(kMaxPlaceNameReplyBytes - one("x").size(), ' ')),
         many("x", std::string(kMaxPlaceNamesReplyBytes - many("x").size(), ' ')), true},
        {"reply a byte beyond", one("x", std::string(kMaxPlaceNameReplyBytes + 1 - one("x").size(), ' ')),
         many("x", std::string(kMaxPlaceNamesReplyBytes + 1 - many("x").size(), ' ')), false},
        {"NUL after the reply", one("x", std::string(1, '\0') + "<more/>"), many("x", std::string(1, '\0')), false},
        {"nested past the guard", one(nest), many(nest), false},
    };
    for (const Case& c : cases) {
        std::string address = "kept";
        EXPECT_EQ(ReadPlaceNameReply(c.onePoint, address), c.read ? kPlaceNameRead : kNoPlaceNameReply) << c.what;
        EXPECT_EQ(address == "kept", !c.read) << c.what;
        PlaceNames names;
        EXPECT_EQ(ReadPlaceNamesReply(c.severalPoints, names), c.read ? kPlaceNameRead : kNoPlaceNameReply) << c.what;
        EXPECT_EQ(names.size(), c.read ? 2u : 0u) << c.what; // the good point of a refused reply is not taken
    }
}

TEST(WebCommandUrl, JoinsWithOneSlashAndEncodesEveryValue)
{
    EXPECT_EQ(BuildCommandUrl("http://h:8001", {{"CMDID", "ZRCGETSTATUS2"}, {"TIMESTAMP", "2026-12-25 08:00:00"}}),
              "http://h:8001/?CMDID=ZRCGETSTATUS2&TIMESTAMP=2026-12-25%2008:00:00");
    EXPECT_EQ(BuildCommandUrl("http://h:8001/", {{"A", "1"}}), "http://h:8001/?A=1");
    EXPECT_EQ(BuildCommandUrl("", {{"A", "1"}}), "");
    EXPECT_EQ(BuildCommandUrl("http://h", {{"ACCOUNT", "demo"}, {"PASSWORD", "p&w d"}, {"SIMNOS", "1380,1390"},
                                           {"MSGCONTENT", "\xD6\xD0 x"}}),
              "http://h/?ACCOUNT=demo&PASSWORD=p%26w%20d&SIMNOS=1380,1390&MSGCONTENT=%D6%D0%20x");
}

TEST(PoiRequests, NumbersInTheirForms)
{
    const std::pair<double, const char*> cases[] = {
        {-0.5, "-500000"}, {116.3974289, "116397428"}, {120.1234567, "120123456"}, {0, "0"}, {1e9, "2147483647"}};
    for (const auto& [degrees, text] : cases)
        EXPECT_EQ(MillionthsText(degrees), text) << degrees;

    const PoiType type{.id = "g", .name = "Depots"};
    EXPECT_EQ(BuildPoiTypeBody("acc", type),
              "<ACCOUNT>acc</ACCOUNT><GROUPID>g</GROUPID><GROUPNAME>Depots</GROUPNAME><CSORT></CSORT>"
              "<REMARK>Flag.gif</REMARK><LINEPOINTS></LINEPOINTS><TCOLOR>4294967295</TCOLOR><BCOLOR>0</BCOLOR>");
    Poi poi{"p", "A&B", "g", 116.3974289, -0.5};
    EXPECT_EQ(BuildPoiBody("E", "acc", poi),
              "<ACCOUNT>acc</ACCOUNT><POIID>p</POIID><POINAME>A&amp;B</POINAME><KINDID></KINDID><LNG>116397428</LNG>"
              "<LAT>-500000</LAT><EPID>E</EPID><GROUPID>g</GROUPID><REGIONID></REGIONID><REMARK></REMARK>");
}

TEST(UpdateReply, TakesStringMembersOnly)
{
    UpdateInfo info{"c", "e", "v"};
    EXPECT_FALSE(ReadUpdateReply("<html/>", info));
    EXPECT_EQ(info.version, "v");
    ASSERT_TRUE(ReadUpdateReply("// newest\n{\"CMD\":\"213\",\"exe\":\"Corvane.exe\",\"version\":5.1}", info));
    EXPECT_EQ(info.CMD, "213");
    EXPECT_EQ(info.exe, "Corvane.exe");
    EXPECT_EQ(info.version, ""); // a number is no version text
    ASSERT_TRUE(ReadUpdateReply("[\"5.0.1.0\"]", info)); // JSON, but no object: nothing changes
    EXPECT_EQ(info.CMD, "213");
}

// Nothing the reader throws leaves it: a reply nested past the reader's stack limit, like every
// other unreadable reply, leaves the texts as they were.
TEST(UpdateReply, UnreadableRepliesChangeNothing)
{
    const auto object = [](const std::string& version, const std::string& more = "") {
        return "{\"CMD\":\"213\",\"exe\":\"x\",\"version\":\"" + version + "\"" + more + "}";
    };
    std::string nested = "0";
    for (int i = 1; i < kMaxUpdateReplyNesting; ++i)
        nested = "[" + nested + "]";
    struct Case {
        const char* what;
        std::string reply;
        bool read;
    };
    const Case cases[] = {
        {"a thousand [", std::string(1000, '['), false},
        {"a thousand [ inside the object", object("9", ",\"n\":" + std::string(1000, '[')), false},
        {"nested as deep as allowed", object("9", ",\"n\":" + nested), true},
        {"one level deeper", object("9", ",\"n\":[" + nested + "]"), false},
        {"longest version", object(std::string(kMaxUpdateTextBytes, '9')), true},
        {"version a byte too long", object(std::string(kMaxUpdateTextBytes + 1, '9')), false},
        {"NUL inside", object("9") + std::string(1, '\0'), false},
        {"reply a byte beyond its bound", object("9") + std::string(kMaxUpdateReplyBytes + 1 - object("9").size(), ' '), false},
    };
    for (const Case& c : cases) {
        UpdateInfo info{"c", "e", "v"};
        EXPECT_EQ(ReadUpdateReply(c.reply, info), c.read) << c.what;
        EXPECT_EQ(info.version == "v", !c.read) << c.what;
    }
}

TEST(HttpClient, ServesOneTransferOnly)
{
    HttpClient client;
    std::string reply;
    EXPECT_EQ(client.Post("", "x", reply), 3); // a malformed URL, the transfer library says
    EXPECT_EQ(client.Post("", "x", reply), -1);
    EXPECT_EQ(client.Get("", reply), -1);
}

} // namespace
