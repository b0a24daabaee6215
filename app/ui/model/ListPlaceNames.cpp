#include "ui/model/ListPlaceNames.h"

#include "live/PositionCache.h"
#include "records/PlaceNameText.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::size_t kPointsPerRequest = 20;

// The point a row's position is asked at; nothing for a row without a usable position.
std::optional<PointText> AskedPoint(const PositionCache& positions, const std::string& targetId, Gpsinfo& position)
{
    if (!positions.Get(targetId, &position) || position.longitude == 0 || position.latitude == 0)
        return std::nullopt;
    return GcjPointText(position.longitude, position.latitude);
}

} // namespace

void LookUpListPlaceNames(const ListPlaceNameSources& sources, const std::vector<std::string>& targetIds)
{
    std::vector<PointText> points;
    for (auto it = targetIds.rbegin(); it != targetIds.rend(); ++it) {
        Gpsinfo position;
        if (const auto point = AskedPoint(sources.positions, *it, position))
            points.push_back(*point);
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());

    PlaceNames names;
    for (std::size_t first = 0; first < points.size() && sources.getAddresses; first += kPointsPerRequest) {
        const std::size_t last = std::min(points.size(), first + kPointsPerRequest);
        const std::vector<PointText> batch(points.begin() + static_cast<std::ptrdiff_t>(first),
                                           points.begin() + static_cast<std::ptrdiff_t>(last));
        sources.getAddresses(names, batch); // a failed request names none of its points
    }

    for (auto it = targetIds.rbegin(); it != targetIds.rend(); ++it) {
        Gpsinfo position;
        const auto point = AskedPoint(sources.positions, *it, position);
        if (!point)
            continue;
        // A vehicle that moved while the service was asked stands at a point nobody asked
        // about: it is no "not found", its new position is looked up another time.
        if (!std::binary_search(points.begin(), points.end(), *point))
            continue;
        // A found name is kept; "not found" is written only where no name is known, and gives
        // way to the name of a later lookup that works.
        const auto named = names.find(*point);
        if (!IsFoundPlaceName(position.placeName))
            position.placeName = named == names.end() ? PlaceNameNotFound() : named->second;
        sources.positions.Update(&position);
        if (sources.updateRow)
            sources.updateRow(*it);
    }
}
