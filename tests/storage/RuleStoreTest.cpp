#include "StoreTestHelpers.h"
#include "TempFolder.h"

#include "util/TextHelpers.h"
#include "storage/rules/DbRelation.h"
#include "storage/rules/DbRule.h"

#include <gtest/gtest.h>

namespace {

RuleTimeSpan Span(int h1, int m1, int s1, int h2, int m2, int s2) { return {h1, m1, s1, h2, m2, s2}; }

template <typename Kind>
Kind Common(const char* id)
{
    Kind rule;
    rule.id = id;
    rule.name = Utf8ToAnsi("夜间规则");
    rule.alarmCount = 5;
    rule.spans = {Span(8, 5, 0, 18, 0, 0), Span(20, 0, 0, 23, 59, 59)};
    rule.SetWeekText("0111110");
    return rule;
}

void ExpectCommon(const Rule& loaded, const Rule& saved)
{
    EXPECT_EQ(loaded.id, saved.id);
    EXPECT_EQ(loaded.name, saved.name);
    EXPECT_EQ(loaded.type, saved.type);
    EXPECT_EQ(loaded.alarmCount, saved.alarmCount);
    EXPECT_EQ(loaded.spans, saved.spans);
    EXPECT_EQ(loaded.GetWeekText(), saved.GetWeekText());
}

void ExpectPoints(const std::vector<GeoPoint>& loaded, const std::vector<GeoPoint>& saved)
{
    ASSERT_EQ(loaded.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_DOUBLE_EQ(loaded[i].x, saved[i].x);
        EXPECT_DOUBLE_EQ(loaded[i].y, saved[i].y);
    }
}

class RuleStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(store.Open(folder.path));
        ASSERT_TRUE(store.CreateTables());
    }
    std::string File() const { return folder.File("Rule.db"); }

    TempFolder folder;
    DbRule store;
};

TEST_F(RuleStoreTest, TablesAsDeclared)
{
    EXPECT_EQ(TableColumns(File(), "line_rule"),
              (std::vector<std::string>{"rule_id TEXT pk1", "rule_name TEXT", "rule_type NUMBERIC", "alarm_count NUMBERIC",
                                        "week TEXT", "leave NUMBERIC", "distance NUMBERIC", "enable_speed NUMBERIC",
                                        "speed NUMBERIC", "over NUMBERIC"}));
    EXPECT_EQ(TableColumns(File(), "points"),
              (std::vector<std::string>{"rule_id TEXT", "pt_order NUMBERIC", "x NUMBERIC", "y NUMBERIC"}));
    EXPECT_EQ(TableColumns(File(), "time_span"),
              (std::vector<std::string>{"rule_id TEXT", "begin_time TEXT", "end_time TEXT"}));
    EXPECT_TRUE(store.CreateTables()); // again: nothing to do
}

// Every field of every kind comes back; points in their order, at full precision.
TEST_F(RuleStoreTest, EveryKindComesBackWhole)
{
    auto speed = Common<SpeedRule>("s1");
    speed.duration = 45;
    speed.limit = 82.5;
    speed.over = false;
    auto point = Common<PointRule>("p1");
    point.points = {{116.397428, 39.90923}};
    point.near = true;
    point.distance = 0.3;
    auto line = Common<LineRule>("l1");
    line.points = {{116.3, 39.9075}, {116.35, 39.9073}, {116.3974, 39.9075}};
    line.leave = false;
    line.distance = 0.25;
    line.enableSpeed = true;
    line.limit = 40;
    line.over = false;
    auto region = Common<RegionRule>("r1");
    region.points = {{120.152086, 30.297688}, {120.2, 30.3}, {120.2, 30.2}};
    region.inRegion = true;
    region.enableSpeed = true;
    region.limit = 30;
    ASSERT_TRUE(store.SaveSpeedRule(speed));
    ASSERT_TRUE(store.SavePointRule(point));
    ASSERT_TRUE(store.SaveLineRule(line));
    ASSERT_TRUE(store.SaveRegionRule(region));
    EXPECT_EQ(Rows(File(), "SELECT begin_time, end_time FROM time_span WHERE rule_id = 's1'"),
              (std::vector<std::string>{"08:05:00|18:00:00", "20:00:00|23:59:59"}));

    RuleLists loaded;
    ASSERT_TRUE(store.LoadSpeedRules(loaded.speed));
    ASSERT_TRUE(store.LoadPointRules(loaded.point));
    ASSERT_TRUE(store.LoadLineRules(loaded.line));
    ASSERT_TRUE(store.LoadRegionRules(loaded.region));
    ASSERT_EQ(loaded.speed.size(), 1u);
    ASSERT_EQ(loaded.point.size(), 1u);
    ASSERT_EQ(loaded.line.size(), 1u);
    ASSERT_EQ(loaded.region.size(), 1u);

    ExpectCommon(loaded.speed[0], speed);
    EXPECT_EQ(loaded.speed[0].duration, 45);
    EXPECT_EQ(loaded.speed[0].limit, 82.5);
    EXPECT_FALSE(loaded.speed[0].over);
    // Sunday and Saturday off: active Monday to Friday.
    EXPECT_FALSE(loaded.speed[0].IsDayOn(0));
    EXPECT_TRUE(loaded.speed[0].IsDayOn(1));
    EXPECT_FALSE(loaded.speed[0].IsDayOn(6));

    ExpectCommon(loaded.point[0], point);
    ExpectPoints(loaded.point[0].points, point.points);
    EXPECT_TRUE(loaded.point[0].near);
    EXPECT_DOUBLE_EQ(loaded.point[0].distance, 0.3);

    ExpectCommon(loaded.line[0], line);
    ExpectPoints(loaded.line[0].points, line.points);
    EXPECT_FALSE(loaded.line[0].leave);
    EXPECT_TRUE(loaded.line[0].enableSpeed);
    EXPECT_EQ(loaded.line[0].limit, 40);
    EXPECT_FALSE(loaded.line[0].over);

    ExpectCommon(loaded.region[0], region);
    ExpectPoints(loaded.region[0].points, region.points);
    EXPECT_TRUE(loaded.region[0].inRegion);
    EXPECT_TRUE(loaded.region[0].enableSpeed);
}

TEST_F(RuleStoreTest, SavingAgainReplacesPointsAndSpans)
{
    auto region = Common<RegionRule>("r1");
    region.points = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    ASSERT_TRUE(store.SaveRegionRule(region));
    region.points = {{5, 5}, {6, 6}, {7, 7}};
    region.spans = {Span(1, 0, 0, 2, 0, 0)};
    ASSERT_TRUE(store.SaveRegionRule(region));
    std::vector<RegionRule> loaded;
    ASSERT_TRUE(store.LoadRegionRules(loaded));
    ASSERT_EQ(loaded.size(), 1u);
    ExpectPoints(loaded[0].points, region.points);
    EXPECT_EQ(loaded[0].spans, region.spans);
}

TEST_F(RuleStoreTest, ARuleTakesTheTypeOfItsTable)
{
    CDataBase raw;
    ASSERT_TRUE(raw.Open(File()));
    ASSERT_TRUE(raw.Execute("INSERT INTO speed_rule VALUES('x', 'n', 3, 1, '1111111', 30, 70, 1)"));
    std::vector<SpeedRule> loaded;
    ASSERT_TRUE(store.LoadSpeedRules(loaded));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].type, kSpeedRuleType);
    EXPECT_TRUE(loaded[0].spans.empty());
}

TEST_F(RuleStoreTest, DeletesOneRuleOrAll)
{
    auto point = Common<PointRule>("p1");
    point.points = {{1, 1}};
    auto other = Common<PointRule>("p2");
    other.points = {{2, 2}};
    ASSERT_TRUE(store.SavePointRule(point));
    ASSERT_TRUE(store.SavePointRule(other));
    ASSERT_TRUE(store.DeletePointRule("p1"));
    EXPECT_TRUE(store.DeletePointRule("p1")); // nothing left to delete is no failure
    EXPECT_EQ(Rows(File(), "SELECT rule_id FROM points"), std::vector<std::string>{"p2"});
    EXPECT_EQ(Rows(File(), "SELECT DISTINCT rule_id FROM time_span"), std::vector<std::string>{"p2"});

    ASSERT_TRUE(store.SaveSpeedRule(Common<SpeedRule>("s1")));
    ASSERT_TRUE(store.DeleteAll());
    for (const char* table : {"speed_rule", "point_rule", "points", "time_span"})
        EXPECT_TRUE(Rows(File(), std::string("SELECT * FROM ") + table).empty()) << table;
}

// Replacing every rule is all or nothing: a statement that fails half way (here a trigger refuses
// the points of one rule) leaves the rules that were there before.
TEST_F(RuleStoreTest, ReplaceAllIsAllOrNothing)
{
    ASSERT_TRUE(store.SaveSpeedRule(Common<SpeedRule>("old")));
    RuleLists fresh;
    fresh.speed = {Common<SpeedRule>("s-new")};
    fresh.line = {Common<LineRule>("l-new")};
    fresh.line[0].points = {{1, 1}, {2, 2}};
    ASSERT_TRUE(store.ReplaceAll(fresh));
    EXPECT_EQ(Rows(File(), "SELECT rule_id FROM speed_rule"), std::vector<std::string>{"s-new"});
    EXPECT_EQ(Rows(File(), "SELECT rule_id FROM line_rule"), std::vector<std::string>{"l-new"});

    CDataBase raw;
    ASSERT_TRUE(raw.Open(File()));
    ASSERT_TRUE(raw.Execute("CREATE TRIGGER refuse BEFORE INSERT ON points WHEN NEW.rule_id = 'bad' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    RuleLists failing;
    failing.speed = {Common<SpeedRule>("s-other")};
    failing.region = {Common<RegionRule>("bad")};
    failing.region[0].points = {{1, 1}};
    EXPECT_FALSE(store.ReplaceAll(failing));
    EXPECT_EQ(Rows(File(), "SELECT rule_id FROM speed_rule"), std::vector<std::string>{"s-new"});
    EXPECT_EQ(Rows(File(), "SELECT rule_id FROM line_rule"), std::vector<std::string>{"l-new"});
    EXPECT_EQ(Rows(File(), "SELECT COUNT(*) FROM points"), std::vector<std::string>{"2"});
    EXPECT_TRUE(Rows(File(), "SELECT * FROM region_rule").empty());
    // The connection is usable afterwards.
    EXPECT_TRUE(store.SaveSpeedRule(Common<SpeedRule>("after")));
}

TEST(TimeOfDay, ReadsTheFirstThreeParts)
{
    struct Case {
        const char* text;
        int hour, minute, second;
    } cases[] = {{"08:05:00", 8, 5, 0}, {"23:59:59:7", 23, 59, 59}, {"8:5", 0, 0, 0}, {"", 0, 0, 0}, {"x:10:2y", 0, 10, 2}};
    for (const auto& c : cases) {
        std::int32_t h = -1, m = -1, s = -1;
        ParseTimeOfDay(c.text, h, m, s);
        EXPECT_EQ(h, c.hour) << c.text;
        EXPECT_EQ(m, c.minute) << c.text;
        EXPECT_EQ(s, c.second) << c.text;
    }
    EXPECT_EQ(FormatTimeOfDay(8, 5, 0), "08:05:00");
}

TEST(RelationStoreTest, KeepsEachBindingOnce)
{
    TempFolder folder;
    DbRelation store;
    ASSERT_TRUE(store.Open(folder.path));
    ASSERT_TRUE(store.CreateTable());
    std::vector<RuleRelation> relations{{"x", "y"}};
    ASSERT_TRUE(store.SelectByTarget("t1", relations));
    EXPECT_TRUE(relations.empty());

    ASSERT_TRUE(store.Save("t1", "r1"));
    ASSERT_TRUE(store.Save("t1", "r1"));
    ASSERT_TRUE(store.Save("t1", "r2"));
    ASSERT_TRUE(store.Save("t2", "r1"));
    ASSERT_TRUE(store.SelectByTarget("t1", relations));
    EXPECT_EQ(relations, (std::vector<RuleRelation>{{"t1", "r1"}, {"t1", "r2"}}));

    ASSERT_TRUE(store.DeleteByRule("r1"));
    ASSERT_TRUE(store.SelectByTarget("t1", relations));
    EXPECT_EQ(relations, (std::vector<RuleRelation>{{"t1", "r2"}}));
    ASSERT_TRUE(store.SelectByTarget("t2", relations));
    EXPECT_TRUE(relations.empty());

    ASSERT_TRUE(store.Save("t2", "r3"));
    ASSERT_TRUE(store.Delete("t1", "r2"));
    ASSERT_TRUE(store.DeleteByTarget("t2"));
    EXPECT_TRUE(Rows(folder.File("Relation.db"), "SELECT * FROM rule").empty());

    ASSERT_TRUE(store.ReplaceAll({{"a", "1"}, {"a", "2"}, {"a", "1"}}));
    ASSERT_TRUE(store.ReplaceAll({{"b", "1"}}));
    EXPECT_EQ(Rows(folder.File("Relation.db"), "SELECT target_id, rule_id FROM rule"),
              std::vector<std::string>{"1|b"});
}

} // namespace
