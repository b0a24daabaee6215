#include "live/PosDecode.h"

#include "push/PosPush.h"
#include "util/GuidHelpers.h"
#include "util/TimeHelpers.h"

#include <cstdio>

namespace {

constexpr std::uint64_t kTicksTo1601 = 504911232000000000ULL;
constexpr std::uint64_t kLastFileTime = 0x7FFFFFFFFFFFFFFFULL;
constexpr std::uint64_t kTicksPerSecond = 10000000ULL;

// Proleptic Gregorian date of a day count since 1970-01-01.
void CivilFromDays(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

} // namespace

std::string PushTimeText(std::uint64_t ticks)
{
    if (ticks < kTicksTo1601 || ticks - kTicksTo1601 > kLastFileTime)
        return {};
    const std::uint64_t seconds = ticks / kTicksPerSecond; // since 0001-01-01
    constexpr std::int64_t kSecondsTo1970 = 62135596800LL;  // 0001-01-01 to 1970-01-01
    const std::int64_t since1970 = static_cast<std::int64_t>(seconds) - kSecondsTo1970;
    std::int64_t days = since1970 / 86400;
    std::int64_t secondOfDay = since1970 % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    CivilFromDays(days, year, month, day);
    char text[64]; // 19 characters for every time in range
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(year), static_cast<int>(month),
                  static_cast<int>(day), static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                  static_cast<int>(secondOfDay % 60));
    return text;
}

Gpsinfo DecodePosPush(const std::string& body, std::uint32_t command)
{
    PosPush raw;
    raw.Parse(body.data(), body.size());
    Gpsinfo p;
    p.targetId = GuidToText(raw.targetId.data());
    p.gpsTime = PushTimeText(raw.gpsTime);
    p.receiveTime = PushTimeText(raw.receiveTime);
    p.clientTime = TimeNowText();
    p.longitude = raw.longitude / 1000000.0;
    p.latitude = raw.latitude / 1000000.0;
    p.speed = raw.speed / 100.0;
    p.direction = raw.direction;
    p.pushValue = raw.pushValue;
    p.mileage = static_cast<double>(raw.mileage);
    p.pushCommand = static_cast<std::int32_t>(command);
    p.returnType = raw.returnType;
    p.returnChannel = raw.returnChannel;
    p.statusBytes.assign(raw.statusBytes.begin(), raw.statusBytes.end());
    p.alarmCode = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw.alarm & 0xFFFFFFFFULL));
    p.satellites = raw.satellites;
    p.fuel = raw.fuel;
    return p;
}

bool IsPlausiblePosition(const Gpsinfo& position)
{
    constexpr std::size_t kTimeTextLength = 19; // "YYYY-MM-DD hh:mm:ss"
    return position.longitude >= 0 && position.longitude <= 180 && position.latitude >= 0 &&
           position.latitude <= 90 && position.gpsTime.size() == kTimeTextLength;
}
