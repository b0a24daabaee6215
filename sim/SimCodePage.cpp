#include "sim/SimCodePage.h"

#include <cerrno>
#include <iconv.h>

namespace sim {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD"; // U+FFFD

// How many bytes of `p` the UTF-8 to code page 936 conversion refused as one unit: a well-formed
// character (the code page lacks it), or the longest start of a sequence that is well-formed so
// far (the Unicode "maximal subpart"); at least one byte.
std::size_t RefusedUtf8Length(const unsigned char* p, std::size_t left)
{
    const unsigned char lead = p[0];
    std::size_t trail = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the first trail byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail = 3;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 1;
    }
    std::size_t used = 1;
    while (used <= trail && used < left && p[used] >= low && p[used] <= high) {
        ++used;
        low = 0x80;
        high = 0xBF;
    }
    return used;
}

// Converts all of `input`; at every unit iconv refuses, `refused` says how many bytes to pass
// over and `replacement` is written in their place.
template <typename Refused>
std::string Convert(const char* to, const char* from, std::string_view input, std::string_view replacement,
                    Refused refused)
{
    const iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    std::string out;
    out.reserve(input.size() * 3 / 2);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* at = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(cd, &in, &inLeft, &at, &outLeft);
        const int error = errno;
        out.append(buffer, static_cast<std::size_t>(at - buffer));
        if (result != static_cast<std::size_t>(-1) || error == E2BIG)
            continue;
        if (error != EILSEQ && error != EINVAL) // EINVAL: a sequence cut off at the end
            break;
        const std::size_t skip = refused(reinterpret_cast<const unsigned char*>(in), inLeft);
        out.append(replacement);
        in += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    return out;
}

} // namespace

std::string Cp936ToUtf8(std::string_view bytes)
{
    return Convert("UTF-8", "CP936", bytes, kReplacementUtf8,
                   [](const unsigned char*, std::size_t) { return std::size_t{1}; });
}

std::string Utf8ToCp936(std::string_view text)
{
    return Convert("CP936", "UTF-8", text, "?", RefusedUtf8Length);
}

} // namespace sim
