#include "util/GuidHelpers.h"

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>

namespace {

// Windows stores the first three groups little-endian; UUID text is big-endian throughout.
void SwapGuidLayout(unsigned char* b)
{
    std::reverse(b, b + 4);
    std::swap(b[4], b[5]);
    std::swap(b[6], b[7]);
}

std::string UuidBytesToText(const unsigned char* b)
{
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(kHex[b[i] >> 4]);
        text.push_back(kHex[b[i] & 0x0F]);
    }
    return text;
}

} // namespace

std::string GuidToText(const unsigned char* bytes)
{
    std::array<unsigned char, 16> b{};
    if (bytes)
        std::memcpy(b.data(), bytes, 16);
    SwapGuidLayout(b.data());
    return UuidBytesToText(b.data());
}

std::string TextToGuid(const char* text)
{
    if (!text || !*text)
        return std::string(16, '\0');
    try {
        const std::string s(text);
        boost::uuids::string_generator reader;
        // The reader insists on the whole text; characters after a complete UUID are ignored,
        // so hand it only the UUID's own length.
        std::size_t length = 0;
        const bool braced = s[0] == '{';
        const std::size_t digits_start = braced ? 1 : 0;
        const bool hyphens = s.size() > digits_start + 8 && s[digits_start + 8] == '-';
        length = digits_start + (hyphens ? 36 : 32) + (braced ? 1 : 0);
        if (s.size() < length)
            return {};
        boost::uuids::uuid id = reader(s.substr(0, length));
        std::string bytes(reinterpret_cast<const char*>(id.data), 16);
        SwapGuidLayout(reinterpret_cast<unsigned char*>(bytes.data()));
        return bytes;
    } catch (...) {
        return {};
    }
}

std::string NewUuidText()
{
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    std::mt19937 generator(seed);
    std::array<unsigned char, 16> b{};
    for (int i = 0; i < 16; i += 4) {
        const std::uint32_t r = generator();
        std::memcpy(b.data() + i, &r, 4);
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    return UuidBytesToText(b.data());
}
