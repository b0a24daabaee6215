#pragma once
// One frame of the push link: a 44-byte header (big-endian numbers, two binary uuids) and a body.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class TcpHeader {
public:
    static constexpr std::size_t kHeaderSize = 44;
    static constexpr std::uint32_t kMaxLength = 65535;

    std::uint32_t length = 0; // the whole frame, header included
    std::uint32_t command = 0;
    std::uint32_t status = 0;
    std::array<unsigned char, 16> messageId{};
    std::array<unsigned char, 16> sessionId{};
    std::string body;

    // 0 when no whole frame is there yet, -1 when the length field is outside 44..65535,
    // otherwise the frame's length with this header filled from the first frame in `bytes`.
    int Parse(const unsigned char* bytes, std::size_t count);
    int Parse(const char* bytes, std::size_t count)
    {
        return Parse(reinterpret_cast<const unsigned char*>(bytes), count);
    }

    // The wire form: length, command and status big-endian, the two ids, then the body.
    std::string Serialize() const;
};
