#include "records/LineParsers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(TargetLine, ReadsEveryAttributeAndTheChannelsInArrivalOrder)
{
    TargetInfo t;
    ASSERT_TRUE(ParseTargetLine("<T id='a1' name='Truck' uname='T-1' simno='13800000001' devno='D1' gid='0001000100010001' "
                                "urmk='r&amp;d' speed='80' icon='car.png' trole='2' index='7' kind='K' vdev='100000001' "
                                "c3='1' c1='1' c2='0' c4=''/>",
                                t));
    EXPECT_EQ(t.id, "a1");
    EXPECT_EQ(t.name, "Truck");
    EXPECT_EQ(t.customName, "T-1");
    EXPECT_EQ(t.simNo, "13800000001");
    EXPECT_EQ(t.devNo, "D1");
    EXPECT_EQ(t.groupId, "0001000100010001");
    EXPECT_EQ(t.remark, "r&d"); // entity references are decoded
    EXPECT_EQ(t.speed, 80);
    EXPECT_EQ(t.icon, "car.png");
    EXPECT_EQ(t.role, "2");
    EXPECT_EQ(t.index, "7");
    EXPECT_EQ(t.kind, "K");
    EXPECT_EQ(t.videoDevice, "100000001");
    EXPECT_EQ(t.camera1, "1");
    EXPECT_EQ(t.camera2, "0");
    EXPECT_EQ(t.camera3, "1");
    EXPECT_EQ(t.camera4, "");
    EXPECT_EQ(t.channels, (Bytes{3, 1}));
    EXPECT_EQ(t.commandParam, "0");
}

TEST(TargetLine, FirstAttributeIsOnlyEverTheIdAndNamesAreCaseSensitive)
{
    TargetInfo a;
    ASSERT_TRUE(ParseTargetLine("<T name='Truck' id='a1'/>", a));
    EXPECT_EQ(a.id, "");
    EXPECT_EQ(a.name, "");

    TargetInfo b;
    ASSERT_TRUE(ParseTargetLine("<T id='a1' Name='Truck' unknown='x'/>", b));
    EXPECT_EQ(b.id, "a1");
    EXPECT_EQ(b.name, "");
}

TEST(TargetLine, RejectsLinesThatAreNoTargetElement)
{
    for (const char* line : {"<TT id='a1'/>", " <T id='a1'/>", "<T/>", "<T />", "<G id='1'/>", "", "garbage",
                             "<T id='a1' name='cut off by the end of the rep"}) {
        TargetInfo t;
        EXPECT_FALSE(ParseTargetLine(line, t)) << line;
    }
}

TEST(TargetLine, ReadsSpeedAsAtoi)
{
    const std::pair<const char*, int> cases[] = {{"abc", 0}, {"120km", 120}, {" -5", -5}, {"99999999999", 2147483647}, {"", 0}};
    for (const auto& [text, expected] : cases) {
        TargetInfo t;
        ASSERT_TRUE(ParseTargetLine(std::string("<T id='a' speed='") + text + "'/>", t));
        EXPECT_EQ(t.speed, expected) << text;
    }
}

TEST(TargetLine, RepeatedAttributeKeepsWhatCameBeforeIt)
{
    TargetInfo t;
    ASSERT_TRUE(ParseTargetLine("<T id='a' name='first' name='second' simno='1'/>", t));
    EXPECT_EQ(t.name, "first");
    EXPECT_EQ(t.simNo, "");
}

TEST(GroupAndDevTypeLines, ReadTheirAttributes)
{
    GroupInfo g;
    ASSERT_TRUE(ParseGroupLine("<G id='0001000100' name='North' extra='x'/>", g));
    EXPECT_EQ(g.id, "0001000100");
    EXPECT_EQ(g.name, "North");
    GroupInfo notGroup;
    EXPECT_FALSE(ParseGroupLine("<GROUP id='1'/>", notGroup));

    DevType d;
    ASSERT_TRUE(ParseDevTypeLine("<DEVTYPE id='7' name='GT06' factory='Acme' proto='x'/>", d));
    EXPECT_EQ(d.id, "7");
    EXPECT_EQ(d.name, "GT06");
    EXPECT_EQ(d.factory, "Acme");
}

TEST(ParentGroupId, DropsTheLastTwoCharactersAboveTwelve)
{
    EXPECT_EQ(ParentGroupId("0001000100010001"), "00010001000100");
    EXPECT_EQ(ParentGroupId("0001000100010"), "00010001000");
    EXPECT_EQ(ParentGroupId("000100010001"), "");
}

TEST(TargetExLine, NeedsEighteenFieldsAndLowersTheId)
{
    TargetInfoEx none;
    EXPECT_FALSE(ParseTargetExLine("a|b|c|d|e|6|g|h|i|j|k|l|m|14|15|p|q", none)); // 17 fields
    EXPECT_EQ(none.targetId, "");

    TargetInfoEx e;
    ASSERT_TRUE(ParseTargetExLine("ABC-12de|Route 9|c|d||6x|g|h|i|j|k|l|m|14|-15|p|q|r|extra19|extra20", e));
    EXPECT_EQ(e.targetId, "abc-12de");
    EXPECT_EQ(e.route, "Route 9");
    EXPECT_EQ(e.text3, "c");
    EXPECT_EQ(e.text5, "");
    EXPECT_EQ(e.number6, 6);
    EXPECT_EQ(e.text13, "m");
    EXPECT_EQ(e.number14, 14);
    EXPECT_EQ(e.number15, -15);
    EXPECT_EQ(e.text18, "r");
}

TEST(CodeTextLine, TakesTheCodeAndTheSecondField)
{
    CodeText one;
    EXPECT_FALSE(ParseCodeTextLine("12", one));
    CodeText row;
    ASSERT_TRUE(ParseCodeTextLine("12|Door open|ignored", row));
    EXPECT_EQ(row.code, 12);
    EXPECT_EQ(row.text, "Door open");
}

TEST(HexPairs, ReadTwoCharactersAtATime)
{
    const std::pair<const char*, Bytes> cases[] = {
        {"0A1f03", {10, 31, 3}}, {"abc", {171, 12}}, {"", {}}, {"zz0g", {0, 0}}, {"FF00", {255, 0}}};
    for (const auto& [text, expected] : cases) {
        Bytes out{99};
        ReadHexPairs(text, out);
        EXPECT_EQ(out, expected) << text;
    }
}

TEST(HistoryPosLine, ConvertsUnitsAndKeepsTexts)
{
    Gpsinfo p;
    ASSERT_TRUE(ParseHistoryPosLine("<POSINFO sn='9' gt='2026-12-25 08:00:00' at='2026-12-25 08:00:02' x='116397428' "
                                    "y='39909230' v='6050' dr='270' ds='1234' rc='2' rf='3' st='0A1f03' am='5' oi='456' "
                                    "frs='f' ams='a' sts='s' fr='8' pd='Main St/5' zz='?'/>",
                                    p));
    EXPECT_EQ(p.satellites, 9);
    EXPECT_EQ(p.gpsTime, "2026-12-25 08:00:00");
    EXPECT_EQ(p.receiveTime, "2026-12-25 08:00:02");
    EXPECT_DOUBLE_EQ(p.longitude, 116.397428);
    EXPECT_DOUBLE_EQ(p.latitude, 39.90923);
    EXPECT_DOUBLE_EQ(p.speed, 60.5);
    EXPECT_EQ(p.direction, 270);
    EXPECT_DOUBLE_EQ(p.mileage, 1234);
    EXPECT_EQ(p.returnType, 2);
    EXPECT_EQ(p.returnChannel, 3);
    EXPECT_EQ(p.statusBytes, (Bytes{10, 31, 3}));
    EXPECT_EQ(p.alarmCode, 5);
    EXPECT_EQ(p.fuel, 456);
    EXPECT_EQ(p.frsText, "f");
    EXPECT_EQ(p.amsText, "a");
    EXPECT_EQ(p.stsText, "s");
    EXPECT_EQ(p.frValue, 8);
    EXPECT_EQ(p.placeName, "Main St/5");
    EXPECT_EQ(p.targetId, "");
}

TEST(HistoryPosLine, SatellitesOnlyAsTheFirstAttribute)
{
    Gpsinfo p;
    ASSERT_TRUE(ParseHistoryPosLine("<POSINFO x='116000000' sn='9' y='39000000'/>", p));
    EXPECT_EQ(p.satellites, 0);
    EXPECT_DOUBLE_EQ(p.longitude, 0); // the first attribute is skipped when it is not "sn"
    EXPECT_DOUBLE_EQ(p.latitude, 39);
}

TEST(PosLines, ALeadingLineBreakSuitsOnlyTheLatestPositionPiece)
{
    const std::string piece = "\r\n<POSINFO sn='4' id='t1' x='1000000'/>";
    Gpsinfo history;
    EXPECT_FALSE(ParseHistoryPosLine(piece, history));
    CurrentPos current;
    ASSERT_TRUE(ParseCurrentPosLine(piece, current));
    EXPECT_EQ(current.satellites, 4);
    EXPECT_EQ(current.targetId, "t1");
    EXPECT_DOUBLE_EQ(current.longitude, 1);
}

TEST(CurrentPosLine, KeepsEveryAttributeUpToThePlaceName)
{
    CurrentPos p;
    ASSERT_TRUE(ParseCurrentPosLine("<POSINFO sn='7' at='A' gt='G' x='-1500000' y='2500000' v='1' dr='5' ds='77' rf='1' rc='2' "
                                    "st='01' am='3' fr='4' oi='5' ex='ff10' id='T9' sts='s' ams='a' frs='f' can='c' "
                                    "tyre='t' sms='m' pd='Gate 3/North &gt; Exit'/>",
                                    p));
    EXPECT_EQ(p.satellites, 7);
    EXPECT_EQ(p.receiveTime, "A");
    EXPECT_EQ(p.gpsTime, "G");
    EXPECT_DOUBLE_EQ(p.longitude, -1.5);
    EXPECT_DOUBLE_EQ(p.latitude, 2.5);
    EXPECT_DOUBLE_EQ(p.speed, 0.01);
    EXPECT_EQ(p.direction, 5);
    EXPECT_EQ(p.mileage, 77);
    EXPECT_EQ(p.returnChannel, 1);
    EXPECT_EQ(p.returnType, 2);
    EXPECT_EQ(p.statusBytes, (Bytes{1}));
    EXPECT_EQ(p.alarmCode, 3);
    EXPECT_EQ(p.frValue, 4);
    EXPECT_EQ(p.fuel, 5);
    EXPECT_EQ(p.extensionBytes, (Bytes{255, 16}));
    EXPECT_EQ(p.targetId, "T9");
    EXPECT_EQ(p.canText, "c");
    EXPECT_EQ(p.tyreText, "t");
    EXPECT_EQ(p.smsText, "m");
    EXPECT_EQ(p.placeName, "Gate 3/North > Exit");
}

TEST(MileageStat, ReadsTheBodyOfALumReply)
{
    MileageStat s;
    EXPECT_FALSE(ParseMileageStat("<OTHER><MSGBODY><DEVDIS>5</DEVDIS></MSGBODY></OTHER>", s));
    EXPECT_FALSE(ParseMileageStat("<LUM><MSGID>x</MSGID></LUM>", s));
    EXPECT_FALSE(ParseMileageStat("\x01\x02garbage", s));

    MileageStat only;
    ASSERT_TRUE(ParseMileageStat("<LUM><MSGID>LUWEPStatVehDis</MSGID><MSGBODY><DEVDIS>1500</DEVDIS></MSGBODY></LUM>", only));
    EXPECT_EQ(only.deviceDistance, 1500);
    EXPECT_EQ(only.trackDistance, 0);
    EXPECT_EQ(only.startGpsTime, "");

    MileageStat all;
    ASSERT_TRUE(ParseMileageStat("<LUM>\r\n<MSGBODY>\r\n<DEVDIS>1</DEVDIS><TRACKDIS>2</TRACKDIS><STARTGTIME>2026-12-25 "
                                 "08:00:00</STARTGTIME><ENDGTIME>2026-12-25 09:00:00</ENDGTIME><STARTDIS>3</STARTDIS>"
                                 "<ENDDIS>4</ENDDIS><OTHER>9</OTHER><STARTDIS></STARTDIS></MSGBODY></LUM>",
                                 all));
    EXPECT_EQ(all.deviceDistance, 1);
    EXPECT_EQ(all.trackDistance, 2);
    EXPECT_EQ(all.startGpsTime, "2026-12-25 08:00:00");
    EXPECT_EQ(all.endGpsTime, "2026-12-25 09:00:00");
    EXPECT_EQ(all.distanceAtStart, 3); // an empty repeat leaves the value
    EXPECT_EQ(all.distanceAtEnd, 4);
}

TEST(PoiLine, ReadsCoordinatesWithFractions)
{
    Poi p;
    ASSERT_TRUE(ParsePoiLine("<POI id='p1' name='Depot' kindid='k' gid='g1' x='116397428' y='39909230.5' rmk='r' index='1'/>", p));
    EXPECT_EQ(p.id, "p1");
    EXPECT_EQ(p.name, "Depot");
    EXPECT_EQ(p.typeId, "g1");
    EXPECT_DOUBLE_EQ(p.longitude, 116.397428);
    EXPECT_DOUBLE_EQ(p.latitude, 39.9092305);
}

TEST(PoiTypeLine, KeepsDefaultsAndReadsColoursAsUnsigned)
{
    PoiType plain;
    ASSERT_TRUE(ParsePoiTypeLine("<PG csort='1' name='Depots' ps='2'/>", plain));
    EXPECT_EQ(plain.id, "");
    EXPECT_EQ(plain.name, "Depots");
    EXPECT_EQ(plain.iconFile, "Flag.gif");
    EXPECT_EQ(plain.backColor, 0u);
    EXPECT_EQ(plain.textColor, 0xFFFFFFFFu);

    const std::pair<const char*, std::uint32_t> colours[] = {
        {"4294967295", 0xFFFFFFFFu}, {"-1", 0xFFFFFFFFu}, {"16711680", 0xFF0000u}, {"", 0u}, {"x", 0u}};
    for (const auto& [text, expected] : colours) {
        PoiType t;
        ASSERT_TRUE(ParsePoiTypeLine(std::string("<PG id='t' remark='Home.gif' tcolor='") + text + "' bcolor='" + text + "'/>", t));
        EXPECT_EQ(t.iconFile, "Home.gif");
        EXPECT_EQ(t.textColor, expected) << text;
        EXPECT_EQ(t.backColor, expected) << text;
    }
}

} // namespace
