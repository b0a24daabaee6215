#pragma once
// Reading and writing the video platform's signalling texts on the simulator side: cutting
// messages out of a byte stream and reading their flat elements. Written independently of the
// client library so that the two check each other.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim::video {

inline constexpr std::string_view kSignaling = "vexorcar:signaling:";

// The length of the first whole message in buffer (a byte block announced by "datalen" or
// "msglen" is skipped by its length), 0 when incomplete, -1 when the buffer holds garbage.
long WholeMessageLength(std::string_view buffer);

struct ParsedMessage {
    std::string type;       // iq type word
    std::string ns;         // full namespace
    std::vector<std::pair<std::string, std::string>> elements;
    std::string block;      // bytes between <CDATA> and </CDATA>

    const std::string* Find(std::string_view name) const;
    std::string Value(std::string_view name, std::string fallback = {}) const;
};

std::optional<ParsedMessage> ParseMessage(std::string_view text);

// "<iq type='TYPE'><query xmlns='NS'>BODY</query></iq>"
std::string MessageText(std::string_view type, std::string_view ns, std::string_view body);
// "<name>value</name>"
std::string Element(std::string_view name, std::string_view value);

} // namespace sim::video
