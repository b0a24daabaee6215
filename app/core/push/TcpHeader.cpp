#include "push/TcpHeader.h"

#include <cstring>

namespace {

std::uint32_t ReadBig32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

void AppendBig32(std::string& out, std::uint32_t v)
{
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

} // namespace

int TcpHeader::Parse(const unsigned char* bytes, std::size_t count)
{
    if (count < kHeaderSize)
        return 0;
    const std::uint32_t frameLength = ReadBig32(bytes);
    if (frameLength > kMaxLength || frameLength < kHeaderSize)
        return -1;
    if (count < frameLength)
        return 0;
    length = frameLength;
    command = ReadBig32(bytes + 4);
    status = ReadBig32(bytes + 8);
    std::memcpy(messageId.data(), bytes + 12, 16);
    std::memcpy(sessionId.data(), bytes + 28, 16);
    body.assign(reinterpret_cast<const char*>(bytes) + kHeaderSize, frameLength - kHeaderSize);
    return static_cast<int>(frameLength);
}

std::string TcpHeader::Serialize() const
{
    std::string out;
    out.reserve(kHeaderSize + body.size());
    AppendBig32(out, length);
    AppendBig32(out, command);
    AppendBig32(out, status);
    out.append(reinterpret_cast<const char*>(messageId.data()), messageId.size());
    out.append(reinterpret_cast<const char*>(sessionId.data()), sessionId.size());
    out += body;
    return out;
}
