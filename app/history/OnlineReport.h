#pragma once
// The online report: the targets' latest positions counted by the age of their GPS fix, in
// seven buckets from "within the last hour" to "more than 30 days", each with its share of the
// positions. Texts are narrow (code page 936). "Now" comes from the caller, so tests fix it.

#include "history/ReportTargets.h"
#include "records/PositionRecords.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

inline constexpr std::size_t kOnlineBucketCount = 7;

struct OnlineBucketDef {
    const char* code;        // "T1" ... "OR"
    const char* description; // UTF-8
    std::int64_t maxMinutes; // the bucket holds ages above the previous bucket's limit up to this
};

// The buckets in the order of the rows: T1, D1, D2, D3, D4, D5, OR. OR has no upper limit.
const OnlineBucketDef* OnlineBuckets();

// The local time of a GPS time text read as "%d-%d-%d %d:%d:%d" (blanks: any run of white space,
// also none), seconds since 1970; nothing when the text does not read so or names no valid local
// date and time (a year before 1900, a month outside 1 to 12, a day outside 1 to 31, an hour
// outside 0 to 23, a minute or second outside 0 to 59).
std::optional<std::int64_t> ReadGpsTimeText(const std::string& text);

// The index (into OnlineBuckets) of a position with this GPS time at `now`: its age in whole
// minutes, truncated toward zero, picks the bucket (a fix dated after now is in T1). A GPS time
// that gives no valid date and time is in OR, so that the counts add up to the positions.
std::size_t OnlineBucketOf(const std::string& gpsTime, std::int64_t now);

// A bucket's share of all positions: whole percent, fraction dropped, then "%". "0%" when there
// is no position at all.
std::string OnlineRateText(std::size_t count, std::size_t total);

struct OnlineBucketRow {
    std::string code;
    std::string description; // narrow
    std::size_t count = 0;
    std::string rate;
};

struct OnlineReport {
    // Every bucket code, also of the empty buckets, with its positions in the order given.
    std::map<std::string, std::vector<CurrentPos>> buckets;
    // Seven rows, T1 first, OR last.
    std::vector<OnlineBucketRow> rows;
};

OnlineReport BuildOnlineReport(const std::vector<CurrentPos>& positions, std::int64_t now);

// The rows of a bucket's detail: the group's name and the target's plain name of every position
// whose target is in the target cache, in the order given.
struct OnlineDetailRow {
    std::string groupName;
    std::string targetName;
};
std::vector<OnlineDetailRow> OnlineDetailRows(const ReportCaches& caches, const std::vector<CurrentPos>& positions);
