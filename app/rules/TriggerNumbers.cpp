#include "rules/TriggerNumbers.h"

#include <algorithm>

namespace {

bool IsPhoneNumber(const std::string& text)
{
    if (text.empty() || text.size() > kMaxTriggerNumberLength)
        return false;
    const std::size_t first = text[0] == '+' ? 1 : 0;
    if (first == text.size())
        return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(first), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

TriggerNumberCheck CheckTriggerNumber(const std::vector<std::string>& listed, const std::string& number)
{
    if (number.empty())
        return TriggerNumberCheck::Empty;
    if (listed.size() >= kMaxTriggerNumbers)
        return TriggerNumberCheck::TooMany;
    if (std::find(listed.begin(), listed.end(), number) != listed.end())
        return TriggerNumberCheck::Duplicate;
    if (!IsPhoneNumber(number))
        return TriggerNumberCheck::Invalid;
    return TriggerNumberCheck::Accepted;
}

const char* TriggerNumberMessage(TriggerNumberCheck check)
{
    switch (check) {
    case TriggerNumberCheck::TooMany:
        return "对不起,最多只能添加5个号码.";
    case TriggerNumberCheck::Duplicate:
        return "该号码已经添加过了.";
    case TriggerNumberCheck::Invalid:
        return "号码只能由数字组成(可以\"+\"开头),最多20个字符.";
    case TriggerNumberCheck::Accepted:
    case TriggerNumberCheck::Empty:
        break;
    }
    return "";
}

std::vector<std::string> SplitTriggerNumbers(const std::string& text)
{
    std::vector<std::string> numbers;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        if (end > start)
            numbers.push_back(text.substr(start, end - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return numbers;
}

std::string JoinTriggerNumbers(const std::vector<std::string>& numbers)
{
    std::string text;
    for (const std::string& number : numbers)
        text += number + ",";
    return text;
}
