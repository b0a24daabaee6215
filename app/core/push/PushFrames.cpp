#include "push/PushFrames.h"

#include "push/TcpCommand.h"
#include "push/TcpHeader.h"
#include "util/GuidHelpers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// The first 16 bytes of the uuid's binary form; zeros where the text gives none.
std::array<unsigned char, 16> GuidField(const std::string& text)
{
    std::array<unsigned char, 16> field{};
    const std::string bytes = TextToGuid(text);
    std::memcpy(field.data(), bytes.data(), std::min<std::size_t>(bytes.size(), field.size()));
    return field;
}

// `text` cut to `size` bytes or padded with zero bytes.
std::string FixedField(const std::string& text, std::size_t size)
{
    std::string field = text.substr(0, size);
    field.resize(size, '\0');
    return field;
}

std::string GuidBytes(const std::string& text)
{
    const auto field = GuidField(text);
    return std::string(reinterpret_cast<const char*>(field.data()), field.size());
}

std::string Frame(std::uint32_t command, const std::string& messageId, const std::string* sessionId, std::string body)
{
    if (TcpHeader::kHeaderSize + body.size() > TcpHeader::kMaxLength)
        return std::string();
    TcpHeader frame;
    frame.length = static_cast<std::uint32_t>(TcpHeader::kHeaderSize + body.size());
    frame.command = command;
    frame.status = 0;
    frame.messageId = GuidField(messageId);
    if (sessionId)
        frame.sessionId = GuidField(*sessionId);
    frame.body = std::move(body);
    return frame.Serialize();
}

} // namespace

std::string BuildLoginFrame(const std::string& messageId, const std::string& userName, const std::string& password)
{
    return Frame(CmdLogin, messageId, nullptr, FixedField(userName, 16) + FixedField(password, 16));
}

std::string BuildHeartbeatFrame(const std::string& messageId, const std::string& sessionId)
{
    return Frame(CmdHeartbeat, messageId, &sessionId, std::string());
}

std::string BuildSubscribeFrame(const std::string& messageId, const std::string& sessionId, const std::string& targetId)
{
    return Frame(CmdSubscribe, messageId, &sessionId, GuidBytes(targetId));
}

std::string BuildUnsubscribeFrame(const std::string& messageId, const std::string& sessionId,
                                  const std::string& targetId)
{
    return Frame(CmdUnsubscribe, messageId, &sessionId, GuidBytes(targetId));
}

std::string BuildQueryPositionFrame(const std::string& messageId, const std::string& sessionId,
                                    const std::string& targetId)
{
    return Frame(CmdQueryPosition, messageId, &sessionId, std::string(16, '\0') + GuidBytes(targetId));
}

std::string BuildDeviceMessageFrame(const std::string& messageId, const std::string& sessionId,
                                    const std::string& targetId, const std::string& number, const std::string& text)
{
    std::string body = GuidBytes(targetId);
    body += FixedField(number.substr(0, 16), 21);
    body.push_back('\x01');
    body += text;
    return Frame(CmdDeviceMessage, messageId, &sessionId, std::move(body));
}
