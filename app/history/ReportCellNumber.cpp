#include "history/ReportCellNumber.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

double ReportCellNumber(std::string_view cell)
{
    std::size_t i = 0;
    while (i < cell.size() && std::isspace(static_cast<unsigned char>(cell[i])))
        ++i;
    bool negative = false;
    if (i < cell.size() && (cell[i] == '+' || cell[i] == '-')) {
        negative = cell[i] == '-';
        ++i;
    }
    // Only digits and one decimal point take part: "inf", "nan" and exponents are no numbers here.
    const std::size_t start = i;
    while (i < cell.size() && IsDigit(cell[i]))
        ++i;
    if (i < cell.size() && cell[i] == '.' && i + 1 < cell.size() && IsDigit(cell[i + 1])) {
        ++i;
        while (i < cell.size() && IsDigit(cell[i]))
            ++i;
    }
    if (i == start)
        return 0;
    double value = 0;
    const auto result = std::from_chars(cell.data() + start, cell.data() + i, value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::max();
    else if (result.ec != std::errc())
        value = 0;
    return negative ? -value : value;
}
