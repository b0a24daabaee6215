#include "ui/model/TargetDetailsText.h"

#include "util/TextHelpers.h"

#include <charconv>

namespace {

// Six decimals with a decimal point, whatever the process locale says.
std::string SixDecimals(double value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return std::string(text, result.ptr);
}

// A caption (UTF-8 in the source) with its value and an optional unit, as one line.
std::string Line(const char* caption, const std::string& value, const char* unit = "")
{
    return Utf8ToAnsi(caption) + value + unit + "\n";
}

std::string PositionLines(const Gpsinfo& position, const GpsCellSources& cells, const char* timeCaption)
{
    std::string text = Line(timeCaption, FormatGpsTime(position));
    text += Line("速度:", FormatSpeed(position), " km/h");
    text += Line("星数:", FormatSatellites(position));
    text += Line("里程:", FormatMileage(position), " km");
    text += Line("状态:", FormatStatus(position, cells));
    if (position.alarmCode != 0)
        text += Line("设备报警:", FormatAlarm(position, cells));
    return text;
}

} // namespace

std::string FormatTargetDetails(const Gpsinfo& position, const TargetInfo& target, const GroupInfo& group,
                                const GpsCellSources& cells)
{
    std::string text = Line("目标:", target.DisplayName());
    text += Line("所属分组:", group.name);
    return text + PositionLines(position, cells, "定位时间:");
}

std::string FormatPositionDetails(const Gpsinfo& position, const GpsCellSources& cells)
{
    return PositionLines(position, cells, "时间:");
}

std::string FormatPickedPoint(double longitude, double latitude)
{
    return "X=" + SixDecimals(longitude) + "\nY=" + SixDecimals(latitude) + "\n";
}
