#pragma once
// The ray-crossing test behind every "is this point inside that polygon" question of the program,
// header-only so that code holding its own point type (the rule checkers) shares the very same
// rule without converting its points.
//
// The ray runs from the point towards growing x. An edge counts a crossing when it spans the
// point's height half-open (one end strictly above, the other at or below), so a vertex level
// with the point is counted once, not once per edge that meets there. A point on an edge or on a
// vertex is inside.

#include <cstddef>

namespace nuvar {

// `count` vertices; xOf(i) and yOf(i) give vertex i. The last vertex connects back to the first.
template <class XOf, class YOf>
bool PointInPolygonXY(double px, double py, std::size_t count, XOf xOf, YOf yOf)
{
    bool inside = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = (i + 1 == count) ? 0 : i + 1;
        const double x1 = xOf(i), y1 = yOf(i);
        const double x2 = xOf(j), y2 = yOf(j);
        if (y1 == y2) {
            if (py == y1 && ((x1 <= px && px <= x2) || (x2 <= px && px <= x1)))
                return true;
            continue;
        }
        if ((py < y1 && py < y2) || (py > y1 && py > y2))
            continue;
        const double xi = x1 + (py - y1) * (x2 - x1) / (y2 - y1);
        if (xi == px)
            return true;
        if ((y1 > py) != (y2 > py) && xi > px)
            inside = !inside;
    }
    return inside;
}

} // namespace nuvar
