#pragma once
// The time-of-day texts of the stop-alarm settings dialog: "hh:mm:ss" shown, and read back
// from what the operator typed.

#include <cstdint>
#include <string>

// Seconds since midnight of a text split at ":" whose first three parts are present and not
// empty, each read as atoi reads it (hours × 3600 + minutes × 60 + seconds); -1 otherwise.
std::int64_t ParseStopAlarmTime(const std::string& text);

// "%02d:%02d:%02d" of the seconds since midnight.
std::string FormatStopAlarmTime(std::int64_t seconds);
