#include "rules/XmlText.h"

#include <charconv>
#include <cmath>

double ReadDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    double value = 0;
    const char* first = text.data() + i;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end == first)
        return 0;
    return negative ? -value : value;
}

std::string FormatStreamDouble(double value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    if (error != std::errc())
        return "0";
    return std::string(buffer, end);
}

std::int64_t MicroDegrees(double degrees)
{
    const double scaled = degrees * 1e6;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        return 0;
    const double nearest = std::nearbyint(scaled);
    // A ten-thousandth of a millionth of a degree is far below any position's precision and far
    // above the rounding error of the multiplication.
    if (std::fabs(scaled - nearest) < 1e-4)
        return static_cast<std::int64_t>(nearest);
    return static_cast<std::int64_t>(std::trunc(scaled));
}

std::vector<std::string_view> SplitAt(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}
