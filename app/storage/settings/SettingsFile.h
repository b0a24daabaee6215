#pragma once
// What the two settings files share: reading a file whole, replacing one without ever leaving
// half of it behind, and numbers written and read independently of the locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace settings {

// The bytes of the file at a narrow path; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// Writes to a temporary file beside `path`, flushes it to disk and renames it over `path`
// (ReplaceFileContents); on failure the old file stays as it was.
bool ReplaceFile(const std::string& path, const std::string& bytes);

std::string IntText(std::int32_t value);    // "%d"
std::string FixedText(double value);        // "%0.6f"
double RealValue(std::string_view text);    // as atof reads it: leading blanks, the longest number, else 0

} // namespace settings
