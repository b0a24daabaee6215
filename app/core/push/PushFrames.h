#pragma once
// Builders of the frames the client sends on the push link. Each takes the message id and (except
// the login) the session id as uuid text; a text that is not a uuid leaves its field all zero.

#include <string>

// User name and password each cut to 16 bytes or padded with zeros; the session id is all zero.
std::string BuildLoginFrame(const std::string& messageId, const std::string& userName, const std::string& password);

std::string BuildHeartbeatFrame(const std::string& messageId, const std::string& sessionId);

std::string BuildSubscribeFrame(const std::string& messageId, const std::string& sessionId, const std::string& targetId);

std::string BuildUnsubscribeFrame(const std::string& messageId, const std::string& sessionId,
                                  const std::string& targetId);

// Body: 16 zero bytes, then the target id.
std::string BuildQueryPositionFrame(const std::string& messageId, const std::string& sessionId,
                                    const std::string& targetId);

// Body: the target id, a 21-byte number field holding at most the first 16 bytes of `number`, one
// byte of value 1, then the text without terminator. Empty when the frame would be longer than
// 65535 bytes: no peer accepts such a frame, and its length would not even fit the parser's range.
std::string BuildDeviceMessageFrame(const std::string& messageId, const std::string& sessionId,
                                    const std::string& targetId, const std::string& number, const std::string& text);
