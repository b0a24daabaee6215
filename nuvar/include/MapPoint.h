#pragma once

#include "NuvarExport.h"

// A point of the map: x is the longitude and y the latitude, in degrees.
class NUVAR_EXPORT MapPoint {
public:
    MapPoint() = default;
    MapPoint(double x, double y) : x(x), y(y) {}
    MapPoint(const MapPoint&) = default;
    MapPoint& operator=(const MapPoint&) = default;
    ~MapPoint() {}

    double GetX() const { return x; }
    void SetX(double value) { x = value; }
    double GetY() const { return y; }
    void SetY(double value) { y = value; }

    double x = 0;
    double y = 0;
};
