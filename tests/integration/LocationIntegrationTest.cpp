#include "HttpSims.h"

#include "net/HttpClient.h"
#include "net/LocationRequests.h"
#include "records/LineParsers.h"

namespace {

using LocationTest = HttpSims;

const Json::Value& FixtureTarget(int n) { return DemoFixture().root["targets"][n]; }

TEST_F(LocationTest, DownloadsTheAccountsLists)
{
    LogIn();
    std::vector<DevType> types;
    ASSERT_EQ(RequestDevTypes(types, nullptr, profile, info), 0);
    EXPECT_EQ(location->Received().OfKind("LUWDevTypeQuery")[0].raw,
              "<LUM><MSGID>LUWDevTypeQuery</MSGID><SESSIONID>" + info.sessionId +
                  "</SESSIONID><ISDEBUG>T</ISDEBUG><MSGBODY></MSGBODY></LUM>");
    ASSERT_EQ(types.size(), DemoFixture().root["deviceTypes"].size());
    EXPECT_EQ(types[0].factory, Utf8ToAnsi(DemoFixture().root["deviceTypes"][0]["factory"].asString()));

    std::vector<GroupInfo> groups;
    int status = 0;
    ASSERT_EQ(RequestGroups(groups, &status, profile, info), 0);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(groups.size(), DemoFixture().root["groups"].size());
    std::size_t deepest = 0;
    for (const auto& g : groups)
        deepest = std::max(deepest, g.id.size());
    EXPECT_EQ(deepest, 16u);

    std::vector<TargetInfo> targets;
    ASSERT_EQ(RequestTargets(targets, nullptr, profile, info), 0);
    EXPECT_NE(location->Received().OfKind("LUWCGetTarget5")[0].raw.find("<MSGBODY><USERID>U10001</USERID></MSGBODY>"),
              std::string::npos);
    ASSERT_EQ(targets.size(), DemoFixture().root["targets"].size());
    EXPECT_GE(targets.size(), 200u);
    const Json::Value& first = FixtureTarget(0);
    EXPECT_EQ(targets[0].id, first["id"].asString());
    EXPECT_EQ(targets[0].name, Utf8ToAnsi(first["name"].asString()));
    EXPECT_EQ(targets[0].customName, Utf8ToAnsi(first["customName"].asString()));
    EXPECT_EQ(targets[0].simNo, first["simNo"].asString());
    EXPECT_EQ(targets[0].groupId, first["groupId"].asString());
    EXPECT_FALSE(targets[0].channels.empty()); // the first demo target has cameras
}

TEST_F(LocationTest, LatestPositionsKeepThePlaceName)
{
    LogIn();
    const std::vector<std::string> ids = {FixtureTarget(3)["id"].asString(), FixtureTarget(1)["id"].asString(),
                                          FixtureTarget(2)["id"].asString()};
    std::vector<CurrentPos> positions;
    ASSERT_EQ(RequestLatestPositions(positions, nullptr, profile, info, ids), 0);
    EXPECT_NE(location->Received().OfKind("luwgetpos")[0].raw.find("<IDLST><ID>" + ids[0] + "</ID><ID>" + ids[1] +
                                                                   "</ID><ID>" + ids[2] + "</ID></IDLST>"),
              std::string::npos);
    ASSERT_EQ(positions.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(positions[i].targetId, ids[i]);
        const Json::Value& track = DemoFixture().root["tracks"][ids[i]];
        const Json::Value& last = track[track.size() - 1];
        EXPECT_EQ(positions[i].gpsTime, last["gpsTime"].asString());
        EXPECT_NEAR(positions[i].longitude, last["lon"].asDouble(), 1e-6);
        EXPECT_EQ(positions[i].satellites, last["satellites"].asInt());
        // "区/…路附近": the place name is the last attribute and holds a "/".
        EXPECT_NE(positions[i].placeName.find('/'), std::string::npos);
        EXPECT_EQ(AnsiToUtf8(positions[i].placeName).substr(AnsiToUtf8(positions[i].placeName).size() - 6), "附近");
    }
}

TEST_F(LocationTest, HistoryCarriesTheRequestedTarget)
{
    LogIn();
    const Json::Value& target = FixtureTarget(5);
    const std::string id = target["id"].asString();
    const Json::Value& track = DemoFixture().root["tracks"][id];
    const std::string start = track[10]["gpsTime"].asString(), end = track[49]["gpsTime"].asString();
    std::vector<Gpsinfo> history(3);
    ASSERT_EQ(RequestHistory(id, history, profile, info, target["devNo"].asString(), start, end, nullptr), 0);
    EXPECT_NE(location->Received().OfKind("LUWGetHis")[0].raw.find("<ID>" + id + "</ID><SORTING>A</SORTING><STARTTIME>" +
                                                                   start + "</STARTTIME>"),
              std::string::npos);
    ASSERT_EQ(history.size(), 40u);
    bool stopped = false;
    for (std::size_t i = 0; i < history.size(); ++i) {
        const Json::Value& p = track[static_cast<Json::ArrayIndex>(10 + i)];
        EXPECT_EQ(history[i].targetId, id);
        EXPECT_EQ(history[i].gpsTime, p["gpsTime"].asString());
        EXPECT_NEAR(history[i].speed, p["speed"].asDouble(), 0.01);
        EXPECT_NEAR(history[i].latitude, p["lat"].asDouble(), 1e-6);
        stopped = stopped || history[i].speed == 0;
        std::vector<std::uint8_t> status;
        ReadHexPairs(p["status"].asString(), status);
        EXPECT_EQ(history[i].statusBytes, status);
    }
    EXPECT_TRUE(stopped); // every demo track holds a stop
}

TEST_F(LocationTest, MileageOverAPeriod)
{
    LogIn();
    const std::string id = FixtureTarget(7)["id"].asString();
    const Json::Value& track = DemoFixture().root["tracks"][id];
    MileageStat stat;
    ASSERT_EQ(RequestMileageStat(stat, profile, id, track[0]["gpsTime"].asString(), track[59]["gpsTime"].asString()), 0);
    EXPECT_EQ(stat.targetId, id);
    EXPECT_GT(stat.deviceDistance, 0);
    EXPECT_EQ(stat.distanceAtEnd - stat.distanceAtStart, stat.deviceDistance);
    EXPECT_EQ(stat.startGpsTime, track[0]["gpsTime"].asString());

    location->SetFailure(sim::HttpFailure::NotLum);
    MileageStat rejected;
    EXPECT_EQ(RequestMileageStat(rejected, profile, id, "2026-12-25 00:00:00", "2026-12-26 00:00:00"), -1);
    EXPECT_EQ(rejected.targetId, "");
    location->SetFailure(sim::HttpFailure::Truncated);
    EXPECT_EQ(RequestMileageStat(rejected, profile, id, track[0]["gpsTime"].asString(), track[59]["gpsTime"].asString()), -1);
    EXPECT_EQ(rejected.deviceDistance, 0);
}

TEST_F(LocationTest, FailedReadsLeaveTheListsAsTheyWere)
{
    LogIn();
    const TransferFailure cases[] = {
        {sim::HttpFailure::Http500, kHttpError},
        {sim::HttpFailure::Refuse, kCouldNotConnect},
        {sim::HttpFailure::Stall, kTimedOut},
    };
    for (const auto& c : cases) {
        location->SetFailure(c.mode);
        std::vector<TargetInfo> targets(2);
        EXPECT_EQ(RequestTargets(targets, nullptr, profile, info), c.result);
        EXPECT_EQ(targets.size(), 2u);
        std::vector<Gpsinfo> history(1);
        EXPECT_EQ(RequestHistory("t", history, profile, info, "d", "a", "b", nullptr), c.result);
        EXPECT_EQ(history.size(), 1u);
        std::vector<CurrentPos> positions(1);
        EXPECT_EQ(RequestLatestPositions(positions, nullptr, profile, info, {"t"}), c.result);
        EXPECT_EQ(positions.size(), 1u);
        location->SetFailure(sim::HttpFailure::None);
    }
    location->SetFailure(sim::HttpFailure::Close);
    std::vector<GroupInfo> groups(4);
    EXPECT_NE(RequestGroups(groups, nullptr, profile, info), 0);
    EXPECT_EQ(groups.size(), 4u);
}

TEST_F(LocationTest, BadRepliesLeaveTheListsAsTheyWere)
{
    LogIn();
    for (const auto mode : {sim::HttpFailure::NotLum, sim::HttpFailure::Garbage, sim::HttpFailure::Truncated}) {
        location->SetFailure(mode);
        std::vector<TargetInfo> targets(1);
        EXPECT_EQ(RequestTargets(targets, nullptr, profile, info), -1) << static_cast<int>(mode);
        EXPECT_EQ(targets.size(), 1u);
    }
}

TEST_F(LocationTest, FiftyMegabytesAreRefused)
{
    LogIn();
    profile.SetTimeout(std::chrono::seconds(60)); // 50 MB take a while under the sanitizers
    location->SetFailure(sim::HttpFailure::Huge);
    std::vector<CurrentPos> positions(1);
    EXPECT_EQ(RequestLatestPositions(positions, nullptr, profile, info, {"t"}), HttpClient::kReplyTooLarge);
    EXPECT_EQ(positions.size(), 1u);
}

TEST_F(LocationTest, UnknownSessionsGetNothing)
{
    LogIn();
    LoginInfo stale = info;
    stale.sessionId = "not-a-session";
    std::vector<TargetInfo> targets(1);
    EXPECT_EQ(RequestTargets(targets, nullptr, profile, stale), 0);
    EXPECT_TRUE(targets.empty());
}

} // namespace
