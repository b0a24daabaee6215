#include "records/PositionMath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kAxis = 6378245.0;
constexpr double kEe = 0.006693421622965943;

double ShiftLat(double x, double y)
{
    double d = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::fabs(x));
    d += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
    d += (20.0 * std::sin(y * kPi) + 40.0 * std::sin(y / 3.0 * kPi)) * 2.0 / 3.0;
    d += (160.0 * std::sin(y / 12.0 * kPi) + 320.0 * std::sin(y * kPi / 30.0)) * 2.0 / 3.0;
    return d;
}

double ShiftLng(double x, double y)
{
    double d = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::fabs(x));
    d += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
    d += (20.0 * std::sin(x * kPi) + 40.0 * std::sin(x / 3.0 * kPi)) * 2.0 / 3.0;
    d += (150.0 * std::sin(x / 12.0 * kPi) + 300.0 * std::sin(x / 30.0 * kPi)) * 2.0 / 3.0;
    return d;
}

} // namespace

void WgsToGcj(double& latitudeOut, double& longitudeOut, double latitude, double longitude)
{
    if (longitude < 72.004 || longitude > 137.8347 || latitude < 0.8293 || latitude > 55.8271) {
        latitudeOut = latitude;
        longitudeOut = longitude;
        return;
    }
    const double x = longitude - 105.0, y = latitude - 35.0;
    const double dLat = ShiftLat(x, y), dLng = ShiftLng(x, y);
    const double radLat = latitude / 180.0 * kPi;
    const double m = 1 - kEe * std::sin(radLat) * std::sin(radLat);
    const double s = std::sqrt(m);
    latitudeOut = latitude + dLat * 180.0 / ((kAxis * (1 - kEe)) / (m * s) * kPi);
    longitudeOut = longitude + dLng * 180.0 / (kAxis / s * std::cos(radLat) * kPi);
}

bool MatchStatusCodes(const std::set<std::uint8_t>& codes, const Gpsinfo& position, bool any)
{
    const auto& bytes = position.statusBytes;
    if (any)
        return std::any_of(bytes.begin(), bytes.end(), [&](std::uint8_t b) { return codes.count(b) > 0; });
    return std::all_of(codes.begin(), codes.end(),
                       [&](std::uint8_t c) { return std::find(bytes.begin(), bytes.end(), c) != bytes.end(); });
}
