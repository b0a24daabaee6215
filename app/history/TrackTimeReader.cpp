#include "history/TrackTimeReader.h"

#include "util/TimeHelpers.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int TwoDigits(const std::string& text, std::size_t at)
{
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

bool IsPlainTimeText(const std::string& text)
{
    if (text.size() != 19)
        return false;
    for (std::size_t i = 0; i < 19; ++i) {
        const char c = text[i];
        const bool separator = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
        if (separator ? c != (i < 10 ? '-' : i == 10 ? ' ' : ':') : !IsDigit(c))
            return false;
    }
    return TwoDigits(text, 14) < 60 && TwoDigits(text, 17) < 60;
}

} // namespace

std::int64_t TrackTimeReader::Read(const std::string& text)
{
    if (!IsPlainTimeText(text))
        return ParseTimeText(text);
    if (hour_.size() != 13 || text.compare(0, 13, hour_) != 0) {
        hour_ = text.substr(0, 13);
        base_ = ParseTimeText(hour_ + ":00:00");
    }
    if (base_ < 0) // a time the platform cannot convert
        return ParseTimeText(text);
    return base_ + TwoDigits(text, 14) * 60 + TwoDigits(text, 17);
}
