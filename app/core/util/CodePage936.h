#pragma once
// Code page 936 (GBK) tables, built once from iconv's CP936 converter, so conversions are plain
// table lookups that do not depend on the process locale.

#include <cstdint>

namespace cp936 {

// The UTF-16 unit of a single byte below 0x80 is the byte itself; of a lead byte 0x81..0xFE
// and trail byte 0x40..0xFE it is DoubleToUnicode(lead, trail). 0 means "not a character".
char16_t SingleToUnicode(unsigned char byte);
char16_t DoubleToUnicode(unsigned char lead, unsigned char trail);
bool IsLeadByte(unsigned char byte);

// The code-page bytes of a BMP character: 0 when not representable, a value below 0x100 for a
// single byte, else (lead << 8) | trail.
std::uint16_t UnicodeToBytes(char16_t unit);

// The code page's default character, used for characters it cannot hold.
constexpr char kDefaultChar = '?';

} // namespace cp936
