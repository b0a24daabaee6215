#pragma once
// The text form of the map graphics and the tolerant readers behind every FromJson.

#include <json/value.h>

#include <string>

namespace nuvar {

// Writes a value in the layout of jsoncpp's styled writer (three-space indent, " : ", short
// arrays of scalars on one line, a final newline), with reals to 16 significant digits and
// string bytes passed through unchanged apart from the escapes of quotes, backslashes and
// control characters, so that text in the narrow code page stays as it is.
std::string WriteStyledJson(const Json::Value& value);

// Parses JSON text; false (and `out` untouched) when it does not parse. Never throws.
bool ParseJson(const std::string& text, Json::Value* out);

// The member `key` of an object, or null for anything that is not an object.
const Json::Value& Member(const Json::Value& object, const char* key);

// Conversions that never throw: null and kinds that cannot be converted read as 0, false or the
// empty text; reals are cut towards zero for the integer kinds.
std::string ReadString(const Json::Value& value);
unsigned ReadUInt(const Json::Value& value);
int ReadInt(const Json::Value& value);
double ReadDouble(const Json::Value& value);
bool ReadBool(const Json::Value& value);

// Red and blue swapped: a Windows colour value 0x00BBGGRR to the page's 0x00RRGGBB and back.
constexpr unsigned SwapRedBlue(unsigned color)
{
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

} // namespace nuvar
