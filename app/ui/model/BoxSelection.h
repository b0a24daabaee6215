#pragma once
// The targets of a box the operator drew on the map: the monitored targets whose latest position
// lies inside it or on its border. Every cached position is tested, not only the visible ones; the
// cache is copied first, so that its lock is held only while copying.

#include "rules/GeoMath.h"

#include <string>
#include <vector>

class MonitorList;
class PositionCache;

// The ids of the monitored targets inside `area` (its corners in order, x longitude, y latitude),
// in the cache's order. A single corner (a click without a move) holds only its own point.
std::vector<std::string> MonitoredTargetsInArea(const PositionCache& positions, const MonitorList& monitored,
                                                const std::vector<GeoPoint>& area);
