#include "util/TimeHelpers.h"

#include "util/TextHelpers.h"

#include <cstdio>
#include <ctime>
#include <string_view>
#include <vector>

std::string TimeText(std::int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return {};
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900,
                                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer)
        return {};
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::string TimeNowText() { return TimeText(static_cast<std::int64_t>(std::time(nullptr))); }

std::int64_t ParseTimeText(const char* text)
{
    if (!text)
        return 0;
    std::string_view rest(text);
    std::vector<std::string_view> fields;
    fields.reserve(8);
    std::size_t start = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '-' || rest[i] == ' ' || rest[i] == ':') {
            fields.push_back(rest.substr(start, i - start));
            start = i + 1;
        }
    }
    fields.push_back(rest.substr(start));
    if (fields.size() < 6)
        return 0;

    std::tm tm{};
    tm.tm_year = AtoiValue(fields[0]) - 1900;
    tm.tm_mon = AtoiValue(fields[1]) - 1;
    tm.tm_mday = AtoiValue(fields[2]);
    tm.tm_hour = AtoiValue(fields[3]);
    tm.tm_min = AtoiValue(fields[4]);
    tm.tm_sec = AtoiValue(fields[5]);
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1))
        return -1;
    return static_cast<std::int64_t>(t);
}
