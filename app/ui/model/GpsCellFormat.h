#pragma once
// The cell texts of a position (narrow text, code page 936), shared by the live list, the
// history list and the main window's information pop-up. Numbers are formatted independently of
// the locale.

#include "codes/CodeText.h"
#include "records/PositionRecords.h"

#include <functional>
#include <string>

class RuleRegistry;

// Where the code-table, rule and place-name texts come from. A missing table knows no code, a
// missing registry no rule, a missing place-name lookup gives no name.
struct GpsCellSources {
    const CodeTextMap* status = nullptr;
    const CodeTextMap* alarm = nullptr;
    const CodeTextMap* retType = nullptr;
    const CodeTextMap* retChannel = nullptr;
    const RuleRegistry* rules = nullptr;
    // The place name of an alarmed position that has none of its own. The lists draw with it on
    // the user-interface thread, so the live list's returns at once (RowPlaceNames): empty while
    // the name is not known.
    std::function<std::string(const Gpsinfo& position)> placeName;
};

std::string FormatSatellites(const Gpsinfo& position);
std::string FormatLongitude(const Gpsinfo& position);
std::string FormatLatitude(const Gpsinfo& position);
std::string FormatSpeed(const Gpsinfo& position);
std::string FormatMileage(const Gpsinfo& position);
std::string FormatFuel(const Gpsinfo& position);
std::string FormatDirection(const Gpsinfo& position);
std::string FormatGpsTime(const Gpsinfo& position);
std::string FormatRecvTime(const Gpsinfo& position);
std::string FormatRetType(const Gpsinfo& position, const GpsCellSources& sources);
std::string FormatRetChannel(const Gpsinfo& position, const GpsCellSources& sources);
std::string FormatStatus(const Gpsinfo& position, const GpsCellSources& sources);
std::string FormatAlarm(const Gpsinfo& position, const GpsCellSources& sources);
// The position's place name; without one, an alarmed position asks the place-name source, any
// other gives an empty text.
std::string FormatLocation(const Gpsinfo& position, const GpsCellSources& sources);

// The text of a position column (ids 7 to 21); empty for the other ids.
std::string FormatPositionCell(int columnId, const Gpsinfo& position, const GpsCellSources& sources);
