#include "records/StartTag.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct Reading {
    bool found = false;
    Pairs attributes;
    bool operator==(const Reading&) const = default;
};

Reading Read(const std::string& line, std::size_t at, bool parserOnly)
{
    TagAttributes views;
    std::string storage;
    Reading r;
    r.found = parserOnly ? ReadStartTagWithParser(line, at, "T", views, storage) : ReadStartTag(line, at, "T", views, storage);
    for (const auto& [name, value] : views)
        r.attributes.emplace_back(std::string(name), std::string(value));
    return r;
}

TEST(StartTag, ReadsLikeTheParserInTheUsualForms)
{
    const std::pair<std::string, Pairs> cases[] = {
        {"<T id='a' name=\"b c\"/>", {{"id", "a"}, {"name", "b c"}}},
        {"<T id='a&amp;b' x='1'/>", {{"id", "a&b"}, {"x", "1"}}},           // entities: the parser decodes
        {"<T id = 'a' x=1 y='2'/>", {{"id", "a"}, {"x", "1"}, {"y", "2"}}},  // blanks around "=", an unquoted value
        {"<T id='a'x='1'/>", {{"id", "a"}, {"x", "1"}}},                     // no blank between attributes
        {"<T id='a' x='1' x='2' y='3'/>", {{"id", "a"}, {"x", "1"}}},        // a repeated name ends the list
        {"<T id='\xD6\xD0' v='a>b'>rest</T>", {{"id", "\xD6\xD0"}, {"v", "a>b"}}},
        {"<T>", {}},
    };
    for (const auto& [line, expected] : cases) {
        const Reading fast = Read(line, 0, false);
        EXPECT_TRUE(fast.found) << line;
        EXPECT_EQ(fast.attributes, expected) << line;
        EXPECT_EQ(fast, Read(line, 0, true)) << line;
    }
    EXPECT_FALSE(Read("<T id='cut", 0, false).found);
    EXPECT_FALSE(Read("<TX id='a'/>", 0, false).found);
}

// Mutations of record lines: the direct reading must never differ from the parser's.
TEST(StartTag, AgreesWithTheParserOnMutatedLines)
{
    const std::string seeds[] = {
        "<T id='a1' name='Truck' simno=\"138\" c1='1' c2='0'/>",
        "\r\n<T sn='5' x='116000000' pd='Road 1/2' />",
        "<T id='x' a:b='1' _c='2' d-e.f='3'>",
    };
    const std::string alphabet = " \t\r\n'\"=&;/<>aZ1_-:.\xD6\x80";
    std::mt19937 random(20261225);
    int compared = 0;
    for (const auto& seed : seeds) {
        for (int round = 0; round < 1500; ++round) {
            std::string line = seed;
            const int edits = 1 + static_cast<int>(random() % 3);
            for (int e = 0; e < edits && !line.empty(); ++e) {
                const std::size_t at = random() % line.size();
                const char c = alphabet[random() % alphabet.size()];
                switch (random() % 3) {
                case 0: line.insert(at, 1, c); break;
                case 1: line[at] = c; break;
                default: line.erase(at, 1); break;
                }
            }
            const std::size_t opening = line.find("<T");
            if (opening == std::string::npos)
                continue;
            ASSERT_EQ(Read(line, opening, false), Read(line, opening, true)) << line;
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000);
}

} // namespace
