#include "records/RecordReaders.h"
#include "util/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kTargetsReply = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                  "<LUM>\r\n<MSGID>LUWCGetTarget5</MSGID>\r\n<MSGBODY>\r\n"
                                  "<T id='t1' name='\xE4\xBA\xAC" "A12345' gid='0001000100010001'/>\r\n"
                                  "\r\n"
                                  "<T id='t2' name='Two' gid='0001000100010001'/>\n"
                                  "<G id='0001' name='not a target'/>\r\n"
                                  "<T id='t1' name='Again'/>\r\n"
                                  "</MSGBODY>\r\n</LUM>\r\n";

TEST(ReadTargets, TakesTheRecordLinesInReplyOrderAndSkipsTheRest)
{
    std::vector<TargetInfo> targets(5); // whatever the list held goes
    ReadTargets(Utf8ToAnsi(kTargetsReply), targets);
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].id, "t1");
    EXPECT_EQ(targets[0].name, "\xBE\xA9" "A12345"); // arrived in UTF-8, held in code page 936
    EXPECT_EQ(targets[1].id, "t2");
    EXPECT_EQ(targets[2].id, "t1"); // duplicates stay
    EXPECT_EQ(targets[2].name, "Again");

    ReadTargets("", targets);
    EXPECT_TRUE(targets.empty());
}

TEST(ReadTargets, ElementsMustStandOnLinesOfTheirOwn)
{
    std::vector<TargetInfo> targets;
    ReadTargets("<LUM><MSGBODY><T id='a'/><T id='b'/></MSGBODY></LUM>", targets);
    EXPECT_TRUE(targets.empty());
    ReadTargets("<T id='a'/><T id='b'/>", targets);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].id, "a");
}

TEST(ReadTargets, ATruncatedLastLineIsNoRecord)
{
    std::vector<TargetInfo> targets;
    ReadTargets("<LUM>\r\n<MSGBODY>\r\n<T id='a' name='A'/>\r\n<T id='b' name='cut", targets);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].id, "a");
}

TEST(Readers, SurviveBinaryGarbage)
{
    std::string garbage;
    for (int i = 0; i < 200000; ++i)
        garbage.push_back(static_cast<char>((i * 7919 + 13) % 256));
    garbage += "<T id='\xF0";
    const std::string text = Utf8ToAnsi(garbage);
    std::vector<TargetInfo> targets;
    ReadTargets(text, targets);
    std::vector<CurrentPos> current;
    ReadCurrentPositions(text, current);
    std::vector<Gpsinfo> history;
    ReadHistoryPositions(text, history);
    EXPECT_TRUE(targets.empty());
    EXPECT_TRUE(current.empty());
    EXPECT_TRUE(history.empty());
}

TEST(Readers, DeepNestingAfterAStartTagNeverReachesTheParser)
{
    std::string line = "<T id='deep' name='D'>";
    for (int i = 0; i < 200000; ++i)
        line += "<a>";
    std::vector<TargetInfo> targets;
    ReadTargets("<LUM>\r\n" + line + "\r\n<T id='next'/>\r\n", targets);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].name, "D");
    std::vector<CurrentPos> positions;
    ReadCurrentPositions("<POSINFO sn='1' id='p'>" + line, positions);
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0].targetId, "p");
}

TEST(ReadOtherLists, EachFindsItsOwnLines)
{
    const std::string reply = "<LUM>\r\n<MSGBODY>\r\n"
                              "<DEVTYPE id='1' name='GT06' factory='F'/>\r\n"
                              "<G id='0001' name='Root'/>\r\n"
                              "<G id='000100' name='Child'/>\r\n"
                              "<POI id='p1' name='Depot' gid='g1' x='1000000' y='2000000'/>\r\n"
                              "<PG id='g1' name='Depots' remark='Depot.gif' bcolor='255' tcolor='0'/>\r\n"
                              "<POSINFO sn='5' gt='2026-12-25 08:00:00' x='116000000' y='39000000'/>\r\n"
                              "</MSGBODY>\r\n</LUM>";
    std::vector<DevType> types;
    ReadDevTypes(reply, types);
    std::vector<GroupInfo> groups;
    ReadGroups(reply, groups);
    std::vector<Poi> pois;
    ReadPois(reply, pois);
    std::vector<PoiType> poiTypes;
    ReadPoiTypes(reply, poiTypes);
    std::vector<Gpsinfo> history;
    ReadHistoryPositions(reply, history);
    ASSERT_EQ(types.size(), 1u);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].name, "Child");
    ASSERT_EQ(pois.size(), 1u);
    ASSERT_EQ(poiTypes.size(), 1u);
    EXPECT_EQ(poiTypes[0].backColor, 255u);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].satellites, 5);
}

TEST(ReadWebCommandLists, SplitAtLineBreaksAndBars)
{
    std::vector<CodeText> rows;
    // The line "2" is no record, and so is a code that is no number.
    EXPECT_EQ(ReadCodeTextRows("1|ACC on\r\n2\r\n3|Door|x\r\n\r\n<a>4|x\r\n", rows), 2u);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].code, 1);
    EXPECT_EQ(rows[0].text, "ACC on");
    EXPECT_EQ(rows[1].code, 3);

    std::vector<TargetInfoEx> extras;
    const std::string sixteenEmpty(16, '|');
    EXPECT_EQ(ReadTargetsEx("T1|r" + sixteenEmpty + "\nshort|line\r\nT2|r2" + sixteenEmpty + "\r\n" +
                                std::string(65, 'x') + sixteenEmpty + "|\r\n",
                            extras),
              2u); // a line too short, and one whose id is longer than any

    ASSERT_EQ(extras.size(), 2u);
    EXPECT_EQ(extras[0].targetId, "t1");
    EXPECT_EQ(extras[1].route, "r2");
}

TEST(ReadCurrentPositions, FindsEveryElementAndKeepsValuesWithSlashes)
{
    const std::string reply = "<LUM>\r\n<MSGID>luwgetpos</MSGID>\r\n<MSGBODY>\r\n"
                              "<POSINFO sn='8' id='a' x='116000000' pd='Road 1/2'/><POSINFO sn='3' id='b' st='0102'/>\r\n"
                              "<POSINFO sn='5' id='c' pd=\"Gate > 4\" />\r\n"
                              "<POSINFOX sn='1' id='no'/>\r\n"
                              "<POSINFO sn='6' id='d' pd='cut off</MSGBODY>";
    std::vector<CurrentPos> positions(2);
    ReadCurrentPositions(reply, positions);
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions[0].targetId, "a");
    EXPECT_EQ(positions[0].placeName, "Road 1/2");
    EXPECT_DOUBLE_EQ(positions[0].longitude, 116);
    EXPECT_EQ(positions[1].targetId, "b");
    EXPECT_EQ(positions[1].statusBytes, (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(positions[2].targetId, "c");
    EXPECT_EQ(positions[2].placeName, "Gate > 4");
}

} // namespace
