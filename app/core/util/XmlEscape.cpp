#include "util/XmlEscape.h"

void AppendXmlEscaped(std::string& out, std::string_view value, bool attribute)
{
    for (const char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\'': attribute ? out += "&apos;" : out += c; break;
        case '"': attribute ? out += "&quot;" : out += c; break;
        default: out += c; break;
        }
    }
}

std::string XmlEscapeText(const std::string& value)
{
    std::string out;
    out.reserve(value.size());
    AppendXmlEscaped(out, value, false);
    return out;
}

std::string XmlEscapeAttribute(const std::string& value)
{
    std::string out;
    out.reserve(value.size());
    AppendXmlEscaped(out, value, true);
    return out;
}
