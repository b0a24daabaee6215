#include "live/PositionCache.h"
#include "records/PlaceNameText.h"

#include <gtest/gtest.h>

namespace {

Gpsinfo At(const std::string& id, double lon, double lat, const std::string& place)
{
    Gpsinfo g;
    g.targetId = id;
    g.longitude = lon;
    g.latitude = lat;
    g.placeName = place;
    return g;
}

} // namespace

TEST(PositionCache, PlaceNameCarriesOverWithinOneCell)
{
    struct Case {
        double secondLon;
        double secondLat;
        const char* firstPlace;
        const char* secondPlace;
        const char* expected;
    } cases[] = {
        {120.12349, 30.5, "Depot", "", "Depot"},          // same cell: the cached name wins
        {120.12349, 30.5, "Depot", "Elsewhere", "Depot"}, // whatever the new position carries
        {120.12351, 30.5, "Depot", "", ""},               // next cell east: the new position's own name
        {120.12351, 30.5, "Depot", "Road", "Road"},
        {120.12349, 30.5, "", "New", "New"},              // an empty cached name passes nothing on
        {120.12345, 30.50009, "Depot", "", "Depot"},      // north, still inside the cell
        {120.12345, 30.50011, "Depot", "", ""},           // next cell north, same longitude
        {120.12345, 30.50011, "Depot", "Road", "Road"},
    };
    for (const auto& c : cases) {
        PositionCache cache;
        Gpsinfo first = At("t1", 120.12345, 30.5, c.firstPlace);
        cache.Update(&first);
        Gpsinfo second = At("t1", c.secondLon, c.secondLat, c.secondPlace);
        second.speed = 42;
        cache.Update(&second);
        Gpsinfo out;
        ASSERT_TRUE(cache.Get("t1", &out));
        EXPECT_EQ(out.placeName, c.expected)
            << c.secondLon << "," << c.secondLat << " " << c.firstPlace << "/" << c.secondPlace;
        EXPECT_EQ(out.speed, 42);
        EXPECT_EQ(out.latitude, c.secondLat);
    }
}

// "未找到匹配" is a lookup that found nothing: it stays with its cell only until a name is found.
TEST(PositionCache, TheNotFoundTextGivesWayToAFoundName)
{
    const std::string notFound = PlaceNameNotFound();
    const struct {
        const char* what;
        std::string cached;
        std::string next;
        std::string expected;
    } cases[] = {
        {"not found, then a name", notFound, "Depot", "Depot"},
        {"not found, then nothing", notFound, "", notFound},
        {"a name, then not found", "Depot", notFound, "Depot"},
        {"not found twice", notFound, notFound, notFound},
    };
    for (const auto& c : cases) {
        PositionCache cache;
        Gpsinfo first = At("t1", 120.12345, 30.5, c.cached);
        cache.Update(&first);
        Gpsinfo second = At("t1", 120.12349, 30.5, c.next);
        cache.Update(&second);
        Gpsinfo out;
        ASSERT_TRUE(cache.Get("t1", &out));
        EXPECT_EQ(out.placeName, c.expected) << c.what;
    }

    // The alarm's place name fills a position that has only "not found".
    PositionCache cache;
    Gpsinfo cached = At("t1", 120.5, 30.5, notFound);
    cache.Update(&cached);
    EXPECT_TRUE(cache.FillPlaceName(At("t1", 120.5, 30.5, "Looked up")));
    Gpsinfo out;
    cache.Get("t1", &out);
    EXPECT_EQ(out.placeName, "Looked up");
    EXPECT_FALSE(IsFoundPlaceName(notFound));
    EXPECT_FALSE(IsFoundPlaceName(""));
    EXPECT_TRUE(IsFoundPlaceName("Looked up"));
}

TEST(PositionCache, NegativeCoordinatesTruncateTowardZero)
{
    // Truncation, not flooring: the cells beside the equator and the prime meridian are twice as
    // wide, and a whole ten-thousandth below zero starts a cell instead of ending one.
    struct Case {
        const char* what;
        double firstLon, firstLat;
        double secondLon, secondLat;
        bool kept;
    } cases[] = {
        {"one cell whichever way it rounds", -70.00001, -33.00001, -70.00009, -33.00009, true},
        {"across the prime meridian", 0.00005, 30.5, -0.00005, 30.5, true},
        {"across the equator", 120.5, 0.00005, 120.5, -0.00005, true},
        {"whole longitude and just west of it", -70.0, -33.5, -70.00005, -33.5, true},
        {"just east of a whole longitude", -69.99995, -33.5, -70.0, -33.5, false},
        {"whole latitude and just south of it", -70.5, -33.0, -70.5, -33.00005, true},
        {"just north of a whole latitude", -70.5, -32.99995, -70.5, -33.0, false},
    };
    for (const auto& c : cases) {
        PositionCache cache;
        Gpsinfo first = At("t", c.firstLon, c.firstLat, "Santiago");
        cache.Update(&first);
        Gpsinfo second = At("t", c.secondLon, c.secondLat, "");
        cache.Update(&second);
        Gpsinfo out;
        ASSERT_TRUE(cache.Get("t", &out));
        EXPECT_EQ(out.placeName, c.kept ? "Santiago" : "") << c.what;
    }
}

TEST(PositionCache, TakeChangedOnceInIdOrder)
{
    PositionCache cache;
    cache.Update(nullptr);
    for (const char* id : {"c", "a", "b"}) {
        Gpsinfo g = At(id, 1, 1, "");
        cache.Update(&g);
    }
    std::vector<Gpsinfo> changed;
    cache.TakeChanged(changed);
    ASSERT_EQ(changed.size(), 3u);
    EXPECT_EQ(changed[0].targetId, "a");
    EXPECT_EQ(changed[2].targetId, "c");
    std::vector<Gpsinfo> again;
    cache.TakeChanged(again);
    EXPECT_TRUE(again.empty());

    Gpsinfo b = At("b", 2, 2, "");
    cache.Update(&b);
    cache.TakeChanged(again);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].targetId, "b");

    std::vector<Gpsinfo> all(1);
    cache.GetAll(all); // appends
    EXPECT_EQ(all.size(), 4u);
}

TEST(PositionCache, RemoveAndClear)
{
    PositionCache cache;
    EXPECT_FALSE(cache.Remove("x"));
    Gpsinfo g = At("x", 1, 1, "");
    cache.Update(&g);
    EXPECT_TRUE(cache.Remove("x"));
    EXPECT_FALSE(cache.Get("x", &g));

    for (const char* id : {"a", "b"}) {
        Gpsinfo p = At(id, 1, 1, "");
        cache.Update(&p);
    }
    cache.Clear();
    std::vector<Gpsinfo> left;
    cache.GetAll(left);
    cache.TakeChanged(left);
    EXPECT_TRUE(left.empty());
    EXPECT_FALSE(cache.Get("a", nullptr));
}

TEST(PositionCache, AlarmPlaceNameReachesOnlyTheSamePositionWithoutAName)
{
    struct Case {
        const char* cachedTime;
        double cachedLon;
        double cachedLat;
        const char* cachedPlace;
        const char* lookedPlace;
        bool taken;
    } cases[] = {
        {"2021-05-25 00:00:00", 120.5, 30.5, "", "Looked up", true},
        {"2021-05-25 00:00:05", 120.5, 30.5, "", "Looked up", false},     // a newer position came in meanwhile
        {"2021-05-25 00:00:00", 120.6, 30.5, "", "Looked up", false},     // same time, other place
        {"2021-05-25 00:00:00", 120.5, 30.6, "", "Looked up", false},     // ... other only in latitude
        {"2021-05-25 00:00:00", 120.5, 30.5, "Kept", "Looked up", false}, // the entry has a name already
        {"2021-05-25 00:00:00", 120.5, 30.5, "", "", false},              // the service gave nothing
    };
    for (const auto& c : cases) {
        PositionCache cache;
        Gpsinfo cached = At("t1", c.cachedLon, c.cachedLat, c.cachedPlace);
        cached.gpsTime = c.cachedTime;
        cache.Update(&cached);
        std::vector<Gpsinfo> drained;
        cache.TakeChanged(drained);

        Gpsinfo looked = At("t1", 120.5, 30.5, c.lookedPlace);
        looked.gpsTime = "2021-05-25 00:00:00";
        EXPECT_EQ(cache.FillPlaceName(looked), c.taken)
            << c.cachedTime << " " << c.cachedLon << "," << c.cachedLat << " '" << c.lookedPlace << "'";
        Gpsinfo out;
        ASSERT_TRUE(cache.Get("t1", &out));
        EXPECT_EQ(out.placeName, c.taken ? c.lookedPlace : c.cachedPlace);
        std::vector<Gpsinfo> changed;
        cache.TakeChanged(changed);
        EXPECT_EQ(changed.size(), c.taken ? 1u : 0u);
    }
    PositionCache empty;
    EXPECT_FALSE(empty.FillPlaceName(At("t1", 120.5, 30.5, "x")));
}
