#pragma once
// The eight state icons of one target, one group, or the whole system.

#include "records/PositionRecords.h"

#include <cstdint>
#include <map>
#include <string>

// Bits of a target's display state on the map.
enum IconState : std::int32_t {
    kIconRun = 1,     // speed above 0
    kIconStop = 2,    // speed 0 or less
    kIconInvalid = 4, // two satellites or fewer
    kIconAlarm = 8,   // an alarm on the position
};

struct IconSet {
    std::string id; // target id, group id, or GlobalIconSetId() for the system-wide set
    std::map<std::int32_t, std::string> icons; // state -> icon file of the Map folder ("\..." form)

    // The icon stored for the state; empty when the set has none.
    std::string IconForState(std::int32_t state) const;
    std::string IconForPosition(const Gpsinfo& position) const;
};

// The state a position is drawn in.
std::int32_t IconStateOf(const Gpsinfo& position);

// The nil uuid text, id of the system-wide set.
const std::string& GlobalIconSetId();

struct BuiltInIcon {
    std::int32_t state;
    const char* icon;
};
// The states that occur with the icons the program ships, in the order they are first stored.
inline constexpr BuiltInIcon kBuiltInIcons[] = {
    {1, "\\NormalRun.GIF"},      {2, "\\NormalStop.GIF"},     {9, "\\AlarmRun.GIF"},
    {10, "\\AlarmStop.GIF"},     {5, "\\InvalidRun.GIF"},     {6, "\\InvalidStop.GIF"},
    {13, "\\InvalidAlarmRun.GIF"}, {14, "\\InvalidAlarmStop.GIF"},
};
