#pragma once
// Parsers of one record line of a server reply. Each takes the text of one line and a
// default-constructed record, and returns true when the line was a record of its kind (the
// caller keeps the record only then). XML lines hold one element; its first attribute is read
// only as the record's key ("id", or "sn" for positions), the others by exact name.
//
// Fields of fixed use have bounds: a line whose key (the record's id, a target's group id, a
// point's type id, a position's target id) is longer than kMaxRecordIdLength is no record;
// times are cut to their 19 characters; byte fields keep their first kMaxRecordBytes bytes.

#include "codes/CodeText.h"
#include "records/PoiRecords.h"
#include "records/PositionRecords.h"
#include "records/TargetRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMaxRecordIdLength = 64; // ids are uuids (36) or group paths (16)
inline constexpr std::size_t kMaxRecordBytes = 64;    // a position's status bytes are 20

bool ParseTargetLine(const std::string& line, TargetInfo& target);   // element "T"
bool ParseGroupLine(const std::string& line, GroupInfo& group);      // element "G"
bool ParseDevTypeLine(const std::string& line, DevType& devType);    // element "DEVTYPE"
bool ParseTargetExLine(const std::string& line, TargetInfoEx& extra); // 18 fields split at "|"
bool ParseCodeTextLine(const std::string& line, CodeText& row);      // code|text, the code a number

bool ParseHistoryPosLine(const std::string& line, Gpsinfo& position); // element "POSINFO"
// One "POSINFO" element of the latest-position reply; text before the element start (such as a
// line break) is allowed.
bool ParseCurrentPosLine(const std::string& piece, CurrentPos& position);
// The whole reply of the mileage request.
bool ParseMileageStat(const std::string& reply, MileageStat& stat);

bool ParsePoiLine(const std::string& line, Poi& poi);         // element "POI"
bool ParsePoiTypeLine(const std::string& line, PoiType& type); // element "PG"

// Cuts text into pieces of two characters from its start (the last may be one), each read as
// a base-16 number whose low eight bits are kept: "0A1f03" gives 10, 31, 3. At most
// kMaxRecordBytes pieces are read.
void ReadHexPairs(std::string_view text, std::vector<std::uint8_t>& out);
