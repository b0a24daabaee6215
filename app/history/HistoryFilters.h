#pragma once
// The filters of the history track list: which points of the track get a row. Filters do not
// combine; each runs over the whole track.

#include "records/PositionRecords.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class RuleRegistry;

struct TrackFilter {
    enum Kind { kAll = 0, kStars = 1, kSpeed = 2, kAlarm = 3, kRule = 4, kStatus = 5 };
    Kind kind = kAll;
    int stars = 0;          // kStars: above, at least this many; else at most
    bool above = true;      // kStars and kSpeed
    double speed = 0;       // kSpeed: above, faster than this; else slower (both strict)
    std::int32_t alarm = 0; // kAlarm: that code, or 0 for any alarm code
    std::set<std::uint8_t> codes; // kStatus
    bool any = false;             // kStatus: one of the codes; else all of them
    std::string ruleId;           // kRule
};

// Whether one point passes a filter of a kind other than kRule.
bool PassesFilter(const Gpsinfo& position, const TrackFilter& filter);

// The sequence numbers of the points that pass, in track order. The rule filter judges the track
// as the live check would, with a fresh checker of the rule (its repeat counter at 0): nothing
// passes when the registry is missing or no longer knows the rule.
std::vector<std::int32_t> FilterTrack(const std::vector<Gpsinfo>& track, const TrackFilter& filter,
                                      const RuleRegistry* rules);
