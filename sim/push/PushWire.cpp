#include "sim/push/PushWire.h"

#include <cstdio>
#include <ctime>

namespace sim::push {

namespace {

void Put(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t Get32(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Big-endian uuid bytes <-> GUID layout: the first three groups are little-endian.
void SwapGroups(Guid& g)
{
    std::swap(g[0], g[3]);
    std::swap(g[1], g[2]);
    std::swap(g[4], g[5]);
    std::swap(g[6], g[7]);
}

} // namespace

std::string CommandName(std::uint32_t command)
{
    switch (command) {
    case kLogin: return "login";
    case kHeartbeat: return "heartbeat";
    case kSubscribe: return "subscribe";
    case kUnsubscribe: return "unsubscribe";
    case kQueryPosition: return "query-position";
    case kDeviceMessage: return "device-message";
    default: break;
    }
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", command);
    return text;
}

long ReadFrame(const std::string& bytes, std::size_t offset, Frame& out)
{
    if (bytes.size() - offset < kHeaderBytes)
        return 0;
    const std::uint32_t length = Get32(bytes, offset);
    if (length < kHeaderBytes || length > 65535)
        return -1;
    if (bytes.size() - offset < length)
        return 0;
    out.length = length;
    out.command = Get32(bytes, offset + 4);
    out.status = Get32(bytes, offset + 8);
    for (int i = 0; i < 16; ++i) {
        out.messageId[i] = static_cast<unsigned char>(bytes[offset + 12 + i]);
        out.sessionId[i] = static_cast<unsigned char>(bytes[offset + 28 + i]);
    }
    out.body = bytes.substr(offset + kHeaderBytes, length - kHeaderBytes);
    return static_cast<long>(length);
}

std::string WriteFrame(std::uint32_t command, std::uint32_t status, const Guid& messageId, const Guid& sessionId,
                       const std::string& body)
{
    std::string out;
    out.reserve(kHeaderBytes + body.size());
    Put(out, kHeaderBytes + body.size(), 4);
    Put(out, command, 4);
    Put(out, status, 4);
    out.append(reinterpret_cast<const char*>(messageId.data()), 16);
    out.append(reinterpret_cast<const char*>(sessionId.data()), 16);
    out += body;
    return out;
}

bool GuidFromText(const std::string& text, Guid& out)
{
    if (text.size() != 36)
        return false;
    Guid g{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-')
                return false;
            continue;
        }
        const int v = HexValue(text[i]);
        if (v < 0)
            return false;
        g[n / 2] = static_cast<unsigned char>(n % 2 == 0 ? v << 4 : g[n / 2] | v);
        ++n;
    }
    SwapGroups(g);
    out = g;
    return true;
}

std::string GuidText(const Guid& guid)
{
    Guid g = guid;
    SwapGroups(g);
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(kHex[g[i] >> 4]);
        text.push_back(kHex[g[i] & 15]);
    }
    return text;
}

std::string WritePosition(const Position& p)
{
    std::string out;
    out.reserve(kPositionBytes);
    out.append(reinterpret_cast<const char*>(p.target.data()), 16);
    Put(out, p.satellites, 1);
    Put(out, p.gpsTicks, 8);
    Put(out, p.receiveTicks, 8);
    Put(out, p.longitude, 4);
    Put(out, p.latitude, 4);
    Put(out, p.speed, 2);
    Put(out, p.direction, 2);
    Put(out, p.pushValue, 2);
    Put(out, p.mileage, 4);
    Put(out, p.returnType, 1);
    Put(out, p.returnChannel, 1);
    out.append(reinterpret_cast<const char*>(p.status.data()), 20);
    Put(out, p.alarm, 8);
    Put(out, 0, 2); // reserved
    Put(out, p.fuel, 2);
    return out;
}

std::uint64_t NowTicks()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    constexpr std::uint64_t kTicksTo1970 = 621355968000000000ull;
    const std::int64_t localSeconds = static_cast<std::int64_t>(now) + local.tm_gmtoff;
    return kTicksTo1970 + static_cast<std::uint64_t>(localSeconds) * 10000000ull;
}

} // namespace sim::push
