#include "XmlMessage.h"

#include "SignalingFormat.h"

#include <cctype>

namespace motrak {

int XmlMessage::Parse()
{
    elements_.clear();
    block_.clear();
    std::string_view s(text_);
    auto fail = [this] {
        elements_.clear();
        block_.clear();
        return -1;
    };
    if (s.substr(0, 8) != "<iq type")
        return fail();
    std::size_t query = s.find("<query xmlns=");
    if (query == std::string_view::npos)
        return fail();

    std::int64_t blockLength = 0;
    std::size_t open = s.find("<datalen>");
    std::size_t close = s.find("</datalen>");
    if (open != std::string_view::npos && close != std::string_view::npos && close > open + 9) {
        std::size_t end = s.find("</iq>");
        if (end == std::string_view::npos || end > close) {
            std::string_view value = s.substr(open + 9, close - open - 9);
            blockLength = DecimalValue64(value);
        }
    }
    if (blockLength > static_cast<std::int64_t>(kMaxBlockLength))
        return fail();

    std::size_t start = s.find('>', query);
    if (start == std::string_view::npos)
        return fail();
    ++start;

    if (blockLength <= 0)
        return ReadElements(start, false) == 0 ? 0 : fail();

    std::size_t cdata = s.find("<CDATA>");
    if (cdata == std::string_view::npos)
        return fail();
    std::size_t n = static_cast<std::size_t>(blockLength);
    std::size_t after = cdata + 7 + n;
    if (after + 8 > s.size() || s.substr(after, 8) != "</CDATA>")
        return fail();
    if (ReadElements(start, true) != 0)
        return fail();
    std::size_t rest = after + 8;
    std::string_view tail = s.substr(rest);
    if (tail.find("</query>") == std::string_view::npos || tail.find("</iq>") == std::string_view::npos)
        return fail();
    if (ReadElements(rest, false) != 0)
        return fail();
    block_.assign(text_, cdata + 7, n);
    return 0;
}

int XmlMessage::ReadElements(std::size_t pos, bool stopAtBlock)
{
    std::string_view s(text_);
    for (;;) {
        if (pos >= s.size() || s[pos] != '<')
            return -1;
        std::size_t nameEnd = s.find('>', pos + 1);
        if (nameEnd == std::string_view::npos || nameEnd == pos + 1)
            return -1;
        std::string_view name = s.substr(pos + 1, nameEnd - pos - 1);
        if (name == "/query")
            return 0;
        if (stopAtBlock && name == "CDATA")
            return 0;
        if (name.size() > kMaxNameLength)
            return -1;
        std::size_t valueEnd = s.find('<', nameEnd + 1);
        if (valueEnd == std::string_view::npos)
            return -1;
        std::string_view value = s.substr(nameEnd + 1, valueEnd - nameEnd - 1);
        if (value.size() > kMaxValueLength)
            return -1;
        std::size_t closeEnd = s.find('>', valueEnd + 1);
        if (closeEnd == std::string_view::npos)
            return -1;
        std::string_view closeTag = s.substr(valueEnd + 1, closeEnd - valueEnd - 1);
        if (closeTag.size() != name.size() + 1 || closeTag[0] != '/' || closeTag.substr(1) != name)
            return -1;
        elements_.emplace_back(std::string(name), std::string(value));
        pos = closeEnd + 1;
    }
}

const std::string* XmlMessage::Find(std::string_view name) const
{
    for (const auto& [n, v] : elements_)
        if (n == name)
            return &v;
    return nullptr;
}

int XmlMessage::Remove(std::string_view name)
{
    for (auto it = elements_.begin(); it != elements_.end(); ++it)
        if (it->first == name) {
            elements_.erase(it);
            return 0;
        }
    return -1;
}

int XmlMessage::GetBlock(const char** data) const
{
    if (data)
        *data = block_.data();
    return static_cast<int>(block_.size());
}

} // namespace motrak
