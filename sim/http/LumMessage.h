#pragma once
// Reading the LUM envelopes the client sends (code page 936, as the real servers read them) and
// writing replies in UTF-8, one element per line, as the real servers answer.

#include <tinyxml.h>

#include <map>
#include <string>
#include <vector>

namespace sim {

struct LumRequest {
    bool valid = false;   // a LUM document
    std::string msgId;    // UTF-8
    std::string sessionId;
    std::string userId;   // the envelope's USERID, if any
    std::map<std::string, std::string> fields; // MSGBODY's child elements by name, texts in UTF-8
    TiXmlDocument doc;    // the whole request, in UTF-8
    const TiXmlElement* Body() const;
};

// Parses a request body that arrives in code page 936.
void ParseLumRequest(const std::string& gbkBody, LumRequest& out);

// "<?xml ...?>", then LUM, MSGID, RESULT and MSGBODY each on their own line, the body lines,
// and the closing tags; CRLF line ends.
std::string LumReply(const std::string& msgId, const std::vector<std::string>& bodyLines, int result = 0);
// A refusal: the envelope with RESULT 1 and an ERRMSG, no other body element.
std::string LumError(const std::string& msgId, const std::string& message);

std::string XmlAttr(const std::string& value); // escaped for a '...' attribute
std::string XmlText(const std::string& value);

// The name=value pairs of a raw query, values percent-decoded (bytes as sent).
std::map<std::string, std::string> ParseQuery(const std::string& rawQuery);

} // namespace sim
