#include "util/CodePage936.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <memory>

namespace cp936 {
namespace {

struct Tables {
    std::array<char16_t, 256> single{};
    std::array<char16_t, 126 * 191> doubles{}; // lead 0x81..0xFE, trail 0x40..0xFE
    std::array<std::uint16_t, 65536> reverse{};
};

char16_t DecodeWithIconv(iconv_t cd, const char* bytes, size_t count)
{
    char in[2];
    std::memcpy(in, bytes, count);
    char out[8];
    char* inp = in;
    size_t inleft = count;
    char* outp = out;
    size_t outleft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inleft, &outp, &outleft) == static_cast<size_t>(-1) || inleft != 0)
        return 0;
    if (sizeof out - outleft != 2)
        return 0; // outside the BMP: no single UTF-16 unit holds it, so the table keeps none
    return static_cast<char16_t>(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
}

std::unique_ptr<Tables> BuildTables()
{
    auto t = std::make_unique<Tables>();
    for (int b = 0; b < 0x80; ++b)
        t->single[b] = static_cast<char16_t>(b);

    iconv_t cd = iconv_open("UTF-16LE", "CP936");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return t;
    for (int b = 0x80; b < 0x100; ++b) {
        char c = static_cast<char>(b);
        t->single[b] = (b >= 0x81 && b <= 0xFE) ? 0 : DecodeWithIconv(cd, &c, 1);
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            t->doubles[(lead - 0x81) * 191 + (trail - 0x40)] = DecodeWithIconv(cd, pair, 2);
        }
    }
    iconv_close(cd);

    // Reverse table: single bytes first, then the pairs in code order, so that where two byte
    // forms decode to one character the first one wins, as the converter's encoder prefers.
    for (int b = 0xFF; b >= 0; --b)
        if (t->single[b] != 0 || b == 0)
            t->reverse[t->single[b]] = static_cast<std::uint16_t>(b);
    for (int lead = 0xFE; lead >= 0x81; --lead)
        for (int trail = 0xFE; trail >= 0x40; --trail) {
            char16_t u = t->doubles[(lead - 0x81) * 191 + (trail - 0x40)];
            if (u != 0 && (t->reverse[u] == 0 || t->reverse[u] > 0xFF))
                t->reverse[u] = static_cast<std::uint16_t>((lead << 8) | trail);
        }
    return t;
}

const Tables& TheTables()
{
    static const std::unique_ptr<Tables> tables = BuildTables();
    return *tables;
}

} // namespace

char16_t SingleToUnicode(unsigned char byte) { return TheTables().single[byte]; }

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

char16_t DoubleToUnicode(unsigned char lead, unsigned char trail)
{
    if (!IsLeadByte(lead) || trail < 0x40 || trail > 0xFE)
        return 0;
    return TheTables().doubles[(lead - 0x81) * 191 + (trail - 0x40)];
}

std::uint16_t UnicodeToBytes(char16_t unit)
{
    if (unit < 0x80)
        return unit;
    return TheTables().reverse[unit];
}

} // namespace cp936
