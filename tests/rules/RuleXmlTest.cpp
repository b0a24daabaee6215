#include "rules/BindingText.h"
#include "rules/RuleReaders.h"
#include "rules/RuleXml.h"
#include "rules/XmlText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <typename Kind>
Kind Named(const char* id, const char* name, RuleTimeSpan span)
{
    Kind rule;
    rule.id = id;
    rule.name = name;
    rule.spans = {span};
    return rule;
}

const RuleTimeSpan kOffice{8, 0, 0, 18, 30, 0};

} // namespace

TEST(RuleXml, WritesTheElementOfEachKind)
{
    SpeedRule speed = Named<SpeedRule>("R", "N", kOffice);
    EXPECT_EQ(WriteRuleXml(speed),
              "<RULE ruleid='R' rulename='N' ruletype='1' starttime='28800' endtime='66600' alarmcount='3' "
              "describe='' alertsimno='' availcell='' alarmtype='1'>70</RULE>");
    speed.over = false;
    speed.limit = 80.25;
    speed.spans.push_back({20, 0, 0, 21, 0, 0}); // only the first span travels
    EXPECT_EQ(WriteRuleXml(speed),
              "<RULE ruleid='R' rulename='N' ruletype='1' starttime='28800' endtime='66600' alarmcount='3' "
              "describe='' alertsimno='' availcell='' alarmtype='0'>80.25</RULE>");

    PointRule point = Named<PointRule>("P", "pt", kOffice);
    point.near = true;
    point.points = {{120.1234567, 30}, {121, 31}}; // only the first point; cut, not rounded
    EXPECT_EQ(WriteRuleXml(point),
              "<RULE ruleid='P' rulename='pt' ruletype='4' starttime='28800' endtime='66600' alarmcount='3' "
              "describe='' alertsimno='' availcell='' alarmtype='1'>500;120123456,30000000</RULE>");

    LineRule line = Named<LineRule>("L", "ln", kOffice);
    line.distance = 0.3;
    line.alarmCount = 0;
    line.points = {{120, 30}, {-121.5, -31.0000009}};
    EXPECT_EQ(WriteRuleXml(line),
              "<RULE ruleid='L' rulename='ln' ruletype='3' starttime='28800' endtime='66600' alarmcount='0' "
              "describe='' alertsimno='' availcell='' alarmtype='1'>300;120000000,30000000;-121500000,-31000000;</RULE>");

    RegionRule region = Named<RegionRule>("G", "rg", kOffice);
    region.points = {{120, 30}, {121, 30}, {121, 31}};
    EXPECT_EQ(WriteRuleXml(region),
              "<RULE ruleid='G' rulename='rg' ruletype='2' starttime='28800' endtime='66600' alarmcount='3' "
              "describe='' alertsimno='' availcell='' alarmtype='0'>120000000,30000000;121000000,30000000;"
              "121000000,31000000;</RULE>");
}

TEST(RuleXml, EscapesEveryValueItWrites)
{
    SpeedRule speed = Named<SpeedRule>("a'b", "x<y & \"z\">", kOffice);
    const std::string start = "<RULE ruleid='a&apos;b' rulename='x&lt;y &amp; &quot;z&quot;&gt;' ruletype='1' ";
    EXPECT_EQ(WriteRuleXml(speed).substr(0, start.size()), start);
    EXPECT_EQ(WriteRuleDeleteXml("r1"), "<RULE ruleid='r1'/>");
    EXPECT_EQ(WriteRuleDeleteXml("r'/><X"), "<RULE ruleid='r&apos;/&gt;&lt;X'/>");
    EXPECT_EQ(WriteBindRuleXml("t1", "r1"), "<TR targetid='t1' ruleid='r1'/>");
    EXPECT_EQ(WriteBindRuleXml("t'1", "r&1"), "<TR targetid='t&apos;1' ruleid='r&amp;1'/>");
    EXPECT_EQ(WriteUnbindAllRulesXml("t1"), "<TR targetid='t1'/>");
    EXPECT_EQ(WriteUnbindAllRulesXml("<t>"), "<TR targetid='&lt;t&gt;'/>");
}

TEST(RuleXml, ReadsTheSharedAttributesWithTheirQuirks)
{
    SpeedRule rule;
    ASSERT_TRUE(ParseSpeedRuleXml("<RULE ruleid='r1' rulename='A&amp;B' ruletype='1' starttime='28800' "
                                  "endtime='64800' endtime='72000' alarmcount='5' describe='d' alertsimno='1' "
                                  "other='x' alarmtype='0'>65.5</RULE>",
                                  rule));
    EXPECT_EQ(rule.id, "r1");
    EXPECT_EQ(rule.name, "A&B");
    EXPECT_EQ(rule.type, 1u);
    EXPECT_EQ(rule.alarmCount, 5);
    EXPECT_FALSE(rule.over);
    EXPECT_EQ(rule.limit, 65.5);
    // Two ends after one start: two spans from the same start.
    EXPECT_EQ(rule.spans, (std::vector<RuleTimeSpan>{{8, 0, 0, 18, 0, 0}, {8, 0, 0, 20, 0, 0}}));
    // What the text does not carry keeps the kind's defaults.
    EXPECT_EQ(rule.GetWeekText(), "1111111");
    EXPECT_EQ(rule.duration, 30);

    // The id is read only from the first attribute; a rulename there is not read either.
    SpeedRule nameFirst;
    ASSERT_TRUE(ParseSpeedRuleXml("<RULE rulename='N' ruleid='r2' alarmtype='5' endtime='3661'>70</RULE>", nameFirst));
    EXPECT_EQ(nameFirst.id, "");
    EXPECT_EQ(nameFirst.name, "");
    EXPECT_TRUE(nameFirst.over); // any number but 0 is on
    EXPECT_EQ(nameFirst.spans, (std::vector<RuleTimeSpan>{{0, 0, 0, 1, 1, 1}})); // start 00:00:00 until one comes

    // A type that names no kind is left; the line is still read.
    SpeedRule oddType;
    ASSERT_TRUE(ParseSpeedRuleXml("<RULE ruleid='r3' ruletype='7'>70</RULE>", oddType));
    EXPECT_EQ(oddType.type, 1u);
}

TEST(RuleXml, ReadsTheContentOfEachKind)
{
    PointRule point;
    ASSERT_TRUE(ParsePointRuleXml("<RULE ruleid='p' alarmtype='1'>500;120000000,30500000</RULE>", point));
    EXPECT_EQ(point.distance, 0.5); // 500 m, held in kilometres
    ASSERT_EQ(point.points.size(), 1u);
    EXPECT_DOUBLE_EQ(point.points[0].x, 120.0);
    EXPECT_DOUBLE_EQ(point.points[0].y, 30.5);
    EXPECT_TRUE(point.near);

    PointRule fraction; // a distance that is not a whole number of metres reads its whole part
    ASSERT_TRUE(ParsePointRuleXml("<RULE ruleid='p'>0.5;120000000,30000000</RULE>", fraction));
    EXPECT_EQ(fraction.distance, 0.0);

    LineRule line;
    ASSERT_TRUE(ParseLineRuleXml("<RULE ruleid='l' alarmtype='0'>250;120000000,30000000;121000000,31000000;</RULE>", line));
    EXPECT_EQ(line.distance, 0.25);
    EXPECT_EQ(line.points.size(), 2u);
    EXPECT_FALSE(line.leave);
    EXPECT_FALSE(line.enableSpeed);

    RegionRule region;
    region.points = {{9, 9}}; // emptied before the pieces are read
    ASSERT_TRUE(ParseRegionRuleXml("<RULE ruleid='g' alarmtype='1'>1000000,2000000;3000000,4000000;5000000,6000000;</RULE>", region));
    ASSERT_EQ(region.points.size(), 3u);
    EXPECT_DOUBLE_EQ(region.points[2].x, 5.0);
    EXPECT_DOUBLE_EQ(region.points[2].y, 6.0);
    EXPECT_TRUE(region.inRegion);

    // The list ends at the first empty piece; a piece without a comma is skipped.
    RegionRule gaps;
    ASSERT_TRUE(ParseRegionRuleXml("<RULE ruleid='g'>1000000,2000000;nocomma;3000000,4000000;;5000000,6000000;</RULE>", gaps));
    EXPECT_EQ(gaps.points.size(), 2u);
}

TEST(RuleXml, RefusesLinesThatAreNoRuleOfTheKind)
{
    const char* const refused[] = {
        "",
        " <RULE ruleid='r'>70</RULE>",          // the first word must be <RULE
        "<RULES ruleid='r'>70</RULES>",
        "<LUM><RULE ruleid='r'>70</RULE></LUM>",
        "<RULE ruleid='r'>70",                  // not XML
        "<RULE ruleid='r'></RULE>",             // no content
        "<RULE ruleid='r'/>",
        "<RULE ruleid='r' ruletype='2'>70</RULE>", // another kind
    };
    for (const char* line : refused) {
        SpeedRule rule;
        rule.id = "untouched";
        EXPECT_FALSE(ParseSpeedRuleXml(line, rule)) << line;
        EXPECT_EQ(rule.id, "untouched") << line;
        EXPECT_TRUE(rule.spans.empty()) << line;
    }
    PointRule point;
    EXPECT_FALSE(ParsePointRuleXml("<RULE ruleid='r' ruletype='3'>500;1,2;</RULE>", point));
    EXPECT_TRUE(ParsePointRuleXml("<RULE ruleid='r' ruletype='4'>500;1,2;</RULE>", point));
}

TEST(RuleXml, ARuleSurvivesTheTripThroughTheServerText)
{
    // 134.217607 is a whole number of millionths whose product with 1e6 lies just below it.
    ASSERT_LT(134.217607 * 1e6, 134217607.0);

    PointRule point = Named<PointRule>("p-1", "\xB5\xE3 & <1>", {7, 15, 30, 19, 45, 59});
    point.alarmCount = 9;
    point.near = true;
    point.distance = 0.75;
    point.points = {{134.217607, 45.000001}};
    PointRule pointBack;
    ASSERT_TRUE(ParsePointRuleXml(WriteRuleXml(point), pointBack));
    EXPECT_EQ(pointBack.id, point.id);
    EXPECT_EQ(pointBack.name, point.name);
    EXPECT_EQ(pointBack.alarmCount, 9);
    EXPECT_EQ(pointBack.spans, point.spans);
    EXPECT_EQ(pointBack.near, true);
    EXPECT_EQ(pointBack.distance, 0.75);
    ASSERT_EQ(pointBack.points.size(), 1u);
    EXPECT_EQ(pointBack.points[0].x, 134.217607);
    EXPECT_EQ(pointBack.points[0].y, 45.000001);
    EXPECT_EQ(WriteRuleXml(pointBack), WriteRuleXml(point));

    LineRule line = Named<LineRule>("l-1", "line", {0, 0, 0, 23, 59, 59});
    line.leave = false;
    line.distance = 1.5;
    line.points = {{134.217607, 30.1}, {-0.000489, -45.5}, {120.654321, 31.123456}};
    LineRule lineBack;
    ASSERT_TRUE(ParseLineRuleXml(WriteRuleXml(line), lineBack));
    EXPECT_EQ(lineBack.leave, false);
    EXPECT_EQ(lineBack.distance, 1.5);
    ASSERT_EQ(lineBack.points.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lineBack.points[i].x, line.points[i].x) << i;
        EXPECT_EQ(lineBack.points[i].y, line.points[i].y) << i;
    }
    // Read back and sent again: the same text, no drift.
    EXPECT_EQ(WriteRuleXml(lineBack), WriteRuleXml(line));

    RegionRule region = Named<RegionRule>("g-1", "region", {1, 2, 3, 4, 5, 6});
    region.inRegion = true;
    region.alarmCount = -1;
    region.points = {{120, 30}, {121, 30}, {121, 31}, {120, 31}};
    RegionRule regionBack;
    ASSERT_TRUE(ParseRegionRuleXml(WriteRuleXml(region), regionBack));
    EXPECT_EQ(regionBack.inRegion, true);
    EXPECT_EQ(regionBack.alarmCount, -1);
    EXPECT_EQ(regionBack.spans, region.spans);
    EXPECT_EQ(regionBack.points.size(), 4u);
    EXPECT_EQ(WriteRuleXml(regionBack), WriteRuleXml(region));

    SpeedRule speed = Named<SpeedRule>("s-1", "speed", {6, 0, 0, 22, 0, 0});
    speed.over = false;
    speed.limit = 12.5;
    SpeedRule speedBack;
    ASSERT_TRUE(ParseSpeedRuleXml(WriteRuleXml(speed), speedBack));
    EXPECT_EQ(speedBack.over, false);
    EXPECT_EQ(speedBack.limit, 12.5);
    EXPECT_EQ(speedBack.spans, speed.spans);
}

TEST(RuleXml, NumbersAreWrittenAsTheServerExpects)
{
    EXPECT_EQ(FormatStreamDouble(70.0), "70");
    EXPECT_EQ(FormatStreamDouble(0.5), "0.5");
    EXPECT_EQ(FormatStreamDouble(123.4567), "123.457");
    EXPECT_EQ(FormatStreamDouble(1234567), "1.23457e+06");
    EXPECT_EQ(MicroDegrees(120.1234567), 120123456);
    EXPECT_EQ(MicroDegrees(-120.1234567), -120123456);
    EXPECT_EQ(MicroDegrees(134.217607), 134217607);
    EXPECT_EQ(MicroDegrees(0.0000009), 0);
}

TEST(RuleReaders, KeepTheRuleLinesOfAReplyInOrder)
{
    const std::string reply =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<LUM>\r\n<MSGBODY>\r\n"
        "<RULE ruleid='b' ruletype='1' starttime='0' endtime='86399' alarmtype='1'>80</RULE>\r\n\r\n"
        "<RULE ruleid='a' ruletype='2'>10</RULE>\r\n" // another kind: dropped
        "<RULE ruleid='a' ruletype='1'>60</RULE>\n"
        "<RULE ruleid='b'>90</RULE>\r\n"
        "</MSGBODY>\r\n</LUM>";
    std::vector<SpeedRule> rules(3);
    ReadSpeedRules(reply, rules);
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].id, "b");
    EXPECT_EQ(rules[0].limit, 80);
    EXPECT_EQ(rules[1].id, "a");
    EXPECT_EQ(rules[2].limit, 90);
    EXPECT_TRUE(rules[2].spans.empty()); // every rule starts from the kind's defaults

    // Everything on one line: the piece starts with the envelope and is no rule.
    ReadSpeedRules("<LUM><RULE ruleid='a'>60</RULE></LUM>", rules);
    EXPECT_TRUE(rules.empty());

    std::vector<LineRule> lines(2);
    ReadLineRules("", lines);
    EXPECT_TRUE(lines.empty());
    ReadLineRules("<RULE ruleid='l'>500;1000000,2000000;</RULE>", lines);
    EXPECT_EQ(lines.size(), 1u);
    std::vector<PointRule> points;
    ReadPointRules("x\r\n<RULE ruleid='p'>500;1000000,2000000</RULE>\r\n", points);
    EXPECT_EQ(points.size(), 1u);
    std::vector<RegionRule> regions;
    ReadRegionRules("<RULE ruleid='g'>1,2;3,4;5,6;</RULE>\r\n<RULE ruleid='h'>1,2;</RULE>", regions);
    EXPECT_EQ(regions.size(), 2u);
}

TEST(BindingText, ReadsTheRulesOfEachTargetRecord)
{
    EXPECT_EQ(ReadBindingText("t1,r1,r2,;t2,;"),
              (std::vector<RuleBinding>{{"t1", "r1"}, {"t1", "r2"}}));
    EXPECT_EQ(ReadBindingText("t1,r1,;t3,r3,;t4,r4,"), // the last piece is no record
              (std::vector<RuleBinding>{{"t1", "r1"}, {"t3", "r3"}}));
    EXPECT_TRUE(ReadBindingText("").empty());
    EXPECT_TRUE(ReadBindingText(";;").empty());
}
