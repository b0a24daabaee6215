#include "ui/model/GpsCellFormat.h"

#include "records/PlaceNameText.h"

#include "util/TextHelpers.h"
#include "rules/Rule.h"
#include "rules/RuleRegistry.h"
#include "ui/model/GpsColumn.h"

#include <charconv>

namespace {

std::string Decimal(std::int32_t value)
{
    return std::to_string(value);
}

// "%0.<digits>f", whatever the process locale says about the decimal point.
std::string Fixed(double value, int digits)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    if (result.ec != std::errc())
        return std::string();
    return std::string(buffer, result.ptr);
}

bool CodeTextOf(const CodeTextMap* table, std::int32_t code, std::string& text)
{
    CodeText entry;
    if (!table || !table->Find(code, &entry))
        return false;
    text = entry.text;
    return true;
}

std::string CodeTextOrNumber(const CodeTextMap* table, std::int32_t code)
{
    std::string text;
    return CodeTextOf(table, code, text) ? text : Decimal(code);
}

const std::string& RulePrefix()
{
    static const std::string prefix = Utf8ToAnsi("违反规则:");
    return prefix;
}

} // namespace

std::string FormatSatellites(const Gpsinfo& position)
{
    return Decimal(position.satellites);
}

std::string FormatLongitude(const Gpsinfo& position)
{
    return Fixed(position.longitude, 6);
}

std::string FormatLatitude(const Gpsinfo& position)
{
    return Fixed(position.latitude, 6);
}

std::string FormatSpeed(const Gpsinfo& position)
{
    return Fixed(position.speed, 2);
}

std::string FormatMileage(const Gpsinfo& position)
{
    return Fixed(position.mileage, 2);
}

std::string FormatFuel(const Gpsinfo& position)
{
    return Fixed(position.fuel / 10.0, 2);
}

std::string FormatDirection(const Gpsinfo& position)
{
    static const std::string kNames[] = {Utf8ToAnsi("正北"), Utf8ToAnsi("东北"), Utf8ToAnsi("正东"),
                                         Utf8ToAnsi("东南"), Utf8ToAnsi("正南"), Utf8ToAnsi("西南"),
                                         Utf8ToAnsi("正西"), Utf8ToAnsi("西北")};
    const std::int32_t heading = position.direction;
    if (heading < 0 || heading >= 360)
        return std::string();
    // Eight sectors of 45 degrees, the first centred on north: 337.5 up to 22.5.
    const int sector = static_cast<int>((heading * 2 + 45) / 90) % 8;
    return kNames[sector];
}

std::string FormatGpsTime(const Gpsinfo& position)
{
    return position.gpsTime;
}

std::string FormatRecvTime(const Gpsinfo& position)
{
    return position.receiveTime;
}

std::string FormatRetType(const Gpsinfo& position, const GpsCellSources& sources)
{
    return CodeTextOrNumber(sources.retType, position.returnType);
}

std::string FormatRetChannel(const Gpsinfo& position, const GpsCellSources& sources)
{
    return CodeTextOrNumber(sources.retChannel, position.returnChannel);
}

std::string FormatStatus(const Gpsinfo& position, const GpsCellSources& sources)
{
    std::string result;
    for (const std::uint8_t code : position.statusBytes) {
        std::string text;
        if (code != 0 && CodeTextOf(sources.status, code, text)) {
            result += text;
            result += '|';
        }
    }
    return result;
}

std::string FormatAlarm(const Gpsinfo& position, const GpsCellSources& sources)
{
    std::string result;
    if (position.alarmCode > 0)
        result = CodeTextOrNumber(sources.alarm, position.alarmCode);
    if (!position.brokenRule.empty()) {
        const RuleRegistry::RulePtr rule = sources.rules ? sources.rules->FindRule(position.brokenRule) : nullptr;
        result = RulePrefix() + (rule ? rule->name : position.brokenRule);
    }
    return result;
}

std::string FormatLocation(const Gpsinfo& position, const GpsCellSources& sources)
{
    if (IsFoundPlaceName(position.placeName))
        return position.placeName;
    // An alarmed row asks also when an earlier lookup found nothing: the service may name it now.
    if ((position.alarmCode > 0 || !position.brokenRule.empty()) && sources.placeName) {
        std::string name = sources.placeName(position);
        if (!name.empty())
            return name;
    }
    return position.placeName;
}

std::string FormatPositionCell(int columnId, const Gpsinfo& position, const GpsCellSources& sources)
{
    switch (columnId) {
    case kColSatellites: return FormatSatellites(position);
    case kColLongitude: return FormatLongitude(position);
    case kColLatitude: return FormatLatitude(position);
    case kColLocation: return FormatLocation(position, sources);
    case kColSpeed: return FormatSpeed(position);
    case kColAlarm: return FormatAlarm(position, sources);
    case kColStatus: return FormatStatus(position, sources);
    case kColMileage: return FormatMileage(position);
    case kColDirection: return FormatDirection(position);
    case kColGpsTime: return FormatGpsTime(position);
    case kColRecvTime: return FormatRecvTime(position);
    case kColRetChannel: return FormatRetChannel(position, sources);
    case kColRetType: return FormatRetType(position, sources);
    case kColFuel: return FormatFuel(position);
    default: return std::string();
    }
}
