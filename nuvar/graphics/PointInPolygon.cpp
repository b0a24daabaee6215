#include "PointInPolygon.h"

#include "PolygonCrossing.h"

bool PointInPolygon(const MapPoint& point, const std::vector<MapPoint>& polygon)
{
    return nuvar::PointInPolygonXY(
        point.x, point.y, polygon.size(),
        [&](std::size_t i) { return polygon[i].x; },
        [&](std::size_t i) { return polygon[i].y; });
}
