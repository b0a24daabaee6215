#pragma once

#include "NuvarExport.h"

// An area of the map by its edges, in degrees (top and bottom latitudes, left and right
// longitudes), stored in this order.
class NUVAR_EXPORT MapRect {
public:
    MapRect() = default;
    MapRect(double top, double bottom, double left, double right)
        : top(top), bottom(bottom), left(left), right(right) {}
    MapRect(const MapRect&) = default;
    MapRect& operator=(const MapRect&) = default;
    ~MapRect() {}

    double GetTop() const { return top; }
    void SetTop(double value) { top = value; }
    double GetBottom() const { return bottom; }
    void SetBottom(double value) { bottom = value; }
    double GetLeft() const { return left; }
    void SetLeft(double value) { left = value; }
    double GetRight() const { return right; }
    void SetRight(double value) { right = value; }

    // True for points inside the rectangle or on its border, whichever of top and bottom (or of
    // left and right) is the larger.
    bool PtInRect(double x, double y) const;

    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};
