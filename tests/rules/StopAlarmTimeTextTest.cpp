#include "rules/StopAlarmTimeText.h"

#include <gtest/gtest.h>

namespace {

TEST(StopAlarmTimeText, ReadsThreePartsAndRefusesFewerOrEmptyOnes)
{
    const std::pair<const char*, std::int64_t> cases[] = {
        {"00:00:00", 0},
        {"23:59:59", 86399},
        {"8:5:0", 8 * 3600 + 5 * 60},
        {"18:30:00", 18 * 3600 + 30 * 60},
        {"1:2:3:4", 3723},     // parts after the third are not looked at
        {"x:10:00", 600},      // a part that is no number reads 0
        {":10:00", -1},        // an empty first part
        {"10::00", -1},
        {"10:00:", -1},
        {"10:00", -1},         // two parts
        {"", -1},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(ParseStopAlarmTime(text), seconds) << "'" << text << "'";
    EXPECT_EQ(FormatStopAlarmTime(8 * 3600 + 5 * 60), "08:05:00");
    EXPECT_EQ(FormatStopAlarmTime(86399), "23:59:59");
}

} // namespace
