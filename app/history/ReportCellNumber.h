#pragma once
// How the report lists sort their number columns: a cell counts as the decimal number it starts
// with, and a cell without one counts 0.

#include <string_view>

// The number at the start of a cell (narrow text): blanks, a sign, digits and a fraction, so
// "1300" is 1300, "66%" is 66, "65.58" is 65.58, and "-" or "" is 0. Never a NaN, so the number
// columns always sort in a strict weak order; a number too large for a double is its largest value.
double ReportCellNumber(std::string_view cell);
