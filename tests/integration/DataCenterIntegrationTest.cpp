#include "HttpSims.h"

#include "datacenter/DataCenter.h"

#include <atomic>
#include <thread>

namespace {

class DataCenterTest : public HttpSims {
protected:
    void SetUp() override
    {
        HttpSims::SetUp();
        dc.Profile() = profile;
        ASSERT_TRUE(dc.Login("demo", "demo123"));
    }

    std::size_t FixtureCount(const char* section) const { return DemoFixture().root[section].size(); }

    template <typename K, typename V>
    static std::map<K, V> Copy(const LockMap<K, V>& cache)
    {
        std::shared_lock guard(cache.lock);
        return cache.map;
    }

    DataCenter dc;
};

TEST_F(DataCenterTest, LoginKeepsTheAccountAsTyped)
{
    const LoginInfo info = dc.LoginRecord();
    EXPECT_EQ(info.userName, "demo");
    EXPECT_EQ(info.password, "demo123");
    EXPECT_EQ(info.enterpriseId, "EP1001");
    EXPECT_FALSE(dc.Profile().Text(kSessionId).empty());

    EXPECT_FALSE(dc.Login("demo", "wrong"));
    EXPECT_EQ(dc.LoginRecord().password, "demo123");
    location->SetFailure(sim::HttpFailure::Http500);
    EXPECT_FALSE(dc.Login("a", ""));
    EXPECT_EQ(dc.LoginRecord().userName, "demo");
}

TEST_F(DataCenterTest, DownloadAllFillsTheFourCaches)
{
    ASSERT_TRUE(dc.DownloadAll());
    EXPECT_EQ(Copy(dc.Account().devTypes).size(), FixtureCount("deviceTypes"));
    EXPECT_EQ(Copy(dc.Account().groups).size(), FixtureCount("groups"));
    const auto targets = Copy(dc.Account().targets);
    ASSERT_EQ(targets.size(), FixtureCount("targets"));
    const Json::Value& first = DemoFixture().root["targets"][0];
    TargetInfo target;
    ASSERT_TRUE(dc.Account().targets.Find(first["id"].asString(), &target));
    EXPECT_EQ(target.name, Utf8ToAnsi(first["name"].asString()));
    EXPECT_FALSE(target.showCustomName);
    // The service sends upper-case ids; the extras are found under the targets' own ids.
    TargetInfoEx extra;
    EXPECT_TRUE(dc.Account().targetsEx.Find(first["id"].asString(), &extra));
    EXPECT_EQ(Copy(dc.Account().targetsEx).size(), targets.size());
}

TEST_F(DataCenterTest, WebCommandServiceDownKeepsTheExtras)
{
    ASSERT_TRUE(dc.DownloadAll());
    const auto extrasBefore = Copy(dc.Account().targetsEx).size();
    web->Stop();
    dc.Account().targets.Replace({});
    EXPECT_TRUE(dc.DownloadAll());
    EXPECT_EQ(Copy(dc.Account().targets).size(), FixtureCount("targets")); // refilled
    EXPECT_EQ(Copy(dc.Account().targetsEx).size(), extrasBefore);          // kept
}

TEST_F(DataCenterTest, LocationServerErrorLeavesTheCachesUnchanged)
{
    ASSERT_TRUE(dc.DownloadAll());
    const auto devTypes = Copy(dc.Account().devTypes).size();
    const auto groups = Copy(dc.Account().groups).size();
    const auto targets = Copy(dc.Account().targets).size();
    // A marker that only a refill could remove.
    TargetInfo marker;
    marker.id = "marker";
    dc.Account().targets.Set(marker.id, marker, true);

    location->SetFailure(sim::HttpFailure::Http500);
    EXPECT_FALSE(dc.DownloadAll());
    EXPECT_EQ(Copy(dc.Account().devTypes).size(), devTypes);
    EXPECT_EQ(Copy(dc.Account().groups).size(), groups);
    EXPECT_EQ(Copy(dc.Account().targets).size(), targets + 1);
    EXPECT_TRUE(dc.Account().targets.Find("marker", nullptr));
}

TEST_F(DataCenterTest, DisplayNameSwitchReachesEveryTarget)
{
    dc.SetDisplayUserName(true);
    ASSERT_TRUE(dc.DownloadTargets());
    for (const auto& [id, target] : Copy(dc.Account().targets))
        ASSERT_TRUE(target.showCustomName) << id;
    dc.SetDisplayUserName(false);
    dc.ApplyDisplayUserName();
    for (const auto& [id, target] : Copy(dc.Account().targets))
        ASSERT_FALSE(target.showCustomName) << id;
}

TEST_F(DataCenterTest, CodeTablesAndPointsOfInterest)
{
    ASSERT_TRUE(dc.DownloadDefinitions());
    const Json::Value& alarms = DemoFixture().root["codeTables"]["Alarm"];
    EXPECT_EQ(Copy(dc.Codes().Alarm).size(), alarms.size());
    CodeText row;
    ASSERT_TRUE(dc.Codes().Alarm.Find(alarms[0][0].asInt(), &row));
    EXPECT_EQ(row.text, Utf8ToAnsi(alarms[0][1].asString()));
    EXPECT_FALSE(Copy(dc.Codes().Camera).empty());

    ASSERT_TRUE(dc.DownloadPoiTypes());
    ASSERT_TRUE(dc.DownloadPois());
    EXPECT_FALSE(Copy(dc.Account().poiTypes).empty());
    EXPECT_FALSE(Copy(dc.Account().pois).empty());

    web->SetFailure(sim::HttpFailure::Http500);
    const auto before = Copy(dc.Account().pois).size();
    EXPECT_FALSE(dc.DownloadPois());
    EXPECT_FALSE(dc.DownloadStatusTable());
    EXPECT_EQ(Copy(dc.Account().pois).size(), before);
}

TEST_F(DataCenterTest, OnDemandRequests)
{
    const auto sentBefore = place->Received().Count();
    std::string address = "kept";
    EXPECT_FALSE(dc.GetAddress(address, 0, 39.9));
    EXPECT_FALSE(dc.GetAddress(address, 116.4, 0));
    EXPECT_EQ(place->Received().Count(), sentBefore);
    EXPECT_EQ(address, "kept");
    EXPECT_TRUE(dc.GetAddress(address, 116.4, 39.9));

    const std::string id = DemoFixture().root["targets"][0]["id"].asString();
    std::vector<CurrentPos> positions;
    ASSERT_TRUE(dc.GetLatestPositions(positions, {id}));
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0].targetId, id);
}

// Refills race readers that take the cache as a whole: every reader sees the full list, never an
// emptied or partly filled one.
TEST_F(DataCenterTest, ReadersNeverSeeAHalfRefilledCache)
{
    ASSERT_TRUE(dc.DownloadTargets());
    const std::size_t full = FixtureCount("targets");
    const std::string firstId = DemoFixture().root["targets"][0]["id"].asString();
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0}, bad{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r)
        readers.emplace_back([&] {
            while (!stop.load()) {
                std::size_t size = 0;
                {
                    std::shared_lock guard(dc.Account().targets.lock);
                    size = dc.Account().targets.map.size();
                }
                if (size != full || !dc.Account().targets.Find(firstId, nullptr))
                    ++bad;
                ++reads;
            }
        });
    for (int round = 0; round < 15; ++round)
        ASSERT_TRUE(dc.DownloadTargets());
    stop = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(bad.load(), 0);
}

} // namespace
