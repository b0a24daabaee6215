#pragma once
// Filling the records of notifications and position replies from a parsed message.

#include "Motrak.h"
#include "XmlMessage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace motrak {

struct Coordinate {
    int deg;
    int min;
    double sec;
};

// The platform's coordinates are unsigned counts of hundredths of an arc-second.
Coordinate SplitCoordinate(std::string_view text);

// Copies text into a field of size bytes, cut to size - 1 characters and terminated.
void CopyText(char* field, std::size_t size, std::string_view text);

// Each returns false (record untouched) when a required element is missing.
bool FillAlarmInfo(const XmlMessage& msg, ALARM_INFO_S* out);
// The position elements; the address is written only when withAddress. The record is not cleared.
bool FillGpsInfo(const XmlMessage& msg, GPS_INFO_S* out, bool withAddress);
bool FillItInfo(const XmlMessage& msg, IT_INFO_S* out);

// Prepends one node per "fn" element (removing each from msg); 0, or -1 when out of memory.
int ParserFileList(XmlMessage& msg, FILE_LIST_S** head, int* count);

} // namespace motrak
