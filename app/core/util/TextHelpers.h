#pragma once
// Narrow text of the client program is in code page 936 (GBK); server replies, SQLite and the
// settings files are UTF-8. These are the only converters between the two.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Converts code-page-936 bytes to UTF-8. Invalid bytes become U+FFFD; a zero byte ends the result.
std::string AnsiToUtf8(const char* bytes, std::size_t count);
std::string AnsiToUtf8(const std::string& text);

// Converts UTF-8 to code page 936. Invalid sequences and characters the code page cannot hold
// become its default character '?'; a zero byte ends the result.
std::string Utf8ToAnsi(const char* bytes, std::size_t count);
std::string Utf8ToAnsi(const std::string& text);

// Percent-encodes a query value for the web command service: bytes of 0x80 or more, blank,
// "&", "%", "+" and "#" as %XX with upper-case digits; every other byte as it stands.
std::string UrlEncodeGbk(const char* text);
inline std::string UrlEncodeGbk(const std::string& text) { return UrlEncodeGbk(text.c_str()); }

// The decimal value of a text as the Windows C library's atoi reads it: leading white space,
// an optional sign, the digits up to the first other character (none gives 0), saturating at
// the 32-bit limits.
std::int32_t AtoiValue(std::string_view text);
inline std::int32_t AtoiValue(const char* text) { return text ? AtoiValue(std::string_view(text)) : 0; }
