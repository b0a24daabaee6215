#include "HttpSims.h"

#include "net/PlaceNameRequests.h"
#include "net/VersionRequest.h"
#include "records/PositionMath.h"

namespace {

using PlaceNameTest = HttpSims;

TEST_F(PlaceNameTest, OnePoint)
{
    LogIn();
    double lat = 0, lng = 0;
    WgsToGcj(lat, lng, 39.9075, 116.3974);
    std::string address = "old";
    ASSERT_EQ(RequestAddress(address, nullptr, profile, info, 120.1, 30.25), 0);
    EXPECT_EQ(place->Received().OfKind("msnewgetdesc")[0].raw,
              "<LUM><MSGID>msnewgetdesc</MSGID><SESSIONID>" + info.sessionId +
                  "</SESSIONID><ISDEBUG>T</ISDEBUG><MSGBODY><USERID>U10001</USERID><X>120.100000</X><Y>30.250000</Y>"
                  "</MSGBODY></LUM>");
    ASSERT_EQ(RequestAddress(address, nullptr, profile, info, lng, lat), 0);
    EXPECT_EQ(address, Utf8ToAnsi("东城区/长安街附近"));
}

TEST_F(PlaceNameTest, ManyPointsKeepWhatIsKnown)
{
    LogIn();
    PlaceNames names;
    names[{"116.300000", "39.907500"}] = "known";
    const std::vector<PointText> points = {
        {"116.300000", "39.907500"}, {"116.388000", "39.960000"}, {"117.200000", "39.115000"}, {"116.388000", "39.960000"}};
    ASSERT_EQ(RequestAddresses(names, nullptr, profile, info, points), 0);
    EXPECT_NE(place->Received().OfKind("msnewgetmoredesc")[0].raw.find(
                  "<USERID>U10001</USERID><SESSIONID>" + info.sessionId + "</SESSIONID><MSGBODY><XYLIST><XY x='116.300000' "
                  "y='39.907500' /><XY x='116.388000' y='39.960000' />"),
              std::string::npos);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ((names[{"116.300000", "39.907500"}]), "known");
    EXPECT_EQ((names[{"116.388000", "39.960000"}]), Utf8ToAnsi("海淀区/京藏高速附近"));
    EXPECT_EQ((names[{"117.200000", "39.115000"}]), Utf8ToAnsi("和平区/南京路附近"));

    ASSERT_EQ(RequestAddresses(names, nullptr, profile, info, {}), 0);
    EXPECT_EQ(names.size(), 3u);
}

TEST_F(PlaceNameTest, BadRepliesWriteNothing)
{
    LogIn();
    const TransferFailure cases[] = {
        {sim::HttpFailure::NotLum, 1},        {sim::HttpFailure::Garbage, 1},
        {sim::HttpFailure::Truncated, 1},     {sim::HttpFailure::Http500, kHttpError},
        {sim::HttpFailure::Stall, kTimedOut}, {sim::HttpFailure::Refuse, kCouldNotConnect},
    };
    for (const auto& c : cases) {
        place->SetFailure(c.mode);
        std::string address = "kept";
        EXPECT_EQ(RequestAddress(address, nullptr, profile, info, 116.4, 39.9), c.result) << static_cast<int>(c.mode);
        EXPECT_EQ(address, "kept");
        PlaceNames names;
        EXPECT_EQ(RequestAddresses(names, nullptr, profile, info, {{"116.4", "39.9"}}), c.result);
        EXPECT_TRUE(names.empty());
        place->SetFailure(sim::HttpFailure::None);
    }
}

using VersionTest = HttpSims;

TEST_F(VersionTest, AsksForTheNewestVersion)
{
    UpdateInfo update;
    ASSERT_EQ(RequestUpdateInfo(update, profile), 0);
    EXPECT_EQ(version->Received().OfKind("213")[0].raw, "{\"CMD\":\"213\"}");
    EXPECT_EQ(update.CMD, "213");
    EXPECT_EQ(update.exe, "Corvane.exe");
    EXPECT_EQ(update.version, DemoFixture().root["version"]["version"].asString());
}

TEST_F(VersionTest, FailuresKeepTheFormerTexts)
{
    const TransferFailure cases[] = {
        {sim::HttpFailure::NotLum, 0}, {sim::HttpFailure::Garbage, 0}, {sim::HttpFailure::Http500, kHttpError},
        {sim::HttpFailure::Stall, kTimedOut},
    };
    for (const auto& c : cases) {
        version->SetFailure(c.mode);
        UpdateInfo update{"c", "e", "v"};
        EXPECT_EQ(RequestUpdateInfo(update, profile), c.result) << static_cast<int>(c.mode);
        EXPECT_EQ(update.version, "v");
        version->SetFailure(sim::HttpFailure::None);
    }
    ServerProfile noUrl;
    UpdateInfo update;
    EXPECT_EQ(RequestUpdateInfo(update, noUrl), kMalformedUrl);
    EXPECT_EQ(update.version, "");
}

} // namespace
