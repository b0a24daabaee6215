#include "util/TextHelpers.h"

#include "util/CodePage936.h"

#include <climits>
#include <cstring>

namespace {

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 character at p (end > p). Sets `used` to the bytes consumed; an ill-formed
// sequence gives U+FFFD and consumes its longest valid prefix (at least one byte).
char32_t DecodeUtf8(const unsigned char* p, const unsigned char* end, std::size_t& used)
{
    const unsigned char b = p[0];
    used = 1;
    if (b < 0x80)
        return b;
    int length;
    char32_t c;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        c = b & 0x0F;
        if (b == 0xE0)
            lo = 0xA0;
        if (b == 0xED)
            hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        c = b & 0x07;
        if (b == 0xF0)
            lo = 0x90;
        if (b == 0xF4)
            hi = 0x8F;
    } else {
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        if (p + i >= end)
            return kReplacement;
        const unsigned char t = p[i];
        if (t < lo || t > hi)
            return kReplacement;
        lo = 0x80;
        hi = 0xBF;
        c = (c << 6) | (t & 0x3F);
        used = static_cast<std::size_t>(i) + 1;
    }
    return c;
}

std::size_t LengthToZero(const char* bytes, std::size_t count)
{
    const void* zero = std::memchr(bytes, 0, count);
    return zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes) : count;
}

bool AllAscii(const unsigned char* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] >= 0x80)
            return false;
    return true;
}

} // namespace

std::string AnsiToUtf8(const char* bytes, std::size_t count)
{
    if (!bytes || count == 0)
        return {};
    const std::size_t n = LengthToZero(bytes, count);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    if (AllAscii(p, n))
        return std::string(bytes, n);
    std::string out;
    out.reserve(n + n / 2);
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
        } else if (cp936::IsLeadByte(b)) {
            char16_t u = i + 1 < n ? cp936::DoubleToUnicode(b, p[i + 1]) : 0;
            if (u != 0) {
                AppendUtf8(out, u);
                i += 2;
            } else {
                AppendUtf8(out, kReplacement);
                ++i;
            }
        } else {
            const char16_t u = cp936::SingleToUnicode(b);
            AppendUtf8(out, u != 0 ? u : kReplacement);
            ++i;
        }
    }
    return out;
}

std::string AnsiToUtf8(const std::string& text) { return AnsiToUtf8(text.data(), text.size()); }

std::string Utf8ToAnsi(const char* bytes, std::size_t count)
{
    if (!bytes || count == 0)
        return {};
    const std::size_t n = LengthToZero(bytes, count);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    if (AllAscii(p, n))
        return std::string(bytes, n);
    std::string out;
    out.reserve(n);
    const unsigned char* end = p + n;
    while (p < end) {
        if (*p < 0x80) {
            out.push_back(static_cast<char>(*p++));
            continue;
        }
        std::size_t used;
        const char32_t c = DecodeUtf8(p, end, used);
        p += used;
        const std::uint16_t code = c < 0x10000 ? cp936::UnicodeToBytes(static_cast<char16_t>(c)) : 0;
        if (code == 0) {
            out.push_back(cp936::kDefaultChar);
        } else if (code < 0x100) {
            out.push_back(static_cast<char>(code));
        } else {
            out.push_back(static_cast<char>(code >> 8));
            out.push_back(static_cast<char>(code & 0xFF));
        }
    }
    return out;
}

std::string Utf8ToAnsi(const std::string& text) { return Utf8ToAnsi(text.data(), text.size()); }

std::string UrlEncodeGbk(const char* text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    if (!text)
        return out;
    for (const char* p = text; *p; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        if (b >= 0x80 || b == ' ' || b == '&' || b == '%' || b == '+' || b == '#') {
            out.push_back('%');
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 0x0F]);
        } else {
            out.push_back(static_cast<char>(b));
        }
    }
    return out;
}

std::int32_t AtoiValue(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // saturated: keep reading digits
    }
    if (negative)
        return value > INT_MAX ? INT_MIN : static_cast<std::int32_t>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<std::int32_t>(value);
}
