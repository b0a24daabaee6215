#include "rules/GeoMath.h"

#include <gtest/gtest.h>

#include <vector>

TEST(GeoDistanceKm, HaversineWithTheStoredRadiusAndPi)
{
    EXPECT_EQ(GeoDistanceKm(120, 30, 120, 30), 0.0);
    EXPECT_NEAR(GeoDistanceKm(120, 30, 121, 30), 96.405, 0.0005);
    // One degree of latitude: 6378.137 * 3.1415926 / 180.
    EXPECT_NEAR(GeoDistanceKm(120, 30, 120, 31), 111.319489, 1e-6);
    EXPECT_DOUBLE_EQ(GeoDistanceKm(116.4, 39.9, 121.47, 31.23), GeoDistanceKm(121.47, 31.23, 116.4, 39.9));
    // Antipodes: the rounding of the haversine term must not turn into NaN.
    EXPECT_NEAR(GeoDistanceKm(0, 0, 180, 0), 6378.137 * 3.1415926, 1e-3);
}

namespace {

struct PolygonCase {
    const char* what;
    std::vector<GeoPoint> polygon;
    GeoPoint point;
    bool inside;
};

const std::vector<GeoPoint> kSquare = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
// A "U": the notch between x 1 and 3 reaches down to y 1.
const std::vector<GeoPoint> kU = {{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}};
const std::vector<GeoPoint> kDiamond = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

} // namespace

TEST(PointInPolygon, ConvexConcaveAndDiamondWithTheirBorders)
{
    const std::vector<PolygonCase> cases = {
        {"square centre", kSquare, {2, 2}, true},
        {"square outside right", kSquare, {5, 2}, false},
        {"square outside below", kSquare, {2, -0.5}, false},
        {"square bottom edge", kSquare, {2, 0}, true},
        {"square left edge", kSquare, {0, 3}, true},
        {"square vertex", kSquare, {4, 4}, true},
        {"square beyond a horizontal edge's end", kSquare, {5, 4}, false},
        {"U arm", kU, {0.5, 3}, true},
        {"U notch", kU, {2, 3}, false},
        {"U notch floor edge", kU, {2, 1}, true},
        {"U below the notch", kU, {2, 0.5}, true},
        {"U level with the notch's inner corners", kU, {0.5, 1}, true},
        {"U left of the polygon level with inner corners", kU, {-1, 1}, false},
        {"U notch inner wall", kU, {3, 2.5}, true},
        // The ray from the centre runs through the vertex (1, 0): it must count once.
        {"diamond centre", kDiamond, {0, 0}, true},
        {"diamond near centre", kDiamond, {0.2, 0.1}, true},
        {"diamond right vertex", kDiamond, {1, 0}, true},
        {"diamond top vertex", kDiamond, {0, 1}, true},
        {"diamond edge midpoint", kDiamond, {0.5, 0.5}, true},
        {"diamond level with a vertex, outside left", kDiamond, {-2, 0}, false},
        {"diamond level with the top vertex, outside", kDiamond, {-2, 1}, false},
        {"diamond corner of its bounding box", kDiamond, {0.9, 0.9}, false},
        {"one vertex, the same point", {{1, 1}}, {1, 1}, true},
        {"one vertex, another point", {{1, 1}}, {1, 2}, false},
        {"segment, a point on it", {{0, 0}, {2, 2}}, {1, 1}, true},
        {"segment, a point beside it", {{0, 0}, {2, 2}}, {1, 0}, false},
        {"no vertices", {}, {0, 0}, false},
    };
    for (const PolygonCase& c : cases)
        EXPECT_EQ(PointInPolygon(c.polygon, c.point), c.inside) << c.what;
}

TEST(PointInPolygon, WindingDirectionDoesNotMatter)
{
    std::vector<GeoPoint> reversed(kU.rbegin(), kU.rend());
    for (const GeoPoint p : {GeoPoint{0.5, 3}, GeoPoint{2, 3}, GeoPoint{2, 0.5}, GeoPoint{0.5, 1}, GeoPoint{-1, 1}})
        EXPECT_EQ(PointInPolygon(reversed, p), PointInPolygon(kU, p)) << p.x << "," << p.y;
}
