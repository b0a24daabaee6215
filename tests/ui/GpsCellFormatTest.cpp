#include "codes/CodeText.h"
#include "rules/RuleRegistry.h"
#include "rules/SpeedRule.h"
#include "ui/model/GpsCellFormat.h"
#include "ui/model/GpsColumn.h"
#include "../support/NarrowText.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

void PutCode(CodeTextMap& table, int code, const char* utf8)
{
    table.Add(code, CodeText{code, G(utf8)}, true);
}

class GpsCellFormatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PutCode(status, 5, "点火");
        PutCode(status, 9, "设防");
        PutCode(alarm, 1, "紧急报警");
        PutCode(retType, 2, "定时回传");
        PutCode(retChannel, 1, "GPRS");
        auto rule = std::make_shared<SpeedRule>();
        rule->id = "rule-1";
        rule->name = G("超速七十");
        rules.SetRule(rule);
        sources.status = &status;
        sources.alarm = &alarm;
        sources.retType = &retType;
        sources.retChannel = &retChannel;
        sources.rules = &rules;
        sources.placeName = [this](const Gpsinfo& position) {
            lookups.push_back({position.longitude, position.latitude});
            return G("西湖区");
        };
    }

    CodeTextMap status, alarm, retType, retChannel;
    RuleRegistry rules;
    GpsCellSources sources;
    std::vector<std::pair<double, double>> lookups;
};

struct CellCase {
    const char* what;
    std::function<void(Gpsinfo&)> set;
    int column;
    const char* expected; // UTF-8
};

TEST_F(GpsCellFormatTest, CellTextsByColumn)
{
    const std::vector<CellCase> cases = {
        {"satellites", [](Gpsinfo& p) { p.satellites = 7; }, kColSatellites, "7"},
        {"longitude six places", [](Gpsinfo& p) { p.longitude = 120.1520864; }, kColLongitude, "120.152086"},
        {"latitude rounds", [](Gpsinfo& p) { p.latitude = 30.2976887; }, kColLatitude, "30.297689"},
        {"negative latitude", [](Gpsinfo& p) { p.latitude = -33.5; }, kColLatitude, "-33.500000"},
        {"speed two places", [](Gpsinfo& p) { p.speed = 9.5; }, kColSpeed, "9.50"},
        {"mileage", [](Gpsinfo& p) { p.mileage = 1234.567; }, kColMileage, "1234.57"},
        {"fuel in tenths", [](Gpsinfo& p) { p.fuel = 123; }, kColFuel, "12.30"},
        {"gps time as held", [](Gpsinfo& p) { p.gpsTime = "2026-12-26 08:00:01"; }, kColGpsTime, "2026-12-26 08:00:01"},
        {"receive time", [](Gpsinfo& p) { p.receiveTime = "2026-12-26 08:00:05"; }, kColRecvTime, "2026-12-26 08:00:05"},
        {"known return type", [](Gpsinfo& p) { p.returnType = 2; }, kColRetType, "定时回传"},
        {"unknown return type", [](Gpsinfo& p) { p.returnType = 44; }, kColRetType, "44"},
        {"known channel", [](Gpsinfo& p) { p.returnChannel = 1; }, kColRetChannel, "GPRS"},
        {"unknown channel", [](Gpsinfo& p) { p.returnChannel = -3; }, kColRetChannel, "-3"},
        {"status texts with separators, zero and unknown skipped",
         [](Gpsinfo& p) { p.statusBytes = {0, 5, 7, 9}; }, kColStatus, "点火|设防|"},
        {"no status code known", [](Gpsinfo& p) { p.statusBytes = {3}; }, kColStatus, ""},
        {"no alarm", [](Gpsinfo&) {}, kColAlarm, ""},
        {"known alarm code", [](Gpsinfo& p) { p.alarmCode = 1; }, kColAlarm, "紧急报警"},
        {"unknown alarm code as number", [](Gpsinfo& p) { p.alarmCode = 3; }, kColAlarm, "3"},
        {"negative alarm code shows nothing", [](Gpsinfo& p) { p.alarmCode = -2; }, kColAlarm, ""},
        {"broken rule by name", [](Gpsinfo& p) { p.brokenRule = "rule-1"; }, kColAlarm, "违反规则:超速七十"},
        {"rule replaces the alarm text",
         [](Gpsinfo& p) {
             p.alarmCode = 1;
             p.brokenRule = "rule-1";
         },
         kColAlarm, "违反规则:超速七十"},
        {"unknown rule by its id", [](Gpsinfo& p) { p.brokenRule = "gone"; }, kColAlarm, "违反规则:gone"},
        {"driver column is no position column", [](Gpsinfo& p) { p.speed = 3; }, kColDriver, ""},
        {"parking column stays empty", [](Gpsinfo& p) { p.speed = 3; }, kColParking, ""},
    };
    for (const CellCase& c : cases) {
        Gpsinfo position;
        c.set(position);
        EXPECT_EQ(FormatPositionCell(c.column, position, sources), G(c.expected)) << c.what;
    }
}

TEST_F(GpsCellFormatTest, DirectionSectors)
{
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "正北"},   {22, "正北"},  {23, "东北"},  {67, "东北"},  {68, "正东"},  {112, "正东"},
        {113, "东南"}, {157, "东南"}, {158, "正南"}, {202, "正南"}, {203, "西南"}, {247, "西南"},
        {248, "正西"}, {292, "正西"}, {293, "西北"}, {337, "西北"}, {338, "正北"}, {359, "正北"},
        {360, ""},     {-1, ""},      {720, ""},
    };
    for (const auto& [heading, expected] : cases) {
        Gpsinfo position;
        position.direction = heading;
        EXPECT_EQ(FormatDirection(position), G(expected)) << heading;
    }
}

TEST_F(GpsCellFormatTest, WithoutSourcesCodesShowAsNumbersAndNoLookupIsMade)
{
    Gpsinfo position;
    position.alarmCode = 1;
    position.returnType = 2;
    position.statusBytes = {5};
    position.brokenRule = "rule-1";
    const GpsCellSources none;
    EXPECT_EQ(FormatRetType(position, none), "2");
    EXPECT_EQ(FormatStatus(position, none), "");
    EXPECT_EQ(FormatAlarm(position, none), G("违反规则:rule-1"));
    EXPECT_EQ(FormatLocation(position, none), "");
}

TEST_F(GpsCellFormatTest, LocationAsksOnlyForAlarmedPositionsWithoutAName)
{
    Gpsinfo plain;
    plain.longitude = 120.1;
    plain.latitude = 30.2;
    EXPECT_EQ(FormatLocation(plain, sources), "");
    EXPECT_TRUE(lookups.empty());

    Gpsinfo named = plain;
    named.alarmCode = 1;
    named.placeName = G("拱墅区");
    EXPECT_EQ(FormatLocation(named, sources), G("拱墅区"));
    EXPECT_TRUE(lookups.empty());

    Gpsinfo alarmed = plain;
    alarmed.alarmCode = 1;
    EXPECT_EQ(FormatLocation(alarmed, sources), G("西湖区"));
    // Every rebuild asks the source (which keeps what it knows).
    EXPECT_EQ(FormatLocation(alarmed, sources), G("西湖区"));
    Gpsinfo ruleOnly = plain;
    ruleOnly.brokenRule = "rule-1";
    EXPECT_EQ(FormatLocation(ruleOnly, sources), G("西湖区"));
    ASSERT_EQ(lookups.size(), 3u);
    EXPECT_DOUBLE_EQ(lookups[0].first, 120.1);
    EXPECT_DOUBLE_EQ(lookups[0].second, 30.2);

    // A lookup that found nothing before does not stop the alarmed row from asking again; the
    // row shows "not found" only while the source knows no better.
    Gpsinfo notFound = alarmed;
    notFound.placeName = G("未找到匹配");
    EXPECT_EQ(FormatLocation(notFound, sources), G("西湖区"));
    Gpsinfo plainNotFound = plain;
    plainNotFound.placeName = G("未找到匹配");
    EXPECT_EQ(FormatLocation(plainNotFound, sources), G("未找到匹配"));
    EXPECT_EQ(lookups.size(), 4u);
}

TEST(GpsColumnTest, BuiltInTable)
{
    std::vector<GpsColumn> columns{GpsColumn{}};
    DefaultGpsColumns(columns);
    ASSERT_EQ(columns.size(), 23u); // appended after what was there
    columns.erase(columns.begin());
    std::vector<int> shown;
    for (int i = 0; i < kGpsColumnCount; ++i) {
        EXPECT_EQ(columns[i].id, i);
        if (columns[i].visible)
            shown.push_back(i);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 4, 7, 8, 9, 11, 12, 13, 16, 17, 18, 19}));
    const std::vector<int> widths = {120, 120, 100, 100, 120, 100, 100, 100, 100, 100, 200,
                                     100, 100, 200, 100, 100, 150, 150, 100, 100, 100, 150};
    for (int i = 0; i < kGpsColumnCount; ++i)
        EXPECT_EQ(columns[i].width, widths[i]) << i;
    EXPECT_EQ(columns[0].caption, G("目标名称"));
    EXPECT_EQ(columns[17].caption, G("接收时间"));
    EXPECT_EQ(columns[21].caption, G("停车信息"));
}

} // namespace
