#pragma once
// The push link's wire format as the push server writes and reads it. Written apart from the
// client's codec on purpose, so that a fault in one is not mirrored by the other in tests.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace sim::push {

using Guid = std::array<unsigned char, 16>;

constexpr std::uint32_t kLogin = 0x10000001;
constexpr std::uint32_t kLoginReply = 0x90000001;
constexpr std::uint32_t kHeartbeat = 0x10000002;
constexpr std::uint32_t kHeartbeatReply = 0x90000002;
constexpr std::uint32_t kSubscribe = 0x11000001;
constexpr std::uint32_t kSubscribeReply = 0x91000001;
constexpr std::uint32_t kPositionPush = 0x11000002;
constexpr std::uint32_t kUnsubscribe = 0x11000003;
constexpr std::uint32_t kUnsubscribeReply = 0x91000003;
constexpr std::uint32_t kDeviceMessage = 0x10000006;
constexpr std::uint32_t kPositionNotify = 0x91000009;
constexpr std::uint32_t kQueryPosition = 19;

constexpr std::size_t kHeaderBytes = 44;
constexpr std::size_t kPositionBytes = 85;

struct Frame {
    std::uint32_t length = 0;
    std::uint32_t command = 0;
    std::uint32_t status = 0;
    Guid messageId{};
    Guid sessionId{};
    std::string body;
};

// The name a received command is recorded under ("login", "subscribe", ...; hex for others).
std::string CommandName(std::uint32_t command);

// Bytes of the frame at the start of `bytes`: 0 when incomplete, -1 for a length outside 44..65535.
long ReadFrame(const std::string& bytes, std::size_t offset, Frame& out);

std::string WriteFrame(std::uint32_t command, std::uint32_t status, const Guid& messageId, const Guid& sessionId,
                       const std::string& body);

// The GUID layout of a uuid text with hyphens; false when it is not one.
bool GuidFromText(const std::string& text, Guid& out);
std::string GuidText(const Guid& guid);

struct Position {
    Guid target{};
    std::uint8_t satellites = 9;
    std::uint64_t gpsTicks = 0; // 100 ns since 0001-01-01, server local time
    std::uint64_t receiveTicks = 0;
    std::uint32_t longitude = 0; // millionths of a degree
    std::uint32_t latitude = 0;
    std::uint16_t speed = 0; // hundredths of km/h
    std::uint16_t direction = 0;
    std::uint16_t pushValue = 0;
    std::uint32_t mileage = 0;
    std::uint8_t returnType = 0;
    std::uint8_t returnChannel = 0;
    std::array<std::uint8_t, 20> status{};
    std::uint64_t alarm = 0;
    std::uint16_t fuel = 0;
};

std::string WritePosition(const Position& p);

// The current local time as push-link ticks.
std::uint64_t NowTicks();

} // namespace sim::push
