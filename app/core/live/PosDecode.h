#pragma once
// Turns the 85-byte body of a pushed position (CmdPositionPush, CmdPositionNotify and the answer
// to CmdQueryPosition) into a Gpsinfo.

#include "records/PositionRecords.h"

#include <cstdint>
#include <string>

// A push-link time (100 ns ticks since 0001-01-01 00:00:00) as "%04d-%02d-%02d %02d:%02d:%02d",
// without any time-zone conversion: the server's clock is shown as it comes. A time before
// 1601-01-01 or past the last representable file time gives the empty text.
std::string PushTimeText(std::uint64_t ticks);

// Reads the body's first 85 bytes (the caller checks there are that many); the position's push
// command is `command`, its client time the local time now. Place name and broken rule stay empty.
Gpsinfo DecodePosPush(const std::string& body, std::uint32_t command);

// Whether a decoded position can be checked, counted and drawn: its coordinates lie on the earth
// (longitude at most 180, latitude at most 90 degrees; the format carries no negative ones) and
// its GPS time was read into a time text of the usual form (a year of four digits).
bool IsPlausiblePosition(const Gpsinfo& position);
