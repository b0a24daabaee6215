// libFuzzer target: the readers of whole LUM documents (the login reply and the mileage reply),
// and the nesting guard in front of them checked against both XML parsers: whatever the guard
// lets through, neither parser builds deeper than the guard allowed (its depth counts the
// elements that hold others: an empty element inside the deepest is one more level of the tree).

#include "net/LoginInfo.h"
#include "records/LineParsers.h"
#include "records/XmlNesting.h"

#include <tinyxml.h>

#include <rapidxml/rapidxml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kDepth = 6;

void Check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

// The depth of a tree, walked without recursion.
int TinyDepth(const TiXmlNode* root)
{
    int deepest = 0;
    std::vector<std::pair<const TiXmlNode*, int>> stack{{root, 0}};
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
            const int d = depth + (child->ToElement() ? 1 : 0);
            deepest = std::max(deepest, d);
            stack.emplace_back(child, d);
        }
    }
    return deepest;
}

int RapidDepth(const rapidxml::xml_node<>* root)
{
    int deepest = 0;
    std::vector<std::pair<const rapidxml::xml_node<>*, int>> stack{{root, 0}};
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        for (const rapidxml::xml_node<>* child = node->first_node(); child; child = child->next_sibling()) {
            const int d = depth + (child->type() == rapidxml::node_element ? 1 : 0);
            deepest = std::max(deepest, d);
            stack.emplace_back(child, d);
        }
    }
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    LoginInfo info;
    info.sessionId = "before";
    if (!ParseLoginReply(text, info))
        Check(info.sessionId == "before"); // a refused reply leaves the record as it was
    MileageStat stat;
    stat.deviceDistance = 7;
    if (!ParseMileageStat(text, stat))
        Check(stat.deviceDistance == 7);
    else
        Check(stat.startGpsTime.size() <= 19 && stat.endGpsTime.size() <= 19);

    if (NestingWithin(text, kDepth)) {
        TiXmlDocument doc;
        doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
        Check(TinyDepth(&doc) <= kDepth + 1);
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        rapidxml::xml_document<> rapid;
        try {
            rapid.parse<0>(buffer.data());
            Check(RapidDepth(&rapid) <= kDepth + 1);
        } catch (const rapidxml::parse_error&) {
        }
    }
    return 0;
}
