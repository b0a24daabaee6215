#include "rules/StopAlarmTimeText.h"

#include "util/TextHelpers.h"

#include <cstdio>
#include <vector>

std::int64_t ParseStopAlarmTime(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    if (parts.size() < 3 || parts[0].empty() || parts[1].empty() || parts[2].empty())
        return -1;
    return std::int64_t{AtoiValue(parts[0])} * 3600 + std::int64_t{AtoiValue(parts[1])} * 60 + AtoiValue(parts[2]);
}

std::string FormatStopAlarmTime(std::int64_t seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
    return text;
}
