#pragma once
// The local calendar fields the rule and stop checks judge a position by, read from the position's
// time text without allocating (these run for every live position).

#include <cstdint>
#include <string_view>

struct LocalClock {
    std::int64_t time = 0;   // seconds since 1970-01-01 00:00:00 UTC
    int weekday = 0;         // 0 Sunday .. 6 Saturday
    std::int32_t secondOfDay = 0; // hour * 3600 + minute * 60 + second
};

// The local fields of `time`; all fields but `time` are 0 when the platform cannot convert it.
LocalClock LocalClockAt(std::int64_t time);

// Reads a "%04d-%02d-%02d %02d:%02d:%02d" text exactly as ParseTimeText does (fields split at
// every "-", " " and ":", the first six read as atoi reads them; fewer than six give time 0, a time
// the platform cannot convert gives -1) and returns the local fields of the result.
LocalClock LocalClockOfText(std::string_view text);
