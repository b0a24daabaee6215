#include "rules/LineRule.h"
#include "rules/LocalClock.h"
#include "rules/PointRule.h"
#include "rules/RegionRule.h"
#include "rules/SpeedRule.h"

#include "support/ZoneGuard.h"
#include "util/TimeHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(RuleModel, EachKindStartsWithItsDefaults)
{
    const SpeedRule speed;
    EXPECT_EQ(speed.type, 1u);
    EXPECT_EQ(speed.alarmCount, 3);
    EXPECT_EQ(speed.GetWeekText(), "1111111");
    EXPECT_TRUE(speed.spans.empty());
    EXPECT_EQ(speed.duration, 30);
    EXPECT_EQ(speed.limit, 70.0);
    EXPECT_TRUE(speed.over);

    const PointRule point;
    EXPECT_EQ(point.type, 4u);
    EXPECT_EQ(point.alarmCount, 3);
    EXPECT_FALSE(point.near);
    EXPECT_EQ(point.distance, 0.5);

    const LineRule line;
    EXPECT_EQ(line.type, 3u);
    EXPECT_TRUE(line.leave);
    EXPECT_EQ(line.distance, 0.5);
    EXPECT_FALSE(line.enableSpeed);
    EXPECT_EQ(line.limit, 0.0);
    EXPECT_TRUE(line.over);

    const RegionRule region;
    EXPECT_EQ(region.type, 2u);
    EXPECT_FALSE(region.inRegion);
    EXPECT_FALSE(region.enableSpeed);
    EXPECT_EQ(region.limit, 0.0);
    EXPECT_TRUE(region.over);
}

TEST(RuleModel, ACopySharesNothingWithItsSource)
{
    RegionRule source;
    source.id = "r1";
    source.name = "\xC7\xF8\xD3\xF2"; // code page 936
    source.alarmCount = 7;
    source.spans = {RuleTimeSpan::FromSeconds(3600, 7200)};
    source.SetWeekText("0111110");
    source.points = {{1, 1}, {2, 2}, {3, 1}};
    source.inRegion = true;
    source.enableSpeed = true;
    source.limit = 40;
    source.over = false;

    RegionRule copy = source;
    EXPECT_EQ(copy.id, "r1");
    EXPECT_EQ(copy.name, source.name);
    EXPECT_EQ(copy.alarmCount, 7);
    EXPECT_EQ(copy.spans, source.spans);
    EXPECT_EQ(copy.GetWeekText(), "0111110");
    EXPECT_TRUE(copy.inRegion && copy.enableSpeed && !copy.over);
    EXPECT_EQ(copy.limit, 40);

    copy.points.push_back({9, 9});
    copy.points[0].x = 5;
    copy.spans.clear();
    ASSERT_EQ(source.points.size(), 3u);
    EXPECT_EQ(source.points[0].x, 1);
    EXPECT_EQ(source.spans.size(), 1u);

    RegionRule assigned;
    assigned = source;
    EXPECT_EQ(assigned.points.size(), 3u);
    EXPECT_EQ(assigned.GetWeekText(), "0111110");
}

namespace {

// Times are written as local texts; the zone is fixed so that the weekday is known:
// 2026-12-26 is a Saturday, 2026-12-27 a Sunday.
struct ActiveCase {
    const char* what;
    std::vector<RuleTimeSpan> spans;
    const char* week;
    const char* time;
    bool active;
};

RuleTimeSpan Span(int h1, int m1, int s1, int h2, int m2, int s2) { return {h1, m1, s1, h2, m2, s2}; }

} // namespace

TEST(RuleModel, ActiveAtInclusiveSpanLimitsAndChosenWeekdays)
{
    ZoneGuard zone("CST-8");
    const std::vector<RuleTimeSpan> day = {Span(8, 0, 0, 18, 0, 0)};
    const std::vector<ActiveCase> cases = {
        {"a second before the start", day, "1111111", "2026-12-23 07:59:59", false},
        {"at the start", day, "1111111", "2026-12-23 08:00:00", true},
        {"at the end", day, "1111111", "2026-12-23 18:00:00", true},
        {"a second after the end", day, "1111111", "2026-12-23 18:00:01", false},
        {"across midnight, late", {Span(22, 0, 0, 6, 0, 0)}, "1111111", "2026-12-23 23:00:00", false},
        {"across midnight, early", {Span(22, 0, 0, 6, 0, 0)}, "1111111", "2026-12-23 03:00:00", false},
        {"no spans", {}, "1111111", "2026-12-23 12:00:00", false},
        {"second span matches", {Span(1, 0, 0, 2, 0, 0), Span(12, 0, 0, 13, 0, 0)}, "1111111", "2026-12-23 12:30:00", true},
        {"Saturday off", day, "1111110", "2026-12-26 12:00:00", false},
        {"Saturday off, Friday on", day, "1111110", "2026-12-25 12:00:00", true},
        {"Sunday is index 0", day, "0111111", "2026-12-27 12:00:00", false},
        {"Sunday off, Monday on", day, "0111111", "2026-12-28 12:00:00", true},
        {"another character counts as on", day, "2222222", "2026-12-27 12:00:00", true},
        {"the whole day", {Span(0, 0, 0, 23, 59, 59)}, "1111111", "2026-12-23 00:00:00", true},
    };
    for (const ActiveCase& c : cases) {
        SpeedRule rule;
        rule.spans = c.spans;
        rule.SetWeekText(c.week);
        EXPECT_EQ(rule.IsActiveAt(ParseTimeText(c.time)), c.active) << c.what;
        EXPECT_EQ(rule.IsActiveAt(LocalClockOfText(c.time)), c.active) << c.what;
    }
}

TEST(RuleModel, WeekFlagsKeepTheirCharactersThroughAnEdit)
{
    SpeedRule rule;
    rule.SetWeekText("2101110");
    EXPECT_TRUE(rule.IsDayOn(0));
    EXPECT_FALSE(rule.IsDayOn(2));

    // An edit that writes back what it shows: on stays on with its own character.
    for (int day = 0; day < 7; ++day)
        rule.SetDayOn(day, rule.IsDayOn(day));
    EXPECT_EQ(rule.GetWeekText(), "2101110");

    rule.SetDayOn(0, false);
    rule.SetDayOn(2, true);
    EXPECT_EQ(rule.GetWeekText(), "0111110");

    // A short stored text leaves the days it does not reach on.
    rule.SetWeekText("00");
    EXPECT_EQ(rule.GetWeekText(), "0011111");
}

TEST(LocalClock, ReadsTimeTextsAsParseTimeTextDoes)
{
    const char* const texts[] = {"2026-12-26 10:20:30", "2026-02-30 25:61:61", "2026-12-26", "", "garbage",
                                 "2026-12-26 10:20", "2026--12-26 10:20:30", " 2026-12-26 10:20:30 extra",
                                 "1970-01-01 08:00:00", "2026-12-26T10:20:30", "2024-02-29 00:00:00",
                                 "2026-13-01 00:00:00", "2026-00-15 12:00:00", "2026-07-01 -5:00:00",
                                 "1969-12-31 23:59:59", "1900-03-01 12:00:00", "2100-02-28 23:59:59"};
    // China's zone, and one with daylight saving in summer (both sides of it).
    for (const char* zoneName : {"CST-8", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
        ZoneGuard zone(zoneName);
        for (const char* text : texts)
            EXPECT_EQ(LocalClockOfText(text).time, ParseTimeText(text)) << zoneName << " \"" << text << '"';
        EXPECT_EQ(LocalClockOfText("2026-07-01 12:00:00").secondOfDay, 12 * 3600) << zoneName;
    }
    ZoneGuard zone("CST-8");
    const LocalClock clock = LocalClockOfText("2026-12-27 01:02:03");
    EXPECT_EQ(clock.weekday, 0);
    EXPECT_EQ(clock.secondOfDay, 3723);
    // A text that does not split into six numbers is judged at time 0: 08:00:00 here, a Thursday.
    const LocalClock epoch = LocalClockOfText("2026-12-27");
    EXPECT_EQ(epoch.time, 0);
    EXPECT_EQ(epoch.weekday, 4);
    EXPECT_EQ(epoch.secondOfDay, 8 * 3600);
}
