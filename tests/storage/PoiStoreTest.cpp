#include "storage/poi/DbPoi.h"
#include "storage/poi/PoiRegistry.h"

#include "StoreTestHelpers.h"
#include "TempFolder.h"
#include "util/TextHelpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using ::testing::ElementsAre;

namespace {

Poi MakePoi(const std::string& id, const std::string& name = "p", double x = 120.0, double y = 30.0)
{
    return Poi{id, name, "type-1", x, y};
}

PoiType MakeType(const std::string& id, std::uint32_t back = 0x00112233, std::uint32_t text = 0xFFEEDDCC)
{
    return PoiType{id, Utf8ToAnsi("加油站"), Utf8ToAnsi("加油.gif"), back, text};
}

std::vector<std::string> Ids(const std::vector<Poi>& pois)
{
    std::vector<std::string> ids;
    for (const Poi& p : pois)
        ids.push_back(p.id);
    return ids;
}

class PoiStore : public ::testing::Test {
protected:
    TempFolder folder;
};

} // namespace

TEST_F(PoiStore, LoadOnAFreshFolderMakesBothTablesAndEmptyMaps)
{
    PoiRegistry registry;
    ASSERT_TRUE(registry.LoadFromDb(folder.path));
    EXPECT_THAT(TableColumns(folder.File("Poi.db"), "poi"),
                ElementsAre("poi_id TEXT pk1", "poi_name TEXT", "type_id TEXT", "x NUMBERIC", "y NUMBERIC"));
    EXPECT_THAT(TableColumns(folder.File("Poi.db"), "poi_type"),
                ElementsAre("type_id TEXT pk1", "type_name TEXT", "icon TEXT", "bk_color NUMBERIC",
                            "text_color NUMBERIC"));
    std::vector<Poi> pois(1);
    std::vector<PoiType> types(1);
    registry.ListPois(pois);
    registry.ListPoiTypes(types);
    EXPECT_TRUE(pois.empty());
    EXPECT_TRUE(types.empty());
}

TEST_F(PoiStore, RecordsRoundTripWithChineseTextFullCoordinatesAndUnswappedColours)
{
    PoiRegistry registry;
    ASSERT_TRUE(registry.LoadFromDb(folder.path));
    ASSERT_TRUE(SavePoiToDb(folder.path, MakePoi("p1", Utf8ToAnsi("西湖加油站"), 120.152086, 30.297688)));
    ASSERT_TRUE(SavePoiTypeToDb(folder.path, MakeType("t1", 0x00FF8040, 0xFFFFFFFF)));

    // Each colour in its own column, the unsigned value.
    EXPECT_THAT(Rows(folder.File("Poi.db"), "SELECT bk_color, text_color FROM poi_type"),
                ElementsAre("16744512|4294967295"));

    PoiRegistry loaded;
    ASSERT_TRUE(loaded.LoadFromDb(folder.path));
    Poi poi;
    ASSERT_TRUE(loaded.FindPoi("p1", poi));
    EXPECT_EQ(poi.name, Utf8ToAnsi("西湖加油站"));
    EXPECT_EQ(poi.typeId, "type-1");
    EXPECT_EQ(poi.longitude, 120.152086);
    EXPECT_EQ(poi.latitude, 30.297688);
    PoiType type;
    ASSERT_TRUE(loaded.FindPoiType("t1", type));
    EXPECT_EQ(type.name, Utf8ToAnsi("加油站"));
    EXPECT_EQ(type.iconFile, Utf8ToAnsi("加油.gif"));
    EXPECT_EQ(type.backColor, 0x00FF8040u);
    EXPECT_EQ(type.textColor, 0xFFFFFFFFu);
}

TEST_F(PoiStore, ColoursStoredSignedOrWithoutAValueRead)
{
    DbPoi db;
    ASSERT_TRUE(db.Open(folder.path));
    ASSERT_TRUE(db.CreatePoiTypeTable());
    ASSERT_TRUE(db.Execute("INSERT INTO poi_type VALUES('signed', 'n', 'i.gif', -16777216, -1)"));
    ASSERT_TRUE(db.Execute("INSERT INTO poi_type(type_id) VALUES('bare')"));
    std::vector<PoiType> types;
    ASSERT_TRUE(db.LoadPoiTypes(types));
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].backColor, 0xFF000000u);
    EXPECT_EQ(types[0].textColor, 0xFFFFFFFFu);
    // Each row starts from the type's defaults and is then set from the row.
    EXPECT_EQ(types[1].iconFile, "");
    EXPECT_EQ(types[1].backColor, 0u);
}

TEST_F(PoiStore, RegistryListsInIdOrderAndHandsOutCopies)
{
    PoiRegistry registry;
    for (const char* id : {"b", "B", "a", "10", "9"})
        registry.SetPoi(MakePoi(id));
    registry.SetPoi(MakePoi("a", "replaced"));
    std::vector<Poi> pois;
    registry.ListPois(pois);
    EXPECT_THAT(Ids(pois), ElementsAre("10", "9", "B", "a", "b"));

    Poi copy;
    ASSERT_TRUE(registry.FindPoi("a", copy));
    EXPECT_EQ(copy.name, "replaced");
    copy.name = "changed by the reader";
    ASSERT_TRUE(registry.FindPoi("a", copy));
    EXPECT_EQ(copy.name, "replaced");

    registry.RemovePoi("a");
    registry.RemovePoi("never there");
    EXPECT_FALSE(registry.FindPoi("a", copy));

    registry.SetPoiType(MakeType("t"));
    registry.RemovePoiType("t");
    PoiType type;
    EXPECT_FALSE(registry.FindPoiType("t", type));
}

TEST_F(PoiStore, LoadReplacesTheMapsAndAFailedOpenKeepsThem)
{
    EXPECT_FALSE(SavePoiToDb(folder.path, MakePoi("p1"))); // no table yet
    PoiRegistry registry;
    ASSERT_TRUE(registry.LoadFromDb(folder.path));
    ASSERT_TRUE(SavePoiToDb(folder.path, MakePoi("p1")));
    ASSERT_TRUE(SavePoiToDb(folder.path, MakePoi("p2")));
    registry.SetPoi(MakePoi("memory-only"));
    ASSERT_TRUE(registry.LoadFromDb(folder.path));
    std::vector<Poi> pois;
    registry.ListPois(pois);
    EXPECT_THAT(Ids(pois), ElementsAre("p1", "p2"));

    ASSERT_TRUE(DeletePoiFromDb(folder.path, "p1"));
    EXPECT_FALSE(registry.LoadFromDb(folder.path + "missing/"));
    registry.ListPois(pois);
    EXPECT_THAT(Ids(pois), ElementsAre("p1", "p2"));
    ASSERT_TRUE(registry.LoadFromDb(folder.path));
    registry.ListPois(pois);
    EXPECT_THAT(Ids(pois), ElementsAre("p2"));

    EXPECT_FALSE(SavePoiToDb(folder.path + "missing/", MakePoi("p3")));
    EXPECT_FALSE(DeletePoiTypeFromDb(folder.path + "missing/", "t"));
}

TEST_F(PoiStore, ClearEmptiesMapsAndFile)
{
    PoiRegistry registry;
    ASSERT_TRUE(registry.LoadFromDb(folder.path));
    ASSERT_TRUE(SavePoiToDb(folder.path, MakePoi("p1")));
    ASSERT_TRUE(SavePoiTypeToDb(folder.path, MakeType("t1")));
    ASSERT_TRUE(registry.LoadFromDb(folder.path));

    registry.Clear(folder.path); // then the download fails: nothing comes back
    std::vector<Poi> pois;
    std::vector<PoiType> types;
    registry.ListPois(pois);
    registry.ListPoiTypes(types);
    EXPECT_TRUE(pois.empty());
    EXPECT_TRUE(types.empty());
    ASSERT_TRUE(registry.LoadFromDb(folder.path));
    registry.ListPois(pois);
    registry.ListPoiTypes(types);
    EXPECT_TRUE(pois.empty());
    EXPECT_TRUE(types.empty());
}

TEST_F(PoiStore, ReadersSeeEitherTheOldOrTheNewContentWhileLoading)
{
    TempFolder other("other");
    for (const std::string& dir : {folder.path, other.path}) {
        PoiRegistry make;
        ASSERT_TRUE(make.LoadFromDb(dir));
    }
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(SavePoiToDb(folder.path, MakePoi("p" + std::to_string(i))));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(SavePoiToDb(other.path, MakePoi("q" + std::to_string(i))));

    PoiRegistry registry;
    ASSERT_TRUE(registry.LoadFromDb(folder.path));
    std::atomic<bool> done{false};
    std::atomic<int> mixed{0};
    std::thread reader([&] {
        std::vector<Poi> pois;
        while (!done) {
            registry.ListPois(pois);
            const bool all30 = pois.size() == 30 && pois.front().id[0] == 'p';
            const bool all5 = pois.size() == 5 && pois.front().id[0] == 'q';
            if (!all30 && !all5)
                ++mixed;
        }
    });
    for (int round = 0; round < 20; ++round)
        ASSERT_TRUE(registry.LoadFromDb(round % 2 ? folder.path : other.path));
    done = true;
    reader.join();
    EXPECT_EQ(mixed, 0);
}
