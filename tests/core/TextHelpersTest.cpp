#include "util/TextHelpers.h"

#include <gtest/gtest.h>

#include <climits>

namespace {
const std::string kZhongGuoGbk = "\xD6\xD0\xB9\xFA";     // 中国
const std::string kZhongGuoUtf8 = "\xE4\xB8\xAD\xE5\x9B\xBD"; // 中国
} // namespace

TEST(CodePage, GbkRoundTrip)
{
    EXPECT_EQ(AnsiToUtf8(kZhongGuoGbk), kZhongGuoUtf8);
    EXPECT_EQ(Utf8ToAnsi(kZhongGuoUtf8), kZhongGuoGbk);
    const std::string mixed = "Truck \xBE\xA9" "A12345 (\xC4\xCF\xBE\xA9)"; // 京, 南京
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(mixed)), mixed);
}

TEST(CodePage, EmptyZeroAndBadInput)
{
    EXPECT_EQ(AnsiToUtf8(""), "");
    EXPECT_EQ(Utf8ToAnsi(""), "");
    EXPECT_EQ(AnsiToUtf8(nullptr, 3), "");
    // A zero byte inside the input ends the result.
    EXPECT_EQ(AnsiToUtf8(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(Utf8ToAnsi(std::string("\xE4\xB8\xAD\0x", 5)), "\xD6\xD0");
    // Invalid UTF-8 and characters the code page cannot hold become '?'.
    EXPECT_EQ(Utf8ToAnsi("a\xFFz"), "a?z");
    EXPECT_EQ(Utf8ToAnsi("a\xE4\xB8"), "a?");
    EXPECT_EQ(Utf8ToAnsi("\xF0\x9F\x98\x80"), "?"); // an emoji
    // A lone lead byte at the end becomes the replacement character; ASCII after a bad lead survives.
    EXPECT_EQ(AnsiToUtf8("x\xD6"), "x\xEF\xBF\xBD");
    EXPECT_EQ(AnsiToUtf8("\xD6" "1"), "\xEF\xBF\xBD" "1");
}

TEST(CodePage, IndependentOfProcessLocale)
{
    setlocale(LC_ALL, "C");
    EXPECT_EQ(Utf8ToAnsi(kZhongGuoUtf8), kZhongGuoGbk);
}

TEST(UrlEncodeGbk, Table)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a b&c=d", "a%20b%26c=d"},
        {"\xD6\xD0\xB9\xFA", "%D6%D0%B9%FA"},
        {"", ""},
        {"50%", "50%25"},
        {"a+b#c", "a%2Bb%23c"},
        {"13800138000,13900139000", "13800138000,13900139000"},
        {"user_01", "user_01"},
        {"/?=", "/?="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlEncodeGbk(c.in), c.out) << c.in;
    EXPECT_EQ(UrlEncodeGbk(static_cast<const char*>(nullptr)), "");
}

TEST(AtoiValue, ReadsAsTheWindowsLibraryDoes)
{
    struct Case {
        const char* in;
        std::int32_t out;
    } cases[] = {
        {"", 0},           {"abc", 0},        {"120abc", 120},         {"  \t-42", -42},
        {"+7", 7},         {"- 7", 0},        {"09.5", 9},             {"2147483647", INT_MAX},
        {"2147483648", INT_MAX}, {"-2147483648", INT_MIN}, {"-99999999999999999999", INT_MIN},
        {"99999999999999999999", INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AtoiValue(c.in), c.out) << c.in;
    EXPECT_EQ(AtoiValue(static_cast<const char*>(nullptr)), 0);
}
