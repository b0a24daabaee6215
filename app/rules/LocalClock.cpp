#include "rules/LocalClock.h"

#include "util/TextHelpers.h"

#include <ctime>

namespace {

// Days from 1970-01-01 to the given proleptic Gregorian date (month 1..12, day from 1 on, any
// day count past the month's end carried on).
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day)
{
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 + (day - 1);
}

bool UtcOffsetAt(std::int64_t time, long* offset)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return false;
    *offset = tm.tm_gmtoff;
    return true;
}

} // namespace

LocalClock LocalClockAt(std::int64_t time)
{
    LocalClock clock;
    clock.time = time;
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return clock;
    clock.weekday = tm.tm_wday;
    clock.secondOfDay = tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    return clock;
}

// Not mktime: with no TZ in the environment the C library's mktime reads the zone file again on
// every call (and allocates), which the per-position path cannot afford. The fields are turned
// into a time as if they were UTC and moved by the zone's offset there, checked once more for a
// daylight-saving change in between; away from the hour such a change skips or repeats this is
// what mktime gives.
LocalClock LocalClockOfText(std::string_view text)
{
    std::int32_t fields[6] = {};
    std::size_t found = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size() && found < 6; ++i) {
        if (i == text.size() || text[i] == '-' || text[i] == ' ' || text[i] == ':') {
            fields[found++] = AtoiValue(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (found < 6)
        return LocalClockAt(0);

    // Months past 12 or below 1 carry into the year, as mktime normalises them.
    std::int64_t year = fields[0];
    std::int64_t month = std::int64_t{fields[1]} - 1;
    year += month >= 0 ? month / 12 : -((11 - month) / 12);
    month -= (month >= 0 ? month / 12 : -((11 - month) / 12)) * 12;
    const std::int64_t asUtc = DaysFromCivil(year, month + 1, fields[2]) * 86400 + std::int64_t{fields[3]} * 3600 +
                               std::int64_t{fields[4]} * 60 + fields[5];

    long offset = 0;
    if (!UtcOffsetAt(asUtc, &offset))
        return LocalClockAt(-1);
    std::int64_t time = asUtc - offset;
    long offsetThen = 0;
    if (!UtcOffsetAt(time, &offsetThen))
        return LocalClockAt(-1);
    if (offsetThen != offset)
        time = asUtc - offsetThen;
    return LocalClockAt(time);
}
