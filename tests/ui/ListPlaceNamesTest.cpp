// The place names of the live list's selected rows, on a recorded place-name service.
#include "ui/model/ListPlaceNames.h"

#include "live/PositionCache.h"
#include "util/TextHelpers.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Fixture {
    PositionCache positions;
    std::vector<std::vector<PointText>> requests;
    std::set<PointText> unknown; // points the service names none for
    bool failing = false;
    std::vector<std::string> updated;

    void Place(const std::string& id, double longitude, double latitude, const std::string& name = "")
    {
        Gpsinfo p;
        p.targetId = id;
        p.longitude = longitude;
        p.latitude = latitude;
        p.placeName = name;
        positions.Update(&p);
    }

    std::string NameOf(const std::string& id) const
    {
        Gpsinfo p;
        return positions.Get(id, &p) ? p.placeName : "(none)";
    }

    void Run(const std::vector<std::string>& ids)
    {
        ListPlaceNameSources sources{positions,
                                     [this](PlaceNames& names, const std::vector<PointText>& points) {
                                         requests.push_back(points);
                                         if (failing)
                                             return false;
                                         for (const PointText& p : points)
                                             if (!unknown.count(p))
                                                 names[p] = "road at " + p.first;
                                         return true;
                                     },
                                     [this](const std::string& id) { updated.push_back(id); }};
        LookUpListPlaceNames(sources, ids);
    }
};

} // namespace

TEST(ListPlaceNames, DistinctPointsGoTwentyToARequestAndEveryRowGetsItsName)
{
    Fixture f;
    std::vector<std::string> ids;
    for (int n = 0; n < 45; ++n) {
        ids.push_back("t" + std::to_string(n));
        // Targets 40 to 44 stand where target 0 stands: 40 distinct points.
        const int at = n >= 40 ? 0 : n;
        f.Place(ids.back(), 116.30 + at * 0.001, 39.90);
    }
    ids.push_back("nowhere"); // no cached position
    ids.push_back("zero");
    f.Place("zero", 0, 39.9);
    f.Place("named", 116.5, 39.95, "kept name");
    ids.push_back("named");
    f.unknown.insert(GcjPointText(116.30 + 7 * 0.001, 39.90));
    f.Run(ids);

    ASSERT_EQ(f.requests.size(), 3u);
    EXPECT_EQ(f.requests[0].size(), 20u);
    EXPECT_EQ(f.requests[1].size(), 20u);
    EXPECT_EQ(f.requests[2].size(), 1u); // 40 target points and the named one
    std::set<PointText> asked;
    for (const auto& batch : f.requests) {
        EXPECT_TRUE(std::is_sorted(batch.begin(), batch.end()));
        asked.insert(batch.begin(), batch.end());
    }
    EXPECT_EQ(asked.size(), 41u) << "each point once";

    const PointText first = GcjPointText(116.30, 39.90);
    EXPECT_EQ(f.NameOf("t0"), "road at " + first.first);
    EXPECT_EQ(f.NameOf("t42"), "road at " + first.first) << "a shared point is named for every row on it";
    EXPECT_EQ(f.NameOf("t7"), Utf8ToAnsi("未找到匹配"));
    EXPECT_EQ(f.NameOf("named"), "kept name");
    EXPECT_EQ(f.NameOf("zero"), "");
    // Every row with a usable position is shown again, the last row first.
    ASSERT_EQ(f.updated.size(), 46u);
    EXPECT_EQ(f.updated.front(), "named");
    EXPECT_EQ(f.updated.back(), "t0");
}

TEST(ListPlaceNames, AFailedServiceLeavesEveryUnnamedRowNotFoundAndNamedOnesAsTheyWere)
{
    Fixture f;
    f.Place("a", 116.31, 39.91);
    f.Place("b", 116.32, 39.92, "old name");
    f.failing = true;
    f.Run({"a", "b"});
    EXPECT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(f.NameOf("a"), Utf8ToAnsi("未找到匹配"));
    EXPECT_EQ(f.NameOf("b"), "old name");

    // "未找到匹配" names no place: the next lookup that works replaces it, also while the vehicle
    // stands in the same cell (where the cache keeps a name it found) and when the alarm's own
    // place name comes first.
    f.failing = false;
    f.Place("a", 116.31, 39.91); // the vehicle stands still: its next position, same cell
    EXPECT_EQ(f.NameOf("a"), Utf8ToAnsi("未找到匹配"));
    f.Run({"a"});
    EXPECT_EQ(f.NameOf("a"), "road at " + GcjPointText(116.31, 39.91).first);
    f.failing = true;
    f.Run({"a"});
    EXPECT_EQ(f.NameOf("a"), "road at " + GcjPointText(116.31, 39.91).first) << "a found name is kept";

    // A vehicle that moves while the service is asked is no "not found": its new position waits
    // for a later lookup, and its row is not shown again for nothing.
    Fixture moving;
    moving.Place("m", 116.31, 39.91);
    moving.Place("still", 116.35, 39.91);
    ListPlaceNameSources sources{moving.positions,
                                 [&moving](PlaceNames& names, const std::vector<PointText>& points) {
                                     moving.Place("m", 116.4, 39.95);
                                     for (const PointText& p : points)
                                         names[p] = "named";
                                     return true;
                                 },
                                 [&moving](const std::string& id) { moving.updated.push_back(id); }};
    LookUpListPlaceNames(sources, {"m", "still"});
    EXPECT_EQ(moving.NameOf("m"), "");
    EXPECT_EQ(moving.NameOf("still"), "named");
    EXPECT_EQ(moving.updated, std::vector<std::string>{"still"});

    // Nothing selected: no request.
    Fixture none;
    none.Run({});
    EXPECT_TRUE(none.requests.empty());
}
