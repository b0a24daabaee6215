#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NarrowText.h"

namespace {

struct Case {
    std::string narrow;
    QString text;
};

TEST(NarrowTextTest, CodePage936BothWays)
{
    const std::vector<Case> cases = {
        {"", ""},
        {"GPS_LAYER.01", "GPS_LAYER.01"},
        {"\xD5\xE3\xBD\xAD A12345", QString::fromUtf8("浙江 A12345")},
        {"\xB1\xB1\xBE\xA9\x5C", QString::fromUtf8("北京\\")},
        {"\x80", QString::fromUtf8("€")}, // the single byte that code page 936 gives the euro
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nuvar::NarrowToQString(c.narrow), c.text) << c.narrow;
        EXPECT_EQ(nuvar::QStringToNarrow(c.text), c.narrow) << c.narrow;
    }
}

TEST(NarrowTextTest, WhatTheCodePageCannotHold)
{
    // A lead byte without its trail byte, at the end and in the middle.
    EXPECT_EQ(nuvar::NarrowToQString("ab\xD5"), QString::fromUtf8("ab\uFFFD"));
    EXPECT_EQ(nuvar::NarrowToQString("\xFF" "x"), QString::fromUtf8("\uFFFDx"));
    // Characters outside the code page become the default character, one per character.
    EXPECT_EQ(nuvar::QStringToNarrow(QString::fromUtf8("a\uD55Cb\U0001F600c")), "a?b??c");
    EXPECT_EQ(nuvar::QStringToWide(nuvar::WideToQString(L"\u4E2D\U0001F600")), std::wstring(L"\u4E2D\U0001F600"));
    EXPECT_TRUE(nuvar::WideToQString(nullptr).isEmpty());
}

} // namespace
