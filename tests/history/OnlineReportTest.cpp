#include "history/OnlineReport.h"

#include "util/TimeHelpers.h"
#include "ReportTestTargets.h"
#include "../support/NarrowText.h"
#include "../support/ZoneGuard.h"

#include <gtest/gtest.h>

namespace {

// A fixed "now": 2026-12-29 12:00:00 in the zone of each test.
std::int64_t Now()
{
    return ParseTimeText("2026-12-29 12:00:00");
}

CurrentPos At(const std::string& id, std::int64_t secondsAgo)
{
    CurrentPos position;
    position.targetId = id;
    position.gpsTime = TimeText(Now() - secondsAgo);
    return position;
}

std::string CodeOf(const std::string& gpsTime)
{
    return OnlineBuckets()[OnlineBucketOf(gpsTime, Now())].code;
}

TEST(OnlineReportTest, AgesInWholeMinutesPickTheBucketAtEveryLimit)
{
    ZoneGuard zone("CST-8");
    struct Case {
        std::int64_t secondsAgo;
        const char* code;
    };
    const Case cases[] = {
        {-3 * 86400, "T1"},                                               // dated after now
        {0, "T1"},          {59 * 60 + 59, "T1"},   {60 * 60 + 59, "T1"}, // 60 whole minutes
        {61 * 60, "D1"},    {1440 * 60 + 59, "D1"}, {1441 * 60, "D2"},    {4320 * 60, "D2"},
        {4321 * 60, "D3"},  {10080 * 60, "D3"},     {10081 * 60, "D4"},   {21600 * 60, "D4"},
        {21601 * 60, "D5"}, {43200 * 60, "D5"},     {43201 * 60, "OR"},   {400LL * 86400, "OR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodeOf(TimeText(Now() - c.secondsAgo)), c.code) << c.secondsAgo;
}

TEST(OnlineReportTest, ATimeThatNamesNoValidDateCountsAsOlderThanThirtyDays)
{
    ZoneGuard zone("CST-8");
    const char* invalid[] = {
        "",
        "null",
        "2026/12/29 11:59:00",
        "2026-12-29",
        "2026-12-29 11:59",
        "1899-12-31 23:59:59",
        "2026-13-01 00:00:00",
        "2026-00-10 00:00:00",
        "2026-12-32 00:00:00",
        "2026-12-00 00:00:00",
        "2026-12-29 24:00:00",
        "2026-12-29 11:60:00",
        "2026-12-29 11:59:60",
        "2026-12-29 -1:59:00",
        "99999999999-12-29 11:59:00", // beyond an int: no undefined read
        "2026-12-29T11:59:00",
        "2026-12-2911:59:00",
        "2026 -12-29 11:59:00",
        "+-2026-12-29 11:59:00",
    };
    for (const char* text : invalid) {
        EXPECT_FALSE(ReadGpsTimeText(text).has_value()) << text;
        EXPECT_EQ(CodeOf(text), "OR") << text;
    }
    // What the scan pattern does accept: blanks before numbers, any run of them, none at all.
    const char* valid[] = {"2026-12-29 11:59:00", " 2026-12-29\t\t11:59:00", "2026- 12- 29 11: 59: 00",
                           "+2026-12-29 11:59:00", "2026-12-29 11:59:00 and more"};
    for (const char* text : valid) {
        ASSERT_TRUE(ReadGpsTimeText(text).has_value()) << text;
        EXPECT_EQ(*ReadGpsTimeText(text), Now() - 60) << text;
    }
}

TEST(OnlineReportTest, SevenRowsInTheirOrderWithCountsAndRatesThatAddUp)
{
    ZoneGuard zone("CST-8");
    CurrentPos broken;
    broken.targetId = "broken";
    broken.gpsTime = "2026-02-30 25:00:00";
    const OnlineReport report = BuildOnlineReport({At("a", 10), At("b", 3599), At("c", 31 * 86400)}, Now());
    ASSERT_EQ(report.rows.size(), 7u);
    const char* codes[] = {"T1", "D1", "D2", "D3", "D4", "D5", "OR"};
    const std::size_t counts[] = {2, 0, 0, 0, 0, 0, 1};
    const char* rates[] = {"66%", "0%", "0%", "0%", "0%", "0%", "33%"};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(report.rows[i].code, codes[i]);
        EXPECT_EQ(report.rows[i].count, counts[i]) << codes[i];
        EXPECT_EQ(report.rows[i].rate, rates[i]) << codes[i];
        EXPECT_EQ(report.buckets.at(codes[i]).size(), counts[i]);
    }
    EXPECT_EQ(report.rows[0].description, G("最新数据(1小时以内)"));
    EXPECT_EQ(report.rows[6].description, G("30天以上"));
    EXPECT_EQ(report.buckets.at("T1")[1].targetId, "b");

    // A broken time still counts, so the counts add up to the positions.
    const OnlineReport withBroken = BuildOnlineReport({At("a", 10), broken}, Now());
    EXPECT_EQ(withBroken.rows[0].rate, "50%");
    EXPECT_EQ(withBroken.rows[6].count, 1u);
    EXPECT_EQ(withBroken.rows[6].rate, "50%");
}

TEST(OnlineReportTest, NoPositionsGiveSevenEmptyRowsAtZeroPercent)
{
    const OnlineReport report = BuildOnlineReport({}, Now());
    ASSERT_EQ(report.rows.size(), 7u);
    for (const OnlineBucketRow& row : report.rows) {
        EXPECT_EQ(row.count, 0u);
        EXPECT_EQ(row.rate, "0%");
    }
    EXPECT_EQ(report.buckets.size(), 7u);
    EXPECT_EQ(OnlineRateText(0, 0), "0%");
    EXPECT_EQ(OnlineRateText(1, 8), "12%");
    EXPECT_EQ(OnlineRateText(8, 8), "100%");
}

TEST(OnlineReportTest, TheDetailNamesGroupAndPlainNameOfCachedTargetsOnly)
{
    TestCaches test;
    test.Add({"a", G("京A1"), G("一号"), "g", "D1", true});
    test.Add({"b", G("京B2"), "", "missing"});
    test.AddGroup("g", G("冷链车队"));
    const auto rows = OnlineDetailRows(test.Caches(), {At("b", 0), At("gone", 0), At("a", 0)});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].groupName, "");
    EXPECT_EQ(rows[0].targetName, G("京B2"));
    EXPECT_EQ(rows[1].groupName, G("冷链车队"));
    EXPECT_EQ(rows[1].targetName, G("京A1")); // the plain name, though the custom one is shown elsewhere
}

} // namespace
