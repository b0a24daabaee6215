#include "rules/GeoMath.h"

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
    bool inside = false;
    for (std::size_t i = 0; i < count; ++i) {
        const GeoPoint& a = points[i];
        const GeoPoint& b = points[(i + 1) % count];
        if (a.y == b.y) {
            if (py == a.y && std::min(a.x, b.x) <= px && px <= std::max(a.x, b.x))
                return true;
            continue;
        }
        if (py < std::min(a.y, b.y) || py > std::max(a.y, b.y))
            continue;
        const double xi = a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y);
        if (xi == px)
            return true; // on the edge, or on one of its ends
        // Half-open: the upper end belongs to the edge, the lower does not, so the two edges that
        // meet at a vertex level with the point count it once between them (or not at all when
        // the vertex is a peak or a trough).
        if ((a.y > py) != (b.y > py) && xi > px)
            inside = !inside;
    }
    return inside;
}
