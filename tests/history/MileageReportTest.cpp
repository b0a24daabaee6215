#include "history/MileageReport.h"

#include "ReportTestTargets.h"
#include "../support/NarrowText.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

MileageStat Stat(std::int32_t start, std::int32_t end, std::int32_t track,
                 const std::string& endTime = "2026-12-25 08:29:30")
{
    MileageStat stat;
    stat.distanceAtStart = start;
    stat.distanceAtEnd = end;
    stat.trackDistance = track;
    stat.deviceDistance = 77;
    stat.startGpsTime = "2026-12-25 08:00:00";
    stat.endGpsTime = endTime;
    return stat;
}

TEST(MileageReportTest, TheStartReadingFallsBackToWhatTheEndAndTheDistanceImply)
{
    struct Case {
        const char* what;
        MileageStat stat;
        std::int64_t start;
    };
    const Case cases[] = {
        {"given", Stat(700, 1500, 200), 700},
        {"implied", Stat(0, 1500, 200), 1300},
        {"neither", Stat(0, 0, 200), 0},
        {"implied below zero", Stat(0, 100, 250), -150},
        // The difference of two 32-bit readings needs more than 32 bits.
        {"at the limits", Stat(0, INT_MAX, INT_MIN), std::int64_t{INT_MAX} - INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MileageStartReading(c.stat), c.start) << c.what;
}

TEST(MileageReportTest, AReplyWithoutALastTimeShowsDashesInEveryReadingColumn)
{
    EXPECT_EQ(MileageReadingCells(Stat(0, 1500, 200)),
              (std::vector<std::string>{"2026-12-25 08:00:00", "2026-12-25 08:29:30", "1300", "1500", "200", "77"}));
    // The first time alone is not enough: a failed request leaves both empty, a half reply this.
    EXPECT_EQ(MileageReadingCells(Stat(0, 1500, 200, "")), std::vector<std::string>(6, "-"));
    EXPECT_EQ(MileageReadingCells(MileageStat{}), std::vector<std::string>(6, "-"));
}

TEST(MileageReportTest, ARowNamesTheTargetAsShownAndItsGroup)
{
    TestCaches test;
    test.Add({"t1", G("京A00001"), G("京001号车"), "g1"});
    test.Add({"t2", G("京A00001"), G("京001号车"), "gone", "D1", true});
    test.AddGroup("g1", G("城区配送部"));
    const ReportCaches caches = test.Caches();

    MileageRow row;
    ASSERT_TRUE(MakeMileageRow(caches, "t1", Stat(0, 1500, 200), row));
    EXPECT_EQ(row.targetId, "t1");
    EXPECT_EQ(row.cells, (std::vector<std::string>{G("京A00001"), G("城区配送部"), "2026-12-25 08:00:00",
                                                   "2026-12-25 08:29:30", "1300", "1500", "200", "77"}));
    ASSERT_TRUE(MakeMileageRow(caches, "t2", MileageStat{}, row));
    EXPECT_EQ(row.cells[0], G("京001号车"));
    EXPECT_EQ(row.cells[1], ""); // a group that is not cached has no name
    EXPECT_FALSE(MakeMileageRow(caches, "absent", Stat(0, 1, 1), row));
}

} // namespace
