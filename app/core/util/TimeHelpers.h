#pragma once
// Local time as "%04d-%02d-%02d %02d:%02d:%02d" and back.

#include <cstdint>
#include <string>

// The local calendar time of `seconds` since 1970-01-01 00:00:00 UTC, 19 characters.
// A time the platform cannot convert gives the empty text.
std::string TimeText(std::int64_t seconds);
std::string TimeNowText();

// Reads what TimeText writes: fields split at every "-", " " and ":" (adjacent separators give
// empty fields), the first six read as atoi reads them. Fewer than six fields give 0; a time
// the platform cannot convert gives -1. Daylight saving is the C library's decision.
std::int64_t ParseTimeText(const char* text);
inline std::int64_t ParseTimeText(const std::string& text) { return ParseTimeText(text.c_str()); }
