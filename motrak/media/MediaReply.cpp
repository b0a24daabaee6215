#include "motrak/media/MediaReply.h"

#include <climits>
#include <cstdlib>

namespace motrak {

int ReplyDecimal(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool MediaReply::ReadElements(std::size_t& pos, std::size_t end, bool stopAtBlock)
{
    const std::string& t = *text_;
    for (;;) {
        if (pos >= end || t[pos] != '<')
            return false;
        const std::size_t nameEnd = t.find('>', pos + 1);
        if (nameEnd == std::string::npos || nameEnd == pos + 1)
            return false;
        const std::string name = t.substr(pos + 1, nameEnd - pos - 1);
        if (name == "/query")
            return true;
        if (stopAtBlock && name == "CDATA")
            return true;
        const std::size_t valueEnd = t.find('<', nameEnd + 1);
        if (valueEnd == std::string::npos)
            return false;
        const std::size_t closeEnd = t.find('>', valueEnd + 1);
        if (closeEnd == std::string::npos || t.compare(valueEnd, closeEnd - valueEnd + 1, "</" + name + ">") != 0)
            return false;
        elements_.emplace_back(name, t.substr(nameEnd + 1, valueEnd - nameEnd - 1));
        pos = closeEnd + 1;
    }
}

bool MediaReply::Parse(const std::string& text)
{
    elements_.clear();
    block_.clear();
    text_ = &text;
    const auto fail = [this] {
        elements_.clear();
        block_.clear();
        return false;
    };
    if (text.rfind("<iq type", 0) != 0)
        return fail();
    const std::size_t query = text.find("<query xmlns=");
    if (query == std::string::npos)
        return fail();
    std::size_t blockLength = 0;
    const std::size_t lenOpen = text.find("<datalen>");
    const std::size_t lenClose = text.find("</datalen>");
    if (lenOpen != std::string::npos && lenClose != std::string::npos && lenClose > lenOpen + 9) {
        const std::size_t iqEnd = text.find("</iq>");
        if (iqEnd == std::string::npos || iqEnd > lenClose) {
            const int n = ReplyDecimal(text.substr(lenOpen + 9, lenClose - lenOpen - 9));
            if (n > 0)
                blockLength = static_cast<std::size_t>(n);
        }
    }
    std::size_t pos = text.find('>', query);
    if (pos == std::string::npos)
        return fail();
    ++pos;
    if (blockLength == 0)
        return ReadElements(pos, text.size(), false) ? true : fail();
    if (blockLength > kMaxBlock)
        return fail();
    const std::size_t cdata = text.find("<CDATA>");
    if (cdata == std::string::npos || cdata + 7 + blockLength + 8 > text.size())
        return fail();
    if (text.compare(cdata + 7 + blockLength, 8, "</CDATA>") != 0)
        return fail();
    block_ = text.substr(cdata + 7, blockLength);
    if (!ReadElements(pos, cdata + 1, true))
        return fail();
    pos = cdata + 7 + blockLength + 8;
    if (text.find("</query>", pos) == std::string::npos || text.find("</iq>", pos) == std::string::npos)
        return fail();
    return ReadElements(pos, text.size(), false) ? true : fail();
}

const std::string* MediaReply::Find(const std::string& name) const
{
    for (const auto& e : elements_)
        if (e.first == name)
            return &e.second;
    return nullptr;
}

} // namespace motrak
