#include "util/TimeHelpers.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

TEST(TimeText, LocalTimeEightHoursAhead)
{
    ZoneGuard zone("CST-8");
    EXPECT_EQ(TimeText(0), "1970-01-01 08:00:00");
    EXPECT_EQ(TimeText(1399421000), "2014-05-07 08:03:20");
    EXPECT_EQ(TimeNowText().size(), 19u);
}

TEST(ParseTimeText, FieldsAndOddForms)
{
    ZoneGuard zone("CST-8");
    const std::int64_t base = ParseTimeText("2014-05-07 08:03:09");
    EXPECT_EQ(TimeText(base), "2014-05-07 08:03:09");
    EXPECT_EQ(ParseTimeText("2014-05-07"), 0);
    EXPECT_EQ(ParseTimeText("2014/05/07 08:03:09"), 0);
    EXPECT_EQ(ParseTimeText(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(ParseTimeText("2014-05-07 08:03:09.5"), base);
    // Two blanks: the fourth field is empty, so hour 0, minute 8, second 3.
    EXPECT_EQ(TimeText(ParseTimeText("2014-05-07  08:03:09")), "2014-05-07 00:08:03");
    // Values out of range are normalised.
    EXPECT_EQ(TimeText(ParseTimeText("2014-13-01 00:00:75")), "2015-01-01 00:01:15");
}

TEST(ParseTimeText, InvertsTimeTextWithoutDaylightSaving)
{
    ZoneGuard zone("CST-8");
    for (std::int64_t t : {0LL, 1LL, 86399LL, 951782400LL, 1621872000LL, 2147483647LL, 4102444800LL})
        EXPECT_EQ(ParseTimeText(TimeText(t)), t) << t;
}

TEST(ParseTimeText, DaylightSavingIsTheLibrarysDecision)
{
    // Central Europe: summer time from the last Sunday of March. A summer text read back must
    // give the same instant, not one an hour off.
    ZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
    for (std::int64_t t : {1688220000LL /* July */, 1700000000LL /* November */})
        EXPECT_EQ(ParseTimeText(TimeText(t)), t) << TimeText(t);
}
