#include "sim/push/PushRoads.h"

#include <algorithm>
#include <cmath>

namespace sim::push {

namespace {

constexpr double kEarthRadiusM = 6378137.0;
constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;

// Short distances: an equirectangular approximation is plenty for a simulator.
double Metres(double lon1, double lat1, double lon2, double lat2)
{
    const double x = (lon2 - lon1) * kRad * std::cos((lat1 + lat2) / 2 * kRad);
    const double y = (lat2 - lat1) * kRad;
    return std::sqrt(x * x + y * y) * kEarthRadiusM;
}

int Bearing(double lon1, double lat1, double lon2, double lat2)
{
    const double x = (lon2 - lon1) * std::cos((lat1 + lat2) / 2 * kRad);
    const double y = lat2 - lat1;
    double degrees = std::atan2(x, y) / kRad;
    if (degrees < 0)
        degrees += 360;
    return static_cast<int>(degrees) % 360;
}

} // namespace

PushRoads::PushRoads(const Json::Value& roads)
{
    if (!roads.isArray())
        return;
    for (const auto& item : roads) {
        Road road;
        const Json::Value& points = item.isObject() ? item["points"] : item;
        if (item.isObject() && item["speed"].isNumeric() && item["speed"].asDouble() > 0)
            road.speedKmh = item["speed"].asDouble();
        if (!points.isArray())
            continue;
        for (const auto& point : points) {
            if (!point.isArray() || point.size() < 2 || !point[0].isNumeric() || !point[1].isNumeric())
                continue;
            const double lon = point[0].asDouble();
            const double lat = point[1].asDouble();
            road.along.push_back(road.lon.empty() ? 0 : road.along.back() + Metres(road.lon.back(), road.lat.back(), lon, lat));
            road.lon.push_back(lon);
            road.lat.push_back(lat);
        }
        if (road.lon.size() >= 2 && road.along.back() > 0)
            roads_.push_back(std::move(road));
    }
}

ReportedSpeed SpeedWithLimit(double roadKmh, double limitKmh, double seconds)
{
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kSwingSeconds = 180;
    ReportedSpeed reported;
    reported.kmh = roadKmh;
    if (limitKmh <= 0)
        return reported;
    reported.kmh = roadKmh * (0.8 + 0.35 * std::sin(2 * kPi * seconds / kSwingSeconds));
    reported.overspeed = reported.kmh > limitKmh;
    return reported;
}

RoadPlace PushRoads::At(std::size_t index, double seconds) const
{
    RoadPlace place;
    if (roads_.empty()) {
        place.longitude = 116.397428;
        place.latitude = 39.90923;
        return place;
    }
    const Road& road = roads_[index % roads_.size()];
    const double driven = std::max(0.0, seconds) * road.speedKmh / 3.6;
    const double length = road.along.back();
    const double at = std::fmod(driven, length);
    const auto next = std::upper_bound(road.along.begin(), road.along.end(), at);
    const std::size_t j = std::min<std::size_t>(static_cast<std::size_t>(next - road.along.begin()), road.along.size() - 1);
    const std::size_t i = j - 1;
    const double span = road.along[j] - road.along[i];
    const double f = span > 0 ? (at - road.along[i]) / span : 0;
    place.longitude = road.lon[i] + (road.lon[j] - road.lon[i]) * f;
    place.latitude = road.lat[i] + (road.lat[j] - road.lat[i]) * f;
    place.speedKmh = road.speedKmh;
    place.direction = Bearing(road.lon[i], road.lat[i], road.lon[j], road.lat[j]);
    place.mileageKm = driven / 1000.0;
    return place;
}

} // namespace sim::push
