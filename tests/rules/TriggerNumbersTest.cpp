#include "rules/TriggerNumbers.h"

#include <gtest/gtest.h>

namespace {

TEST(TriggerNumbers, WhatTheLinkagePageAccepts)
{
    const std::vector<std::string> two{"13800000000", "+8613900000000"};
    const std::vector<std::string> five{"1", "2", "3", "4", "5"};
    struct Case {
        const std::vector<std::string>& listed;
        const char* number;
        TriggerNumberCheck expected;
    };
    const Case cases[] = {
        {two, "13700000000", TriggerNumberCheck::Accepted},
        {two, "+8613700000000", TriggerNumberCheck::Accepted},
        {two, "12345678901234567890", TriggerNumberCheck::Accepted}, // 20 characters
        {two, "", TriggerNumberCheck::Empty},
        {five, "6", TriggerNumberCheck::TooMany},
        {two, "13800000000", TriggerNumberCheck::Duplicate},
        {two, "13800000000,13900000000", TriggerNumberCheck::Invalid}, // the stored text is split at ","
        {two, "123456789012345678901", TriggerNumberCheck::Invalid},   // 21 characters
        {two, "138 0000 0000", TriggerNumberCheck::Invalid},
        {two, "13800000000 ", TriggerNumberCheck::Invalid},
        {two, "+", TriggerNumberCheck::Invalid},
        {two, "1+38", TriggerNumberCheck::Invalid},
        {two, "abc", TriggerNumberCheck::Invalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckTriggerNumber(c.listed, c.number), c.expected) << "'" << c.number << "'";
    EXPECT_STREQ(TriggerNumberMessage(TriggerNumberCheck::TooMany), "对不起,最多只能添加5个号码.");
    EXPECT_STREQ(TriggerNumberMessage(TriggerNumberCheck::Duplicate), "该号码已经添加过了.");
    EXPECT_STRNE(TriggerNumberMessage(TriggerNumberCheck::Invalid), "");
}

TEST(TriggerNumbers, TheStoredTextIsEveryNumberFollowedByAComma)
{
    EXPECT_EQ(SplitTriggerNumbers("13800000000,13900000000,"), (std::vector<std::string>{"13800000000", "13900000000"}));
    EXPECT_EQ(SplitTriggerNumbers(",,1,,2"), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(SplitTriggerNumbers("").empty());
    EXPECT_EQ(JoinTriggerNumbers({"1", "2"}), "1,2,");
    EXPECT_EQ(JoinTriggerNumbers({}), "");
}

} // namespace
