// The point-of-interest download against the web command simulator: the server's points and
// types replace the local ones only when both lists came, and a failed download keeps what the
// operator had, in the registry and in "Poi.db".

#include "HttpSims.h"

#include "datacenter/DataCenter.h"
#include "storage/poi/DbPoi.h"
#include "storage/poi/PoiRegistry.h"
#include "ui/model/PoiDownload.h"

#include "../storage/StoreTestHelpers.h"
#include "../storage/TempFolder.h"

#include <gmock/gmock.h>

namespace {

class PoiDownloadTest : public HttpSims {
protected:
    void SetUp() override
    {
        HttpSims::SetUp();
        data.Profile() = profile;
        ASSERT_TRUE(data.Login("demo", "demo123"));
        // What the operator had before: one point and one type of the local store only.
        ASSERT_TRUE(registry.LoadFromDb(folder.path)); // the tables, as the login makes them
        ASSERT_TRUE(SavePoiTypeToDb(folder.path, localType));
        ASSERT_TRUE(SavePoiToDb(folder.path, localPoi));
        ASSERT_TRUE(registry.LoadFromDb(folder.path));
    }
    std::vector<std::string> StoredPoiIds() const { return Rows(folder.File("Poi.db"), "SELECT poi_id FROM poi ORDER BY poi_id"); }
    std::vector<std::string> RegistryPoiIds() const
    {
        std::vector<Poi> pois;
        registry.ListPois(pois);
        std::vector<std::string> ids;
        for (const Poi& poi : pois)
            ids.push_back(poi.id);
        return ids;
    }

    DataCenter data;
    TempFolder folder;
    PoiRegistry registry;
    const PoiType localType{"local-type", "local", "Flag.gif", 1, 2};
    const Poi localPoi{"local-poi", "local point", "local-type", 116.1, 39.1};
};

TEST_F(PoiDownloadTest, BothListsReplaceTheRegistryAndTheStore)
{
    ASSERT_EQ(DownloadPoisReplacing(data, registry, folder.path), PoiDownloadResult::Done);
    const Json::Value& pois = DemoFixture().root["pois"];
    std::vector<std::string> expected;
    for (const auto& poi : pois)
        expected.push_back(poi["id"].asString());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(RegistryPoiIds(), expected);
    EXPECT_EQ(StoredPoiIds(), expected); // the local-only point is gone from both
    std::vector<PoiType> types;
    registry.ListPoiTypes(types);
    EXPECT_EQ(types.size(), DemoFixture().root["poiTypes"].size());
    EXPECT_EQ(Rows(folder.File("Poi.db"), "SELECT count(*) FROM poi_type"),
              std::vector<std::string>{std::to_string(DemoFixture().root["poiTypes"].size())});
    Poi first;
    ASSERT_TRUE(registry.FindPoi(pois[0]["id"].asString(), first));
    EXPECT_EQ(first.name, Utf8ToAnsi(pois[0]["name"].asString()));
    EXPECT_NEAR(first.longitude, pois[0]["lon"].asDouble(), 1e-6);
}

// Emptying first and downloading afterwards, a failing server would leave the operator with no
// points at all: here they stay.
TEST_F(PoiDownloadTest, AFailingDownloadKeepsTheOldPointsInTheRegistryAndTheStore)
{
    for (sim::HttpFailure failure : {sim::HttpFailure::Http500, sim::HttpFailure::Truncated, sim::HttpFailure::Refuse}) {
        web->SetFailure(failure);
        EXPECT_EQ(DownloadPoisReplacing(data, registry, folder.path), PoiDownloadResult::DownloadFailed);
        EXPECT_THAT(RegistryPoiIds(), ::testing::ElementsAre("local-poi"));
        EXPECT_THAT(StoredPoiIds(), ::testing::ElementsAre("local-poi"));
        PoiType type;
        EXPECT_TRUE(registry.FindPoiType("local-type", type));
    }
}

TEST_F(PoiDownloadTest, AStoreThatCannotTakeTheListsKeepsTheRegistry)
{
    EXPECT_EQ(DownloadPoisReplacing(data, registry, folder.path + "missing/"), PoiDownloadResult::StoreFailed);
    EXPECT_THAT(RegistryPoiIds(), ::testing::ElementsAre("local-poi"));
    EXPECT_THAT(StoredPoiIds(), ::testing::ElementsAre("local-poi"));
}

} // namespace
