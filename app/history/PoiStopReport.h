#pragma once
// The stops report: the stops of a target's history track at points of interest, or outside
// every point of interest, longer than a chosen number of minutes, each told as a sentence and
// kept as a stop record for the detail list. Texts are narrow (code page 936).

#include "history/ReportTargets.h"
#include "records/PoiRecords.h"
#include "records/PositionRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One stop found: from the first stopped point to the first point after the stop, which also
// gives the position.
struct StopItem {
    std::int64_t start = 0; // ParseTimeText of the first stopped point's GPS time
    std::int64_t end = 0;   // ParseTimeText of the first point after the stop
    double x = 0;           // longitude of the first point after the stop, degrees
    double y = 0;           // latitude
    std::string place;      // place name; empty until the detail list looks it up
    std::string poiName;    // the stop's point of interest; empty for stops outside them
};

// The stops of one target, in the order found.
struct StopPoiItems {
    std::string targetId;
    std::vector<StopItem> stops;
};

enum class PoiStopKind {
    AtPoi,      // stopped (speed exactly 0) closer than the distance to a point of interest
    OutsidePoi, // stopped (speed not above 0) and, at speed 0, near no point of interest
};

// The points of interest of one query and the distance to them. Finding the first one that is
// close enough gives what trying every point in turn gives, without measuring the far ones: a
// point of interest further north or south than the distance cannot be closer, nor one further
// east or west than the distance spans at the highest latitude of the points.
class PoiProximity {
public:
    // `metres` of 0 or less: no position is ever close to a point of interest.
    PoiProximity(std::vector<Poi> pois, std::int32_t metres);

    // The first point of interest, in the order given, whose great-circle distance from the
    // position is below the metres (strictly); null when none is.
    const Poi* FirstCloserThan(double longitude, double latitude) const;
    const std::vector<Poi>& Pois() const { return pois_; }

private:
    std::vector<Poi> pois_;
    std::vector<std::size_t> byLatitude_; // indices of the points with a finite latitude, south first
    std::vector<double> latitudes_;       // their latitudes, in the same order
    double metres_;
    double bandDegrees_;        // latitude difference beyond which no point can be close enough
    double lonBandDegrees_ = 0; // the same for the longitude (up to 180 degrees apart)
    bool hasLonBand_ = false;   // false near the poles, where no such bound holds
};

// The two stop tests on one history point.
bool IsAtPoi(const Gpsinfo& point, const PoiProximity& pois, const Poi** found = nullptr);
bool IsStoppedOutsidePoi(const Gpsinfo& point, const PoiProximity& pois);

struct PoiStopWalk {
    std::string account;         // the sentences of the reported stops, one after another
    std::vector<StopItem> stops; // the reported stops
};

// One pass over a track in the order given. A stop opens at the first point that passes the
// kind's test and closes at the first point that fails it; it is reported when it lasted longer
// than `minutes` (strictly). A stop still open after the last point is dropped. An at-POI stop
// keeps the point of interest it opened at.
PoiStopWalk WalkPoiStops(const std::vector<Gpsinfo>& points, const PoiProximity& pois, PoiStopKind kind,
                         std::int32_t minutes);

// The sentence of a reported stop; `closingTime` is the closing point's GPS time as received.
std::string PoiStopSentence(PoiStopKind kind, const std::string& poiName, std::int64_t start,
                            const std::string& closingTime, std::int64_t lengthSeconds);

// "无相关记录！": the account of a target without any reported stop.
const std::string& NoStopRecordText();

// The result row of a target: its shown name and its account (NoStopRecordText when empty).
// False (no row) when the target is no longer in the target cache.
bool MakePoiStopRow(const ReportCaches& caches, const std::string& targetId, const std::string& account,
                    std::vector<std::string>& cells);

// The length of a stop in the detail list: "%d时" when there are hours, "%d分" when there are
// hours or minutes, "%d秒" when there is any length, one after another; empty for 0 seconds.
std::string StopLengthText(std::int64_t seconds);

inline constexpr int kStopDetailColumns = 5;
// A stop's row in the detail list: start, end, point of interest, length, place name.
std::vector<std::string> StopDetailCells(const StopItem& stop);

// "<shown name>-停车记录详情", the detail list's title; the name is empty for a target that is
// not in the target cache.
std::string StopDetailTitle(const ReportCaches& caches, const std::string& targetId);
