#include "records/StartTag.h"

#include "records/XmlNesting.h"

#include <tinyxml.h>

#include <algorithm>

namespace {

// The parser's notion of white space.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':'; }

enum class Plain { Read, NotPlain };

// Reads tag = the text from "<name" up to (not including) the closing ">". NotPlain hands the
// tag to the parser.
Plain ReadPlain(std::string_view prefix, std::string_view tag, std::string_view name, TagAttributes& out)
{
    for (const char c : prefix)
        if (!IsBlank(c))
            return Plain::NotPlain;
    std::size_t i = 1 + name.size();
    if (tag.substr(1, name.size()) != name)
        return Plain::NotPlain;
    if (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '/')
        return Plain::NotPlain;
    while (true) {
        while (i < tag.size() && IsBlank(tag[i]))
            ++i;
        if (i == tag.size())
            return Plain::Read;
        if (tag[i] == '/')
            return i + 1 == tag.size() ? Plain::Read : Plain::NotPlain;
        const std::size_t nameStart = i;
        if (!IsNameStart(tag[i]))
            return Plain::NotPlain;
        while (i < tag.size() && IsNameChar(tag[i]))
            ++i;
        const std::string_view attribute = tag.substr(nameStart, i - nameStart);
        if (i + 1 >= tag.size() || tag[i] != '=' || (tag[i + 1] != '\'' && tag[i + 1] != '"'))
            return Plain::NotPlain;
        const char quote = tag[i + 1];
        const std::size_t valueStart = i + 2;
        const std::size_t close = tag.find(quote, valueStart);
        if (close == std::string_view::npos)
            return Plain::NotPlain;
        const std::string_view value = tag.substr(valueStart, close - valueStart);
        if (value.find('&') != std::string_view::npos)
            return Plain::NotPlain;
        i = close + 1;
        if (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '/')
            return Plain::NotPlain;
        for (const auto& [seen, unused] : out)
            if (seen == attribute)
                return Plain::Read; // the parser stops at a repeated name too
        out.emplace_back(attribute, value);
    }
}

} // namespace

bool ReadStartTagWithParser(const std::string& line, std::size_t openingAt, std::string_view name, TagAttributes& out,
                            std::string& storage)
{
    out.clear();
    const std::size_t end = StartTagEnd(line, openingAt + 1);
    if (end == std::string::npos)
        return false;
    // Only the start tag goes to the parser: whatever follows (however deeply nested) cannot.
    std::string tag = line.substr(0, end);
    if (tag.empty() || tag.back() != '/')
        tag += '/';
    tag += '>';
    // The parser descends once per element, and no element nests deeper than the "<" it holds:
    // a real line holds one or two.
    if (std::count(tag.begin(), tag.end(), '<') > kMaxReplyNesting)
        return false;
    TiXmlDocument doc;
    // The text is code page 936: the parser must take it byte by byte, not as UTF-8.
    doc.Parse(tag.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    const TiXmlElement* element = doc.FirstChildElement(std::string(name).c_str());
    if (!element)
        return false;
    // Names and values are copied into one buffer first, so the views stay valid.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    storage.clear();
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        spans.emplace_back(storage.size(), a->NameTStr().size());
        storage += a->NameTStr();
        spans.emplace_back(storage.size(), a->ValueStr().size());
        storage += a->ValueStr();
    }
    for (std::size_t k = 0; k + 1 < spans.size(); k += 2)
        out.emplace_back(std::string_view(storage).substr(spans[k].first, spans[k].second),
                         std::string_view(storage).substr(spans[k + 1].first, spans[k + 1].second));
    return true;
}

bool ReadStartTag(const std::string& line, std::size_t openingAt, std::string_view name, TagAttributes& out,
                  std::string& storage)
{
    out.clear();
    const std::size_t end = StartTagEnd(line, openingAt + 1);
    if (end == std::string::npos)
        return false;
    const std::string_view view(line);
    if (ReadPlain(view.substr(0, openingAt), view.substr(openingAt, end - openingAt), name, out) == Plain::Read)
        return true;
    return ReadStartTagWithParser(line, openingAt, name, out, storage);
}
