#include "history/HistoryPlaceNames.h"

#include "util/TextHelpers.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

namespace {

double Value(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

using PointValue = std::pair<double, double>;

PointValue ValueOf(const PointText& point)
{
    return {Value(point.first), Value(point.second)};
}

} // namespace

std::vector<PointText> DistinctPlacePoints(const std::vector<Gpsinfo>& track)
{
    std::map<PointValue, PointText> distinct;
    for (const Gpsinfo& position : track) {
        PointText point = GcjPointText(position.longitude, position.latitude);
        distinct.emplace(ValueOf(point), std::move(point));
    }
    std::vector<PointText> points;
    points.reserve(distinct.size());
    for (auto& entry : distinct)
        points.push_back(std::move(entry.second));
    return points;
}

PlaceNames RequestPlaceNamesInBatches(const std::vector<PointText>& points, const PlaceNameBatchRequest& request)
{
    PlaceNames names;
    std::vector<PointText> batch;
    for (const PointText& point : points) {
        batch.push_back(point);
        if (batch.size() == kPlaceNameBatch) {
            request(batch, names);
            batch.clear();
        }
    }
    if (!batch.empty())
        request(batch, names);
    return names;
}

void ApplyPlaceNames(std::vector<Gpsinfo>& track, const PlaceNames& names)
{
    std::map<PointValue, const std::string*> byValue;
    for (const auto& entry : names)
        byValue.emplace(ValueOf(entry.first), &entry.second);
    static const std::string notFound = Utf8ToAnsi("未找到匹配");
    for (Gpsinfo& position : track) {
        const auto found = byValue.find(ValueOf(GcjPointText(position.longitude, position.latitude)));
        if (found == byValue.end())
            position.placeName = notFound;
        else if (position.placeName.empty())
            position.placeName = *found->second;
    }
}
