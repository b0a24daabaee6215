#include "HttpSims.h"

#include "net/PoiRequests.h"
#include "net/WebCommandRequests.h"

#include <regex>

namespace {

using WebCommandTest = HttpSims;

TEST_F(WebCommandTest, TargetExtrasKeyedByLowerCaseIds)
{
    std::vector<TargetInfoEx> extras;
    ASSERT_EQ(RequestTargetsEx(profile, "demo", extras), 0);
    const auto sent = web->Received().OfKind("ZRCGETTARGETEX2");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(std::regex_match(sent[0].raw, std::regex("/\\?CMDID=ZRCGETTARGETEX2&ACCOUNT=demo&TIMESTAMP="
                                                         "\\d{4}-\\d\\d-\\d\\d%20\\d\\d:\\d\\d:\\d\\d")))
        << sent[0].raw;
    const Json::Value& targets = DemoFixture().root["targets"];
    ASSERT_EQ(extras.size(), targets.size());
    EXPECT_EQ(extras[0].targetId, targets[0]["id"].asString());
    EXPECT_EQ(extras[0].route, Utf8ToAnsi(targets[0]["extra"][1].asString()));
    EXPECT_EQ(extras[0].number6, std::stoi(targets[0]["extra"][5].asString()));
}

TEST_F(WebCommandTest, FiveCodeTablesInCodePage936)
{
    const char* sections[] = {"Status", "Alarm", "RetType", "RetChannel", "Camera"};
    for (int t = 0; t < 5; ++t) {
        std::vector<CodeText> rows;
        ASSERT_EQ(RequestWebCommand(profile, kCodeTableCommands[t], rows), 0);
        const Json::Value& table = DemoFixture().root["codeTables"][sections[t]];
        ASSERT_EQ(rows.size(), table.size()) << sections[t];
        EXPECT_EQ(rows[0].code, table[0][0].asInt());
        EXPECT_EQ(rows[0].text, Utf8ToAnsi(table[0][1].asString()));
    }
    EXPECT_EQ(web->Received().Count(), 5u);
}

TEST_F(WebCommandTest, TextMessagesEncodeEveryValue)
{
    const std::string account = Utf8ToAnsi("调度员"), password = Utf8ToAnsi("调度&123");
    ASSERT_EQ(RequestSendSms("13800000001,13800000002", 0, profile, account, password, 15, Utf8ToAnsi("请 回电")), 0);
    const auto sent = web->Received().OfKind("ZRCSMSMT");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].raw, "/?ACCOUNT=%B5%F7%B6%C8%D4%B1&PASSWORD=%B5%F7%B6%C8%26123&CMDID=ZRCSMSMT&SMSTYPE=0&MSGFMT=15"
                           "&SIMNOS=13800000001,13800000002&MSGCONTENT=%C7%EB%20%BB%D8%B5%E7");
    // A refusal by the service is not seen: the transfer completed.
    EXPECT_EQ(RequestSendSms("1", 0, profile, account, "wrong", 15, "x"), 0);
}

TEST_F(WebCommandTest, FailedReadsLeaveTheRowsAsTheyWere)
{
    const TransferFailure cases[] = {
        {sim::HttpFailure::Http500, kHttpError},
        {sim::HttpFailure::Stall, kTimedOut},
        {sim::HttpFailure::Refuse, kCouldNotConnect},
    };
    for (const auto& c : cases) {
        web->SetFailure(c.mode);
        std::vector<CodeText> rows(3);
        EXPECT_EQ(RequestWebCommand(profile, "ZRCGETALARM2", rows), c.result);
        EXPECT_EQ(rows.size(), 3u);
        std::vector<TargetInfoEx> extras(2);
        EXPECT_EQ(RequestTargetsEx(profile, "demo", extras), c.result);
        EXPECT_EQ(extras.size(), 2u);
        web->SetFailure(sim::HttpFailure::None);
    }
    ServerProfile noBase;
    std::vector<CodeText> rows(1);
    EXPECT_EQ(RequestWebCommand(noBase, "ZRCGETALARM2", rows), kMalformedUrl);
    EXPECT_EQ(rows.size(), 1u);
}

using PoiTest = HttpSims;

TEST_F(PoiTest, FetchChangeAndFetchAgain)
{
    LogIn();
    std::vector<PoiType> types;
    ASSERT_EQ(RequestPoiTypes(profile, info.userName, types), 0);
    EXPECT_EQ(web->Received().OfKind("LUWEPPoiGroupGet")[0].raw,
              "<LUM><MSGID>LUWEPPoiGroupGet</MSGID><SESSIONID>" + info.sessionId +
                  "</SESSIONID><ISDEBUG>T</ISDEBUG><MSGBODY><ACCOUNT>demo</ACCOUNT></MSGBODY></LUM>");
    ASSERT_EQ(types.size(), DemoFixture().root["poiTypes"].size());
    EXPECT_EQ(types[0].textColor, 0xFFFFFFFFu);
    EXPECT_EQ(types[0].name, Utf8ToAnsi(DemoFixture().root["poiTypes"][0]["name"].asString()));

    PoiType added;
    added.id = "new-type";
    added.name = Utf8ToAnsi("维修厂");
    ASSERT_EQ(RequestAddPoiType(info.userName, added, profile), 0);
    EXPECT_NE(web->Received().OfKind("LUWEPPoiGroupAdd")[0].raw.find("<TCOLOR>4294967295</TCOLOR><BCOLOR>0</BCOLOR>"),
              std::string::npos);

    Poi poi{"new-poi", Utf8ToAnsi("维修厂A"), "new-type", -0.5, 116.3974289};
    ASSERT_EQ(RequestAddPoi(info.enterpriseId, info.userName, profile, poi), 0);
    EXPECT_NE(web->Received().OfKind("LUWEPPoiAdd2")[0].raw.find("<LNG>-500000</LNG><LAT>116397428</LAT><EPID>EP1001</EPID>"),
              std::string::npos);
    std::vector<Poi> pois;
    ASSERT_EQ(RequestPois(pois, info.enterpriseId, profile, info.userName), 0);
    ASSERT_EQ(pois.size(), DemoFixture().root["pois"].size() + 1);
    EXPECT_EQ(pois.back().name, poi.name);
    EXPECT_DOUBLE_EQ(pois.back().longitude, -0.5);
    EXPECT_EQ(pois.back().typeId, "new-type");

    ASSERT_EQ(RequestDeletePoi(info.userName, "new-poi", profile), 0);
    // The server refuses to delete what is gone; the request still reports the completed exchange.
    EXPECT_EQ(RequestDeletePoi(info.userName, "new-poi", profile), 0);
    ASSERT_EQ(RequestPois(pois, info.enterpriseId, profile, info.userName), 0);
    EXPECT_EQ(pois.size(), DemoFixture().root["pois"].size());
    ASSERT_EQ(RequestDeletePoiType(info.userName, "new-type", profile), 0);
}

TEST_F(PoiTest, FailedFetchesKeepTheLists)
{
    LogIn();
    web->SetFailure(sim::HttpFailure::Http500);
    std::vector<Poi> pois(2);
    EXPECT_EQ(RequestPois(pois, info.enterpriseId, profile, info.userName), kHttpError);
    EXPECT_EQ(pois.size(), 2u);
    std::vector<PoiType> types(1);
    EXPECT_EQ(RequestPoiTypes(profile, info.userName, types), kHttpError);
    EXPECT_EQ(types.size(), 1u);
    // A change is reported as the exchange went, whatever the status.
    EXPECT_EQ(RequestDeletePoiType(info.userName, "x", profile), 0);
    web->SetFailure(sim::HttpFailure::Refuse);
    EXPECT_EQ(RequestAddPoiType(info.userName, PoiType{}, profile), kCouldNotConnect);
}

} // namespace
