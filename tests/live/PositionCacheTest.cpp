#include "live/PositionCache.h"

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
        const char* firstPlace;
        const char* secondPlace;
        const char* expected;
    } cases[] = {
        {120.12349, "Depot", "", "Depot"},          // same cell: the cached name wins
        {120.12349, "Depot", "Elsewhere", "Depot"}, // whatever the new position carries
        {120.12351, "Depot", "", ""},               // next cell: the new position's own name
        {120.12351, "Depot", "Road", "Road"},
        {120.12349, "", "New", "New"},              // an empty cached name passes nothing on
    };
    for (const auto& c : cases) {
        PositionCache cache;
        Gpsinfo first = At("t1", 120.12345, 30.5, c.firstPlace);
        cache.Update(&first);
        Gpsinfo second = At("t1", c.secondLon, 30.5, c.secondPlace);
        second.speed = 42;
        cache.Update(&second);
        Gpsinfo out;
        ASSERT_TRUE(cache.Get("t1", &out));
        EXPECT_EQ(out.placeName, c.expected) << c.secondLon << " " << c.firstPlace << "/" << c.secondPlace;
        EXPECT_EQ(out.speed, 42);
    }
}

TEST(PositionCache, NegativeCoordinatesTruncateTowardZero)
{
    PositionCache cache;
    Gpsinfo first = At("t", -70.00001, -33.00001, "Santiago");
    cache.Update(&first);
    Gpsinfo second = At("t", -70.00009, -33.00009, "");
    cache.Update(&second);
    Gpsinfo out;
    ASSERT_TRUE(cache.Get("t", &out));
    EXPECT_EQ(out.placeName, "Santiago");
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

TEST(PositionCache, Remove)
{
    PositionCache cache;
    EXPECT_FALSE(cache.Remove("x"));
    Gpsinfo g = At("x", 1, 1, "");
    cache.Update(&g);
    EXPECT_TRUE(cache.Remove("x"));
    EXPECT_FALSE(cache.Get("x", &g));
}

TEST(PositionCache, AlarmPlaceNameReachesOnlyTheSamePositionWithoutAName)
{
    struct Case {
        const char* cachedTime;
        double cachedLon;
        const char* cachedPlace;
        bool taken;
    } cases[] = {
        {"2021-05-25 00:00:00", 120.5, "", true},
        {"2021-05-25 00:00:05", 120.5, "", false},    // a newer position came in meanwhile
        {"2021-05-25 00:00:00", 120.6, "", false},    // same time, other place
        {"2021-05-25 00:00:00", 120.5, "Kept", false}, // the entry has a name already
    };
    for (const auto& c : cases) {
        PositionCache cache;
        Gpsinfo cached = At("t1", c.cachedLon, 30.5, c.cachedPlace);
        cached.gpsTime = c.cachedTime;
        cache.Update(&cached);
        std::vector<Gpsinfo> drained;
        cache.TakeChanged(drained);

        Gpsinfo looked = At("t1", 120.5, 30.5, "Looked up");
        looked.gpsTime = "2021-05-25 00:00:00";
        EXPECT_EQ(cache.FillPlaceName(looked), c.taken) << c.cachedTime << " " << c.cachedLon;
        Gpsinfo out;
        ASSERT_TRUE(cache.Get("t1", &out));
        EXPECT_EQ(out.placeName, c.taken ? "Looked up" : c.cachedPlace);
        std::vector<Gpsinfo> changed;
        cache.TakeChanged(changed);
        EXPECT_EQ(changed.size(), c.taken ? 1u : 0u);
    }
    PositionCache empty;
    EXPECT_FALSE(empty.FillPlaceName(At("t1", 120.5, 30.5, "x")));
}
