#include "net/Envelope.h"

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
