#include "rules/GeoMath.h"

#include "PolygonCrossing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.1415926;
constexpr double kEarthRadiusKm = 6378.137;

double Radians(double degrees) { return degrees * kPi / 180.0; }

} // namespace

double GeoDistanceKm(double lng1, double lat1, double lng2, double lat2)
{
    const double radLat1 = Radians(lat1);
    const double radLat2 = Radians(lat2);
    const double sinLat = std::sin((radLat1 - radLat2) / 2);
    const double sinLng = std::sin((Radians(lng1) - Radians(lng2)) / 2);
    const double a = sinLat * sinLat + std::cos(radLat1) * std::cos(radLat2) * sinLng * sinLng;
    return 2 * std::asin(std::sqrt(std::min(a, 1.0))) * kEarthRadiusKm;
}

bool PointInPolygon(const GeoPoint* points, std::size_t count, double px, double py)
{
    if (!points || count == 0)
        return false;
    // The map library's crossing rule, so a rule and the map never disagree about a point.
    return nuvar::PointInPolygonXY(
        px, py, count, [points](std::size_t i) { return points[i].x; }, [points](std::size_t i) { return points[i].y; });
}
