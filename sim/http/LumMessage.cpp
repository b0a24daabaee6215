#include "sim/http/LumMessage.h"

#include "sim/SimCodePage.h"

namespace sim {

const TiXmlElement* LumRequest::Body() const
{
    const TiXmlElement* root = doc.RootElement();
    return root ? root->FirstChildElement("MSGBODY") : nullptr;
}

void ParseLumRequest(const std::string& gbkBody, LumRequest& out)
{
    out.doc.Parse(Cp936ToUtf8(gbkBody).c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = out.doc.RootElement();
    if (!root || root->ValueStr() != "LUM")
        return;
    out.valid = true;
    auto text = [](const TiXmlElement* e) { return e && e->GetText() ? std::string(e->GetText()) : std::string(); };
    out.msgId = text(root->FirstChildElement("MSGID"));
    out.sessionId = text(root->FirstChildElement("SESSIONID"));
    out.userId = text(root->FirstChildElement("USERID"));
    if (const TiXmlElement* body = out.Body())
        for (const TiXmlElement* e = body->FirstChildElement(); e; e = e->NextSiblingElement())
            out.fields.emplace(e->ValueStr(), text(e));
}

std::string XmlText(const std::string& value)
{
    std::string out;
    for (const char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

std::string XmlAttr(const std::string& value)
{
    std::string out;
    for (const char c : XmlText(value)) {
        if (c == '\'')
            out += "&apos;";
        else if (c == '"')
            out += "&quot;";
        else
            out.push_back(c);
    }
    return out;
}

std::string LumReply(const std::string& msgId, const std::vector<std::string>& bodyLines, int result)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<LUM>\r\n<MSGID>" + XmlText(msgId) +
                      "</MSGID>\r\n<RESULT>" + std::to_string(result) + "</RESULT>\r\n<MSGBODY>\r\n";
    for (const auto& line : bodyLines)
        out += line + "\r\n";
    return out + "</MSGBODY>\r\n</LUM>\r\n";
}

std::string LumError(const std::string& msgId, const std::string& message)
{
    return LumReply(msgId, {"<ERRMSG>" + XmlText(message) + "</ERRMSG>"}, 1);
}

std::map<std::string, std::string> ParseQuery(const std::string& rawQuery)
{
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    auto decode = [&](const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
                out.push_back(static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2])));
                i += 2;
            } else {
                out.push_back(s[i]);
            }
        }
        return out;
    };
    std::map<std::string, std::string> params;
    std::size_t start = 0;
    while (start <= rawQuery.size()) {
        std::size_t end = rawQuery.find('&', start);
        if (end == std::string::npos)
            end = rawQuery.size();
        const std::string pair = rawQuery.substr(start, end - start);
        const auto equals = pair.find('=');
        if (!pair.empty())
            params[decode(pair.substr(0, equals))] = equals == std::string::npos ? std::string() : decode(pair.substr(equals + 1));
        start = end + 1;
    }
    return params;
}

} // namespace sim
