#include <gtest/gtest.h>

#include <vector>

#include "MapRect.h"
#include "PointInPolygon.h"

namespace {

struct Case {
    double x, y;
    bool inside;
};

std::vector<MapPoint> Poly(std::initializer_list<MapPoint> points) { return points; }

TEST(MapRectTest, BorderCountsAsInsideWhicheverEdgeIsLarger)
{
    const MapRect normal(10, 0, 0, 10); // top above bottom
    const MapRect flipped(0, 10, 10, 0); // top below bottom, right left of left
    for (const Case& c : std::vector<Case>{{5, 5, true}, {0, 5, true}, {10, 10, true}, {0, 0, true},
                                           {10, 0, true}, {11, 5, false}, {5, -1, false}, {5, 10.0001, false}}) {
        EXPECT_EQ(normal.PtInRect(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(flipped.PtInRect(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(PointInPolygonTest, EdgesAndVerticesAreInside)
{
    const auto square = Poly({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    for (const Case& c : std::vector<Case>{{0, 0, true}, {4, 4, true}, {2, 0, true}, {2, 4, true},
                                           {0, 2, true}, {4, 2, true}, {2, 2, true}, {4.0001, 2, false},
                                           {-0.0001, 2, false}, {2, 4.0001, false}})
        EXPECT_EQ(PointInPolygon({c.x, c.y}, square), c.inside) << c.x << "," << c.y;
}

// A vertex exactly level with the point must be counted once: the crossing rule is half-open.
TEST(PointInPolygonTest, VertexLevelWithThePointCountsOnce)
{
    const auto diamond = Poly({{0, 1}, {1, 2}, {2, 1}, {1, 0}});
    for (const Case& c : std::vector<Case>{{1, 0.5, true}, {1, 1, true}, {0.5, 1, true}, {1.5, 1, true},
                                           {-1, 1, false}, {3, 1, false}, {-1, 2, false}, {-1, 0, false},
                                           {1, 2, true}, {2, 1, true}})
        EXPECT_EQ(PointInPolygon({c.x, c.y}, diamond), c.inside) << c.x << "," << c.y;
}

TEST(PointInPolygonTest, ConcaveShapeWithReflexVertexAtThePointsHeight)
{
    // A "U": the notch between x 1 and 3 reaches down to y 1; vertices (1,1) and (3,1) are level
    // with points on the line y = 1.
    const auto u = Poly({{0, 0}, {4, 0}, {4, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    for (const Case& c : std::vector<Case>{{0.5, 2, true}, {2, 2, false}, {3.5, 2, true}, {2, 0.5, true},
                                           {-1, 1, false}, {0.5, 1, true}, {2, 1, true}, {3.5, 1, true},
                                           {-1, 3, false}, {2, 3, false}, {5, 2, false}})
        EXPECT_EQ(PointInPolygon({c.x, c.y}, u), c.inside) << c.x << "," << c.y;
}

TEST(PointInPolygonTest, DegenerateLists)
{
    EXPECT_FALSE(PointInPolygon({0, 0}, {}));
    EXPECT_TRUE(PointInPolygon({1, 2}, Poly({{1, 2}})));
    EXPECT_FALSE(PointInPolygon({1, 2.5}, Poly({{1, 2}})));
    EXPECT_TRUE(PointInPolygon({1.5, 1.5}, Poly({{1, 1}, {2, 2}})));
    EXPECT_FALSE(PointInPolygon({1.5, 1.2}, Poly({{1, 1}, {2, 2}})));
}

} // namespace
