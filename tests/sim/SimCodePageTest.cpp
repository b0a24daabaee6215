#include "sim/SimCodePage.h"

#include <gtest/gtest.h>

using sim::Cp936ToUtf8;
using sim::Utf8ToCp936;

TEST(SimCodePage, RoundTripOfExactBytes)
{
    struct Case {
        std::string cp936;
        std::string utf8;
    } cases[] = {
        {"\xD6\xD0\xB9\xFA", "中国"},
        {"Truck \xBE\xA9" "A12345 (\xC4\xCF\xBE\xA9)", "Truck 京A12345 (南京)"},
        {"\xB3\xAC\xCB\xD9\xB1\xA8\xBE\xAF", "超速报警"},
        // Where code page 936 differs from GB2312 and GB18030: the euro sign at 0x80, the middle
        // dot and the em dash as Windows maps them.
        {"\x80", "€"},
        {"\xA1\xA4\xA1\xAA", "·—"},
        // Zero bytes are kept in both directions.
        {std::string("a\0\xD6\xD0", 4), std::string("a\0中", 5)},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp936ToUtf8(c.cp936), c.utf8) << c.utf8;
        EXPECT_EQ(Utf8ToCp936(c.utf8), c.cp936) << c.utf8;
    }
}

TEST(SimCodePage, BadCodePage936BytesBecomeReplacementCharacters)
{
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"x\xD6", "x" + fffd},               // a lead byte cut off at the end
        {"\xD6" "1\xD6\xD0", fffd + "1中"},   // a trail byte that does not fit is read again
        {"\xFF" "a", fffd + "a"},             // a byte that starts nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp936ToUtf8(c.in), c.out) << c.out;
}

TEST(SimCodePage, BadUtf8AndMissingCharactersBecomeQuestionMarks)
{
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"a\xFFz", "a?z"},                     // a stray byte
        {"a\xE4\xB8", "a?"},                   // a sequence cut off at the end
        {"\xE4\xB8" "a\xE4\xB8\xAD", "?a\xD6\xD0"}, // cut off before ASCII: the ASCII survives
        {"\xC0\xAF", "??"},                    // an overlong form: two stray bytes
        {"\xF0\x9F\x98\x80!", "?!"},           // an emoji the code page lacks: one character
        {"\xED\xA0\x80", "???"},               // a surrogate is no character
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp936(c.in), c.out) << c.out;
}
