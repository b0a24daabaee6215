#include "history/PoiStopReport.h"

#include "rules/GeoMath.h"
#include "util/TextHelpers.h"
#include "util/TimeHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// The figures GeoDistanceKm measures with.
constexpr double kPi = 3.1415926;
constexpr double kEarthRadiusKm = 6378.137;

// The fixed parts of the report's texts, in code page 936.
struct StopTexts {
    std::string atPoi = Utf8ToAnsi("停靠兴趣点:");
    std::string outside = Utf8ToAnsi("未在兴趣点停车:");
    std::string startTime = Utf8ToAnsi("起始时间：");
    std::string comma = Utf8ToAnsi("，");
    std::string endTime = Utf8ToAnsi("，结束时间：");
    std::string total = Utf8ToAnsi("，总共停车时间：");
    std::string hours = Utf8ToAnsi("时");
    std::string minutes = Utf8ToAnsi("分");
    std::string seconds = Utf8ToAnsi("秒");
    std::string sentenceEnd = Utf8ToAnsi("；");
    std::string noRecord = Utf8ToAnsi("无相关记录！");
    std::string detailTitle = Utf8ToAnsi("-停车记录详情");
};

const StopTexts& Texts()
{
    static const StopTexts texts;
    return texts;
}

} // namespace

PoiProximity::PoiProximity(std::vector<Poi> pois, std::int32_t metres)
    : pois_(std::move(pois)), metres_(metres), bandDegrees_(0)
{
    if (metres <= 0)
        return;
    // The distance is at least the earth's radius times the difference of the latitudes in
    // radians. A metre and a relative 1e-9 more than that bound keep rounding from leaving out
    // a point that the exact measure finds close.
    bandDegrees_ = (metres_ + 1.0) / 1000.0 / kEarthRadiusKm * 180.0 / kPi * (1.0 + 1e-9);
    for (std::size_t i = 0; i < pois_.size(); ++i) {
        // A latitude that is no number is never close to anything; left out, it cannot spoil the order.
        if (std::isfinite(pois_[i].latitude))
            byLatitude_.push_back(i);
    }
    std::stable_sort(byLatitude_.begin(), byLatitude_.end(),
                     [this](std::size_t a, std::size_t b) { return pois_[a].latitude < pois_[b].latitude; });
    latitudes_.reserve(byLatitude_.size());
    double highest = 0;
    for (const std::size_t i : byLatitude_) {
        latitudes_.push_back(pois_[i].latitude);
        highest = std::max(highest, std::fabs(pois_[i].latitude));
    }
    // The haversine term of the longitude is weighted by the cosines of both latitudes; with both
    // within the band of the highest point, a difference of longitude alone that needs more than
    // the distance rules a point out: |sin(dlon / 2)| < sin(d / 2R) / cos(highest latitude).
    const double halfAngle = (metres_ + 1.0) / 1000.0 / kEarthRadiusKm / 2;
    const double edge = (highest + bandDegrees_) * kPi / 180.0;
    if (halfAngle < kPi / 4 && edge < 89.0 * kPi / 180.0) {
        const double ratio = std::sin(halfAngle) / std::cos(edge);
        if (ratio < 1) {
            lonBandDegrees_ = 2 * std::asin(ratio) * 180.0 / kPi * (1.0 + 1e-6) + 1e-9;
            hasLonBand_ = true;
        }
    }
}

const Poi* PoiProximity::FirstCloserThan(double longitude, double latitude) const
{
    if (byLatitude_.empty() || !std::isfinite(latitude))
        return nullptr;
    const auto from = std::lower_bound(latitudes_.begin(), latitudes_.end(), latitude - bandDegrees_);
    const auto to = std::upper_bound(from, latitudes_.end(), latitude + bandDegrees_);
    std::size_t best = pois_.size();
    for (auto it = from; it != to; ++it) {
        const std::size_t index = byLatitude_[static_cast<std::size_t>(it - latitudes_.begin())];
        if (index >= best)
            continue;
        const Poi& poi = pois_[index];
        // Longitudes further apart than 180 degrees wrap around; only the exact measure judges them.
        const double lonApart = std::fabs(poi.longitude - longitude);
        if (hasLonBand_ && lonApart <= 180.0 && lonApart > lonBandDegrees_)
            continue;
        if (GeoDistanceKm(poi.longitude, poi.latitude, longitude, latitude) * 1000 < metres_)
            best = index;
    }
    return best < pois_.size() ? &pois_[best] : nullptr;
}

bool IsAtPoi(const Gpsinfo& point, const PoiProximity& pois, const Poi** found)
{
    if (point.speed != 0)
        return false;
    const Poi* poi = pois.FirstCloserThan(point.longitude, point.latitude);
    if (found)
        *found = poi;
    return poi != nullptr;
}

bool IsStoppedOutsidePoi(const Gpsinfo& point, const PoiProximity& pois)
{
    if (point.speed > 0)
        return false;
    return point.speed != 0 || !pois.FirstCloserThan(point.longitude, point.latitude);
}

std::string PoiStopSentence(PoiStopKind kind, const std::string& poiName, std::int64_t start,
                            const std::string& closingTime, std::int64_t lengthSeconds)
{
    const std::int64_t h = lengthSeconds / 3600;
    const std::int64_t m = lengthSeconds / 60 - h * 60;
    const std::int64_t s = lengthSeconds - (lengthSeconds / 60) * 60;
    const StopTexts& t = Texts();
    std::string sentence;
    if (kind == PoiStopKind::AtPoi)
        sentence = t.atPoi + poiName + t.comma + t.startTime;
    else
        sentence = t.outside + t.startTime;
    sentence += TimeText(start);
    sentence += t.endTime;
    sentence += closingTime;
    sentence += t.total;
    sentence +=
        std::to_string(h) + t.hours + std::to_string(m) + t.minutes + std::to_string(s) + t.seconds + t.sentenceEnd;
    return sentence;
}

PoiStopWalk WalkPoiStops(const std::vector<Gpsinfo>& points, const PoiProximity& pois, PoiStopKind kind,
                         std::int32_t minutes)
{
    PoiStopWalk walk;
    // In 64 bits: a minutes value near the 32-bit limit must not wrap into a small one.
    const std::int64_t limit = std::int64_t{minutes} * 60;
    bool inStop = false;
    std::int64_t start = 0;
    std::string poiName;
    for (const Gpsinfo& point : points) {
        const Poi* poi = nullptr;
        const bool stopped = kind == PoiStopKind::AtPoi ? IsAtPoi(point, pois, &poi) : IsStoppedOutsidePoi(point, pois);
        if (stopped) {
            if (!inStop) {
                inStop = true;
                start = ParseTimeText(point.gpsTime);
                poiName = poi ? poi->name : std::string();
            }
            continue;
        }
        if (!inStop)
            continue;
        inStop = false;
        const std::int64_t end = ParseTimeText(point.gpsTime);
        const std::int64_t length = end - start;
        if (length <= limit)
            continue;
        walk.account += PoiStopSentence(kind, poiName, start, point.gpsTime, length);
        walk.stops.push_back(StopItem{start, end, point.longitude, point.latitude, std::string(), poiName});
    }
    return walk;
}

const std::string& NoStopRecordText()
{
    return Texts().noRecord;
}

bool MakePoiStopRow(const ReportCaches& caches, const std::string& targetId, const std::string& account,
                    std::vector<std::string>& cells)
{
    TargetInfo target;
    if (!FindReportTarget(caches, targetId, target))
        return false;
    cells = {target.DisplayName(), account.empty() ? NoStopRecordText() : account};
    return true;
}

std::string StopLengthText(std::int64_t seconds)
{
    const std::int64_t h = seconds / 3600;
    const std::int64_t m = (seconds - h * 3600) / 60;
    const std::int64_t s = seconds - (seconds / 60) * 60;
    std::string text;
    if (h > 0)
        text += std::to_string(h) + Texts().hours;
    if (h > 0 || m > 0)
        text += std::to_string(m) + Texts().minutes;
    if (h > 0 || m > 0 || s > 0)
        text += std::to_string(s) + Texts().seconds;
    return text;
}

std::vector<std::string> StopDetailCells(const StopItem& stop)
{
    return {TimeText(stop.start), TimeText(stop.end), stop.poiName, StopLengthText(stop.end - stop.start), stop.place};
}

std::string StopDetailTitle(const ReportCaches& caches, const std::string& targetId)
{
    TargetInfo target;
    std::string name;
    if (FindReportTarget(caches, targetId, target))
        name = target.DisplayName();
    return name + Texts().detailTitle;
}
