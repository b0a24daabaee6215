#include "storage/db/QueryResult.h"

#include "util/TextHelpers.h"

#include <cctype>
#include <charconv>
#include <string_view>

namespace {

// Leading blanks and a "+" are skipped, as strtoll and strtod skip them; reading stops at the first
// character that does not belong to the number. Independent of the locale.
std::string_view NumberStart(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && text[i] == '+' && (i + 1 == text.size() || text[i + 1] != '-'))
        ++i;
    return text.substr(i);
}

} // namespace

std::string QueryResult::GetField(const std::string& name) const
{
    if (AtEnd())
        return {};
    const QueryRow& row = rows[static_cast<std::size_t>(current)];
    auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

std::int64_t Int64FromText(std::string_view text)
{
    const std::string_view digits = NumberStart(text);
    std::int64_t value = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc())
        return value;
    // A real stored in an integer column (or a value beyond 64 bits): take its integral part.
    double real = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), real).ec == std::errc() &&
        real > -9.2e18 && real < 9.2e18)
        return static_cast<std::int64_t>(real);
    return 0;
}

double RealFromText(std::string_view text)
{
    const std::string_view digits = NumberStart(text);
    double value = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc())
        return 0;
    return value;
}

std::int64_t QueryInt64(const QueryResult& result, const std::string& name)
{
    return Int64FromText(result.GetField(name));
}

std::int32_t QueryInt32(const QueryResult& result, const std::string& name)
{
    return static_cast<std::int32_t>(QueryInt64(result, name));
}

double QueryReal(const QueryResult& result, const std::string& name)
{
    return RealFromText(result.GetField(name));
}

std::string QueryText(const QueryResult& result, const std::string& name)
{
    return Utf8ToAnsi(result.GetField(name));
}
