#include "util/TextHelpers.h"
#include "ui/model/TargetTreeHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> IdsOf(const std::vector<GroupInfo>& groups)
{
    std::vector<std::string> ids;
    for (const GroupInfo& group : groups)
        ids.push_back(group.id);
    return ids;
}

std::map<std::string, GroupInfo> GroupMap(const std::vector<std::string>& ids)
{
    std::map<std::string, GroupInfo> groups;
    for (const std::string& id : ids)
        groups[id] = GroupInfo{id, "g" + id};
    return groups;
}

void FillCameras(CodeTextMap& cameras)
{
    cameras.Add(5, CodeText{5, Utf8ToAnsi("前门")}, true);
    cameras.Add(7, CodeText{7, Utf8ToAnsi("车厢")}, true);
}

TEST(TargetTreeHelpersTest, GroupsGoInByIdLengthThenIdAndStopAtTheFirstMissingLength)
{
    struct Case {
        const char* name;
        std::vector<std::string> ids;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"levels in order, each length in id order",
         {"00020001000101", "000100010001", "00010001000101", "000200010001", "0001000100010101"},
         {"000100010001", "000200010001", "00010001000101", "00020001000101", "0001000100010101"}},
        {"no 14-character group: the 16-character ones are left out",
         {"000100010001", "0001000100010101"},
         {"000100010001"}},
        {"ids shorter than 12 characters and odd lengths are never shown",
         {"0001", "00010001000", "000100010001", "0001000100010"},
         {"000100010001"}},
        {"no 12-character group: nothing", {"00010001000101"}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IdsOf(GroupsInInsertOrder(GroupMap(c.ids))), c.expected) << c.name;
}

TEST(TargetTreeHelpersTest, ChannelItemsAreNumberedByPositionAsTheVideoMenuNumbersThem)
{
    CodeTextMap cameras;
    FillCameras(cameras);
    TargetInfo target;
    target.id = "t1";
    target.videoDevice = "100000001";
    target.channels = {0, 5, 0, 7, 9};

    // A zero code has no item, but it keeps its place: the item of a camera and its menu entry
    // play the same channel.
    const std::vector<ChannelEntry> items = ChannelItemsOf(target, &cameras);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].id, "t1.2");
    EXPECT_EQ(items[0].text, Utf8ToAnsi("前门"));
    EXPECT_EQ(items[1].id, "t1.4");
    EXPECT_EQ(items[1].text, Utf8ToAnsi("车厢"));
    // A code the table does not name still gets an item, shown as one blank.
    EXPECT_EQ(items[2].id, "t1.5");
    EXPECT_EQ(items[2].text, " ");
    const std::vector<VideoMenuEntry> menu = VideoMenuEntriesOf(target, &cameras);
    for (const ChannelEntry& item : items) {
        std::string targetId;
        int channel = 0;
        ASSERT_TRUE(SplitChannelId(item.id, targetId, channel));
        const VideoMenuEntry& entry = menu.at(static_cast<std::size_t>(channel - 1));
        EXPECT_EQ(entry.command, kVideoCommandBase + channel) << item.id;
        if (item.text != " ") {
            EXPECT_EQ(entry.text, item.text) << item.id;
        }
    }

    // Without a camera table every channel is a blank.
    const std::vector<ChannelEntry> unnamed = ChannelItemsOf(target, nullptr);
    ASSERT_EQ(unnamed.size(), 3u);
    EXPECT_EQ(unnamed[1].text, " ");

    // Only the channels a video command can play get items.
    target.channels.assign(20, 7);
    const std::vector<ChannelEntry> many = ChannelItemsOf(target, &cameras);
    ASSERT_EQ(many.size(), 16u);
    EXPECT_EQ(many.back().id, "t1.16");
}

TEST(TargetTreeHelpersTest, VideoMenuEntriesCountEveryChannelUpToSixteenOnlyWithAVideoDevice)
{
    CodeTextMap cameras;
    FillCameras(cameras);
    TargetInfo target;
    target.id = "t1";
    target.videoDevice = "100000001";
    target.channels = {0, 5};

    std::vector<VideoMenuEntry> entries = VideoMenuEntriesOf(target, &cameras);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].command, 301);
    EXPECT_EQ(entries[0].text, "");
    EXPECT_EQ(entries[1].command, 302);
    EXPECT_EQ(entries[1].text, Utf8ToAnsi("前门"));

    target.channels.assign(20, 7);
    entries = VideoMenuEntriesOf(target, &cameras);
    ASSERT_EQ(entries.size(), 16u);
    EXPECT_EQ(entries.back().command, 316);

    target.videoDevice.clear();
    EXPECT_TRUE(VideoMenuEntriesOf(target, &cameras).empty());
}

TEST(TargetTreeHelpersTest, ChannelIdsSplitAtTheFirstDot)
{
    struct Case {
        std::string id;
        bool ok;
        std::string target;
        int channel;
    };
    const std::vector<Case> cases = {
        {"t1.2", true, "t1", 2},
        {"a.b.3", false, "", 0}, // the number must follow the first dot
        {"t1.12", true, "t1", 12},
        {"t1", false, "", 0},
        {"t1.", false, "", 0},
        {".4", true, "", 4},
    };
    for (const Case& c : cases) {
        std::string target = "unchanged";
        int channel = -1;
        EXPECT_EQ(SplitChannelId(c.id, target, channel), c.ok) << c.id;
        if (c.ok) {
            EXPECT_EQ(target, c.target) << c.id;
            EXPECT_EQ(channel, c.channel) << c.id;
        } else {
            EXPECT_EQ(target, "unchanged") << c.id;
        }
    }
}

TEST(TargetTreeHelpersTest, ItemTextsSortByTheirMultibyteCodes)
{
    // Latin before two-byte characters (lead bytes above 0x80), case-sensitive, and two-byte
    // characters in code order: "北" (B1B1) before "车" (B3B5) before "孤" (B9C2).
    const std::string beijing = Utf8ToAnsi("北京");
    const std::string cart = Utf8ToAnsi("车厢");
    const std::string orphan = Utf8ToAnsi("孤儿");
    EXPECT_LT(CompareItemText("Zeta", beijing), 0);
    EXPECT_LT(CompareItemText("B", "a"), 0);
    EXPECT_LT(CompareItemText(beijing, cart), 0);
    EXPECT_LT(CompareItemText(cart, orphan), 0);
    EXPECT_GT(CompareItemText(orphan, beijing), 0);
    EXPECT_EQ(CompareItemText(cart, cart), 0);
    EXPECT_LT(CompareItemText("ab", "abc"), 0);
}

TEST(TargetTreeHelpersTest, SearchFoldsOnlyLatinCase)
{
    struct Case {
        std::u16string text;
        std::u16string search;
        bool match;
    };
    const std::vector<Case> cases = {
        {u"京A001", u"a0", true},
        {u"bus-Line", u"LINE", true},
        {u"北京分公司", u"分公", true},
        {u"北京分公司", u"公分", false},
        {u"abc", u"abcd", false},
        {u"ä", u"Ä", false}, // only Latin letters of the basic set fold
        {u"anything", u"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchTextMatches(c.text, c.search), c.match);
}

} // namespace
