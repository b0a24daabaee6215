#include "rules/LocalClock.h"

#include "core/util/TextHelpers.h"

#include <climits>
#include <ctime>

namespace {

int ShiftedDown(std::int32_t value, int by)
{
    return value < INT_MIN + by ? INT_MIN : value - by;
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

    std::tm tm{};
    // A year or month at the 32-bit floor must not wrap when it is shifted to the tm base.
    tm.tm_year = ShiftedDown(fields[0], 1900);
    tm.tm_mon = ShiftedDown(fields[1], 1);
    tm.tm_mday = fields[2];
    tm.tm_hour = fields[3];
    tm.tm_min = fields[4];
    tm.tm_sec = fields[5];
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1))
        return LocalClockAt(-1);
    // mktime has normalised the fields to the local time it returns.
    LocalClock clock;
    clock.time = static_cast<std::int64_t>(t);
    clock.weekday = tm.tm_wday;
    clock.secondOfDay = tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    return clock;
}
