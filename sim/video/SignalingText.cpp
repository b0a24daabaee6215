#include "sim/video/SignalingText.h"

#include <cstdlib>

namespace sim::video {

long WholeMessageLength(std::string_view b)
{
    std::size_t start = b.find("<iq");
    if (start == std::string_view::npos)
        return b.size() > 4 ? -1 : 0;
    if (start != 0)
        return -1;
    std::size_t end = b.find("</iq>");
    std::size_t cdata = b.find("<CDATA>");
    if (cdata == std::string_view::npos || (end != std::string_view::npos && end < cdata))
        return end == std::string_view::npos ? 0 : static_cast<long>(end + 5);
    std::string_view head = b.substr(0, cdata);
    std::size_t at = head.find("<datalen>");
    std::size_t skip = 9;
    if (at == std::string_view::npos) {
        at = head.find("<msglen>");
        skip = 8;
    }
    if (at == std::string_view::npos)
        return -1;
    long n = std::strtol(std::string(head.substr(at + skip, 12)).c_str(), nullptr, 10);
    if (n < 0 || n > 65536)
        return -1;
    std::size_t after = cdata + 7 + static_cast<std::size_t>(n);
    if (after + 8 > b.size())
        return 0;
    std::size_t e = b.find("</iq>", after);
    return e == std::string_view::npos ? 0 : static_cast<long>(e + 5);
}

const std::string* ParsedMessage::Find(std::string_view name) const
{
    for (const auto& [n, v] : elements)
        if (n == name)
            return &v;
    return nullptr;
}

std::string ParsedMessage::Value(std::string_view name, std::string fallback) const
{
    const std::string* v = Find(name);
    return v ? *v : fallback;
}

std::optional<ParsedMessage> ParseMessage(std::string_view s)
{
    ParsedMessage m;
    constexpr std::string_view typeMark = "<iq type='";
    constexpr std::string_view nsMark = "<query xmlns='";
    if (s.substr(0, typeMark.size()) != typeMark)
        return std::nullopt;
    std::size_t typeEnd = s.find('\'', typeMark.size());
    std::size_t q = s.find(nsMark);
    if (typeEnd == std::string_view::npos || q == std::string_view::npos)
        return std::nullopt;
    m.type = std::string(s.substr(typeMark.size(), typeEnd - typeMark.size()));
    std::size_t nsEnd = s.find('\'', q + nsMark.size());
    if (nsEnd == std::string_view::npos)
        return std::nullopt;
    m.ns = std::string(s.substr(q + nsMark.size(), nsEnd - q - nsMark.size()));
    std::size_t pos = s.find('>', nsEnd) + 1;
    long blockLength = -1;
    while (pos < s.size()) {
        if (s.substr(pos, 8) == "</query>")
            return m;
        if (s[pos] != '<')
            return std::nullopt;
        std::size_t nameEnd = s.find('>', pos);
        if (nameEnd == std::string_view::npos)
            return std::nullopt;
        std::string name(s.substr(pos + 1, nameEnd - pos - 1));
        if (name == "CDATA") {
            if (blockLength < 0)
                return std::nullopt;
            std::size_t from = nameEnd + 1;
            if (from + static_cast<std::size_t>(blockLength) + 8 > s.size())
                return std::nullopt;
            m.block = std::string(s.substr(from, static_cast<std::size_t>(blockLength)));
            pos = from + static_cast<std::size_t>(blockLength) + 8;
            continue;
        }
        std::size_t valueEnd = s.find('<', nameEnd);
        if (valueEnd == std::string_view::npos)
            return std::nullopt;
        std::string close = "</" + name + ">";
        if (s.substr(valueEnd, close.size()) != close)
            return std::nullopt;
        std::string value(s.substr(nameEnd + 1, valueEnd - nameEnd - 1));
        if (name == "datalen" || name == "msglen")
            blockLength = std::strtol(value.c_str(), nullptr, 10);
        m.elements.emplace_back(name, value);
        pos = valueEnd + close.size();
    }
    return std::nullopt;
}

std::string MessageText(std::string_view type, std::string_view ns, std::string_view body)
{
    std::string s = "<iq type='";
    s += type;
    s += "'><query xmlns='";
    s += ns;
    s += "'>";
    s += body;
    s += "</query></iq>";
    return s;
}

std::string Element(std::string_view name, std::string_view value)
{
    std::string s = "<";
    s += name;
    s += '>';
    s += value;
    s += "</";
    s += name;
    s += '>';
    return s;
}

} // namespace sim::video
