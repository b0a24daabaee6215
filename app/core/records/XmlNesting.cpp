#include "records/XmlNesting.h"

std::size_t StartTagEnd(std::string_view text, std::size_t at)
{
    char quote = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

bool NestingWithin(std::string_view text, int maxDepth)
{
    int depth = 0;
    std::size_t i = 0;
    auto skipPast = [&](std::string_view end) {
        const std::size_t found = text.find(end, i);
        i = found == std::string_view::npos ? text.size() : found + end.size();
    };
    while ((i = text.find('<', i)) != std::string_view::npos) {
        const std::string_view rest = text.substr(i);
        if (rest.substr(0, 4) == "<!--") {
            skipPast("-->");
        } else if (rest.substr(0, 9) == "<![CDATA[") {
            skipPast("]]>");
        } else if (rest.substr(0, 2) == "<?" || rest.substr(0, 2) == "<!") {
            skipPast(">");
        } else if (rest.substr(0, 2) == "</") {
            --depth;
            skipPast(">");
        } else {
            const std::size_t end = StartTagEnd(text, i + 1);
            if (end == std::string_view::npos)
                return depth + 1 <= maxDepth;
            if (text[end - 1] != '/' && ++depth > maxDepth)
                return false;
            i = end + 1;
        }
    }
    return true;
}
