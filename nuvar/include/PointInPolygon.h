#pragma once

#include <vector>

#include "MapPoint.h"
#include "NuvarExport.h"

// True when the point lies inside the polygon or on its border (see PolygonCrossing.h). An empty
// polygon holds nothing.
NUVAR_EXPORT bool PointInPolygon(const MapPoint& point, const std::vector<MapPoint>& polygon);
