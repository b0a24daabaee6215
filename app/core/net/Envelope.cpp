#include "core/net/Envelope.h"

namespace {

std::string Escape(const std::string& value, bool attribute)
{
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += attribute ? "&apos;" : "'"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        default: out.push_back(c);
        }
    }
    return out;
}

} // namespace

std::string XmlEscapeText(const std::string& value) { return Escape(value, false); }
std::string XmlEscapeAttribute(const std::string& value) { return Escape(value, true); }

std::string XmlElement(const char* name, const std::string& value)
{
    return std::string("<") + name + ">" + XmlEscapeText(value) + "</" + name + ">";
}

std::string BuildEnvelope(const std::string& msgId, const std::string& sessionId, const std::string& body)
{
    return "<LUM>" + XmlElement("MSGID", msgId) + XmlElement("SESSIONID", sessionId) + "<ISDEBUG>T</ISDEBUG><MSGBODY>" +
           body + "</MSGBODY></LUM>";
}

std::string BuildLoginEnvelope(const std::string& msgId, const std::string& body)
{
    return "<LUM>" + XmlElement("MSGID", msgId) + "<ISDEBUG>T</ISDEBUG><SESSIONID></SESSIONID><MSGBODY>" + body +
           "</MSGBODY></LUM>";
}

std::string BuildUserEnvelope(const std::string& msgId, const std::string& sessionId, const std::string& userId,
                              const std::string& body)
{
    return "<LUM>" + XmlElement("MSGID", msgId) + "<ISDEBUG>T</ISDEBUG>" + XmlElement("USERID", userId) +
           XmlElement("SESSIONID", sessionId) + "<MSGBODY>" + body + "</MSGBODY></LUM>";
}
