// The operator's point-of-interest changes: the local store first, then the registry, then the
// server, and a store that refuses stops the change before anything else sees it.

#include "storage/poi/DbPoi.h"
#include "storage/poi/PoiRegistry.h"
#include "ui/model/PoiEdits.h"

#include "../storage/StoreTestHelpers.h"
#include "../storage/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Records each request with what the store and the registry held when it was sent.
class RecordingPoiServer : public IPoiServer {
public:
    RecordingPoiServer(const PoiRegistry& registry, const std::string& folder) : registry_(registry), folder_(folder) {}
    void AddPoi(const Poi& poi) override { Note("add " + poi.id, poi.id); }
    void EditPoi(const Poi& poi) override { Note("edit " + poi.id + " " + poi.name, poi.id); }
    void DeletePoi(const std::string& id) override { Note("delete " + id, id); }
    void AddPoiType(const PoiType& type) override { calls.push_back("add-type " + type.id); }
    void EditPoiType(const PoiType& type) override { calls.push_back("edit-type " + type.id + " " + type.name); }
    void DeletePoiType(const std::string& id) override { calls.push_back("delete-type " + id); }

    std::vector<std::string> calls;
    // Per request: whether Poi.db and the registry had the point at that moment.
    std::vector<std::pair<bool, bool>> seen;

private:
    void Note(const std::string& call, const std::string& id)
    {
        calls.push_back(call);
        Poi found;
        seen.emplace_back(!Rows(folder_ + "Poi.db", "SELECT poi_id FROM poi WHERE poi_id = '" + id + "'").empty(),
                          registry_.FindPoi(id, found));
    }
    const PoiRegistry& registry_;
    std::string folder_;
};

class PoiEditsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(registry.LoadFromDb(folder.path)); } // the tables, as the login makes them
    TempFolder folder;
    PoiRegistry registry;
    RecordingPoiServer server{registry, folder.path};
    PoiEdits edits{registry, folder.path, server};
};

TEST_F(PoiEditsTest, AChangeReachesTheServerAfterTheStoreAndTheRegistry)
{
    Poi poi{"", "depot", "", 116.3, 39.9};
    ASSERT_EQ(edits.AddPoi(poi), PoiEditResult::Done);
    ASSERT_EQ(poi.id.size(), 36u);
    EXPECT_EQ(poi.typeId, ""); // no type chosen: stored with an empty type id

    Poi changed{"ignored", "depot east", "type-2", 116.5, 39.8};
    Poi stored;
    ASSERT_EQ(edits.EditPoi(poi.id, changed, &stored), PoiEditResult::Done);
    EXPECT_EQ(stored.id, poi.id); // the id stays
    EXPECT_EQ(stored.typeId, "type-2");
    EXPECT_DOUBLE_EQ(stored.longitude, 116.5);
    EXPECT_THAT(Rows(folder.File("Poi.db"), "SELECT poi_name, type_id FROM poi"), ElementsAre("depot east|type-2"));

    // The server heard of the point only when both the store and the registry had it.
    EXPECT_THAT(server.calls, ElementsAre("add " + poi.id, "edit " + poi.id + " depot east"));
    EXPECT_THAT(server.seen, ElementsAre(std::pair{true, true}, std::pair{true, true}));

    ASSERT_EQ(edits.DeletePoi(poi.id), PoiEditResult::Done);
    EXPECT_EQ(server.seen.back(), (std::pair{false, false}));
    EXPECT_THAT(Rows(folder.File("Poi.db"), "SELECT * FROM poi"), IsEmpty());
}

TEST_F(PoiEditsTest, AStoreThatRefusesChangesNothingElse)
{
    Poi kept{"p1", "kept", "", 1, 2};
    registry.SetPoi(kept);
    registry.SetPoiType(PoiType{"t1", "type", "Flag.gif", 0, 0});
    // The Data folder is gone (a read-only or removed folder): "Poi.db" cannot be opened.
    PoiEdits broken(registry, folder.path + "missing/", server);
    Poi added{"", "new", "", 1, 1};
    EXPECT_EQ(broken.AddPoi(added), PoiEditResult::StoreFailed);
    EXPECT_EQ(broken.EditPoi("p1", Poi{"", "renamed", "", 3, 4}, nullptr), PoiEditResult::StoreFailed);
    EXPECT_EQ(broken.DeletePoi("p1"), PoiEditResult::StoreFailed);
    PoiType type{"", "new type", "Flag.gif", 0, 0};
    EXPECT_EQ(broken.AddPoiType(type), PoiEditResult::StoreFailed);
    EXPECT_EQ(broken.DeletePoiType("t1"), PoiEditResult::StoreFailed);

    std::vector<Poi> pois;
    registry.ListPois(pois);
    ASSERT_EQ(pois.size(), 1u);
    EXPECT_EQ(pois[0].name, "kept");
    std::vector<PoiType> types;
    registry.ListPoiTypes(types);
    EXPECT_EQ(types.size(), 1u);
    EXPECT_THAT(server.calls, IsEmpty());
}

TEST_F(PoiEditsTest, ChangingARecordTheRegistryLacksIsRefusedAndSendsNothing)
{
    EXPECT_EQ(edits.EditPoi("gone", Poi{"", "x", "", 1, 1}, nullptr), PoiEditResult::NotFound);
    EXPECT_EQ(edits.EditPoi("", Poi{"", "x", "", 1, 1}, nullptr), PoiEditResult::NotFound);
    EXPECT_EQ(edits.EditPoiType("gone", PoiType{}, nullptr), PoiEditResult::NotFound);
    EXPECT_THAT(Rows(folder.File("Poi.db"), "SELECT * FROM poi"), IsEmpty()); // nothing was written either
    EXPECT_THAT(server.calls, IsEmpty());
}

TEST_F(PoiEditsTest, DeletingATypeLeavesItsPointsWithTheirTypeId)
{
    PoiType type{"", "fuel", "Fuel.gif", 1, 2};
    ASSERT_EQ(edits.AddPoiType(type), PoiEditResult::Done);
    Poi poi{"", "station", type.id, 1, 1};
    ASSERT_EQ(edits.AddPoi(poi), PoiEditResult::Done);
    PoiType renamed;
    ASSERT_EQ(edits.EditPoiType(type.id, PoiType{"", "petrol", "Fuel.gif", 3, 4}, &renamed), PoiEditResult::Done);
    EXPECT_EQ(renamed.backColor, 3u);
    ASSERT_EQ(edits.DeletePoiType(type.id), PoiEditResult::Done);
    Poi stored;
    ASSERT_TRUE(registry.FindPoi(poi.id, stored));
    EXPECT_EQ(stored.typeId, type.id);
    PoiType none;
    EXPECT_FALSE(registry.FindPoiType(type.id, none));
    EXPECT_THAT(server.calls, ElementsAre("add-type " + type.id, "add " + poi.id, "edit-type " + type.id + " petrol",
                                          "delete-type " + type.id));
}

} // namespace
