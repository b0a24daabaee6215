#include "records/ReplySplitter.h"

#include "records/XmlNesting.h"

std::vector<std::string_view> SplitAtLineBreaks(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::string_view> FindElementStarts(std::string_view text, std::string_view name)
{
    std::vector<std::string_view> starts;
    std::string opening(1, '<');
    opening.append(name.data(), name.size());
    std::size_t at = text.find(opening);
    while (at != std::string_view::npos) {
        const std::size_t after = at + opening.size();
        const bool whole = after < text.size() && (text[after] == ' ' || text[after] == '\t' || text[after] == '\r' ||
                                                   text[after] == '\n' || text[after] == '/' || text[after] == '>');
        if (!whole) {
            at = text.find(opening, after);
            continue;
        }
        const std::size_t end = StartTagEnd(text, after);
        if (end == std::string_view::npos)
            break;
        starts.push_back(text.substr(at, end + 1 - at));
        at = text.find(opening, end + 1);
    }
    return starts;
}

bool LumReplyClosed(std::string_view reply)
{
    return ClosedDocument(reply, "LUM");
}

bool LineReplyClosed(std::string_view reply)
{
    return !reply.empty() && (reply.back() == '\n' || reply.back() == '\r');
}
