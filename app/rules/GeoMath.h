#pragma once
// Plane and sphere geometry shared by the rule checks, the stop-alarm check and the map tools.
// Depends on nothing but the standard library so that any library can take it as it stands.

#include <cstddef>
#include <vector>

// x is the longitude and y the latitude, both in degrees.
struct GeoPoint {
    double x = 0;
    double y = 0;
};

// Haversine distance in kilometres of (lng1, lat1) and (lng2, lat2), all in degrees. Uses the
// earth's equatorial radius 6378.137 km and pi as 3.1415926, the figures the stored rules and the
// server's reports were made with.
double GeoDistanceKm(double lng1, double lat1, double lng2, double lat2);

// True when (px, py) lies inside the polygon of `count` vertices (the last joins the first) or on
// its border: a point on an edge or on a vertex is inside. Crossings are counted half-open (an
// edge counts when exactly one of its ends lies above the point), so a vertex level with the point
// is counted once, not by both of its edges. Fewer than three vertices enclose nothing, but the
// point can still lie on them.
bool PointInPolygon(const GeoPoint* points, std::size_t count, double px, double py);

inline bool PointInPolygon(const std::vector<GeoPoint>& points, const GeoPoint& point)
{
    return PointInPolygon(points.data(), points.size(), point.x, point.y);
}
