#include "sim/http/FixtureQueries.h"

#include "sim/SimCodePage.h"
#include "sim/SimMd5.h"

#include <cmath>
#include <limits>

namespace sim {

Json::Value Sections(const Json::Value& root, std::initializer_list<const char*> names)
{
    Json::Value out(Json::objectValue);
    for (const char* name : names)
        if (root.isMember(name))
            out[name] = root[name];
    return out;
}

const Json::Value* FindAccount(const Json::Value& root, const std::string& user)
{
    for (const auto& account : root["accounts"])
        if (account["user"].asString() == user)
            return &account;
    return nullptr;
}

const Json::Value* FindTarget(const Json::Value& root, const std::string& id)
{
    for (const auto& target : root["targets"])
        if (target["id"].asString() == id)
            return &target;
    return nullptr;
}

std::string LoginPasswordForm(const std::string& password)
{
    // The client hashes the password as it holds it: in code page 936.
    return Md5Hex(Utf8ToCp936(password)).substr(1, 15);
}

double DistanceKm(double lon1, double lat1, double lon2, double lat2)
{
    constexpr double kRad = 3.141592653589793 / 180.0;
    const double dLat = (lat2 - lat1) * kRad, dLon = (lon2 - lon1) * kRad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * 6378.137 * std::asin(std::sqrt(std::min(1.0, a)));
}

std::string PlaceNameAt(const Json::Value& root, double lon, double lat)
{
    const Json::Value* best = nullptr;
    double bestKm = std::numeric_limits<double>::max();
    for (const auto& road : root["roads"])
        for (const auto& point : road["points"]) {
            const double km = DistanceKm(lon, lat, point[0].asDouble(), point[1].asDouble());
            if (km < bestKm) {
                bestKm = km;
                best = &road;
            }
        }
    if (!best)
        return "未知地点";
    return (*best)["district"].asString() + "/" + (*best)["name"].asString() + "附近";
}

std::string Millionths(double degrees)
{
    return std::to_string(static_cast<long long>(std::llround(degrees * 1000000.0)));
}

} // namespace sim
