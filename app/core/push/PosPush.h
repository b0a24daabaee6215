#pragma once
// The 85-byte record of a pushed position: the body of CmdPositionPush, CmdPositionNotify and the
// answer to CmdQueryPosition. Numbers are big-endian on the wire.

#include <array>
#include <cstddef>
#include <cstdint>

struct PosPush {
    static constexpr std::size_t kSize = 85;

    std::array<unsigned char, 16> targetId{}; // binary uuid, Windows layout
    std::uint8_t satellites = 0;
    std::uint64_t gpsTime = 0;     // 100 ns ticks since 0001-01-01 00:00:00
    std::uint64_t receiveTime = 0; // same unit
    std::uint32_t longitude = 0;   // millionths of a degree, east only
    std::uint32_t latitude = 0;    // millionths of a degree, north only
    std::uint16_t speed = 0;       // hundredths of km/h
    std::uint16_t direction = 0;   // degrees
    std::uint16_t pushValue = 0;
    std::uint32_t mileage = 0;
    std::uint8_t returnType = 0;
    std::uint8_t returnChannel = 0;
    std::array<std::uint8_t, 20> statusBytes{};
    std::uint64_t alarm = 0; // the low 32 bits are the alarm code
    std::uint8_t reserved1 = 0;
    std::uint8_t reserved2 = 0;
    std::uint16_t fuel = 0; // tenths

    // Reads the first 85 bytes; false, leaving the record as it was, when fewer are given.
    bool Parse(const unsigned char* bytes, std::size_t count);
    bool Parse(const char* bytes, std::size_t count)
    {
        return Parse(reinterpret_cast<const unsigned char*>(bytes), count);
    }
};
