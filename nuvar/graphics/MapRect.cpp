#include "MapRect.h"

#include "PointInPolygon.h"

bool MapRect::PtInRect(double x, double y) const
{
    const std::vector<MapPoint> outline{
        {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    return PointInPolygon(MapPoint(x, y), outline);
}
