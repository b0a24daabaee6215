#pragma once
// Small text helpers of the rule texts.

#include "util/XmlEscape.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A decimal number as strtod reads it without a locale: leading blanks, a sign, the longest
// number that follows; 0 when there is none.
double ReadDecimal(std::string_view text);

// A double as a text stream writes it by default: at most six significant digits, no trailing
// zeros ("70", "0.5"); independent of the process locale.
std::string FormatStreamDouble(double value);

// Degrees as whole millionths, cut toward zero. A value that is a whole number of millionths but
// lies a rounding error below it (134.217607 * 1e6 gives 134217606.99999999) keeps its number, so
// a point read from the server goes back unchanged.
std::int64_t MicroDegrees(double degrees);

// The pieces of `text` between the separators, empty pieces kept ("a;;" gives "a", "", "").
std::vector<std::string_view> SplitAt(std::string_view text, char separator);
