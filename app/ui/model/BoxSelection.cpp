#include "ui/model/BoxSelection.h"

#include "live/MonitorList.h"
#include "live/PositionCache.h"

std::vector<std::string> MonitoredTargetsInArea(const PositionCache& positions, const MonitorList& monitored,
                                                const std::vector<GeoPoint>& area)
{
    std::vector<std::string> inside;
    if (area.empty())
        return inside;
    std::vector<Gpsinfo> all;
    positions.GetAll(all);
    for (const Gpsinfo& position : all) {
        if (PointInPolygon(area.data(), area.size(), position.longitude, position.latitude) &&
            monitored.Contains(position.targetId))
            inside.push_back(position.targetId);
    }
    return inside;
}
