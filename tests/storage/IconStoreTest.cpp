#include "storage/icon/DbTargetIcon.h"
#include "storage/icon/IconRegistry.h"

#include "StoreTestHelpers.h"
#include "TempFolder.h"
#include "util/TextHelpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

const std::string kNil = "00000000-0000-0000-0000-000000000000";

IconSet Set(const std::string& id, const std::string& icon)
{
    IconSet set;
    set.id = id;
    set.icons[kIconRun] = icon;
    set.icons[kIconStop] = icon;
    return set;
}

class IconStore : public ::testing::Test {
protected:
    void SetUp() override { registry.SetFolder(folder.path); }
    std::vector<std::string> AllRows()
    {
        std::vector<std::string> rows;
        for (const char* table : {"target_icon", "group_icon", "global_icon"})
            for (const std::string& row : Rows(folder.File("Icon.db"), std::string("SELECT * FROM ") + table))
                rows.push_back(std::string(table) + ":" + row);
        return rows;
    }
    TempFolder folder;
    IconRegistry registry;
};

} // namespace

TEST_F(IconStore, FreshFileGetsTablesAndBuiltInIconsWhichALaterLoadKeeps)
{
    ASSERT_TRUE(registry.Load());
    for (const char* table : {"target_icon", "group_icon", "global_icon"})
        EXPECT_THAT(TableColumns(folder.File("Icon.db"), table),
                    ElementsAre("id TEXT pk1", "state NUMBERIC pk2", "icon TEXT"))
            << table;
    EXPECT_EQ(GlobalIconSetId(), kNil);
    EXPECT_EQ(registry.GlobalIcons().id, kNil);
    EXPECT_THAT(registry.GlobalIcons().icons,
                ElementsAre(std::pair(1, "\\NormalRun.GIF"), std::pair(2, "\\NormalStop.GIF"),
                            std::pair(5, "\\InvalidRun.GIF"), std::pair(6, "\\InvalidStop.GIF"),
                            std::pair(9, "\\AlarmRun.GIF"), std::pair(10, "\\AlarmStop.GIF"),
                            std::pair(13, "\\InvalidAlarmRun.GIF"), std::pair(14, "\\InvalidAlarmStop.GIF")));

    IconSet global = registry.GlobalIcons();
    global.icons[kIconRun] = Utf8ToAnsi("\\我的车.GIF");
    registry.SetGlobalIcons(global);
    ASSERT_TRUE(registry.Save());

    IconRegistry again;
    again.SetFolder(folder.path);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GlobalIcons().IconForState(kIconRun), Utf8ToAnsi("\\我的车.GIF"));
    EXPECT_EQ(again.GlobalIcons().icons.size(), 8u);
}

TEST_F(IconStore, ResolutionGoesTargetGroupParentGroupsThenGlobal)
{
    ASSERT_TRUE(registry.Load());
    registry.SetGroupIcons(Set("100000000001", "\\parent.GIF"));     // 12 characters: a top group
    registry.SetGroupIcons(Set("1000000000010203", "\\deep.GIF"));   // 16 characters
    registry.SetGroupIcons(Set("short", "\\never.GIF"));             // too short to be looked up
    registry.SetTargetIcons(Set("own", "\\own.GIF"));

    struct Case {
        std::string target, group, icon;
    };
    const std::vector<Case> cases = {
        {"own", "1000000000010203", "\\own.GIF"},
        {"t", "1000000000010203", "\\deep.GIF"},
        {"t", "100000000001020304", "\\deep.GIF"}, // parent of an 18-character group
        {"t", "10000000000102", "\\parent.GIF"},   // 14 characters, no set: its 12-character parent
        {"t", "100000000001", "\\parent.GIF"},
        {"t", "200000000001", "\\NormalRun.GIF"},  // no group set on the way: global
        {"t", "short", "\\NormalRun.GIF"},         // shorter than 12: global at once
        {"t", "", "\\NormalRun.GIF"},
    };
    for (const Case& c : cases) {
        IconSet set;
        ASSERT_TRUE(registry.ResolveTargetIcons(c.target, c.group, set));
        EXPECT_EQ(set.IconForState(kIconRun), c.icon) << c.target << " in " << c.group;
    }

    IconSet copy;
    EXPECT_TRUE(registry.GetGroupIcons("short", copy));
    EXPECT_FALSE(registry.GetTargetIcons("t", copy));
}

TEST_F(IconStore, PositionStates)
{
    IconSet set;
    for (const BuiltInIcon& icon : kBuiltInIcons)
        set.icons[icon.state] = icon.icon;
    set.icons.erase(kIconStop | kIconAlarm);

    struct Case {
        double speed;
        int satellites;
        int alarmCode;
        std::string rule;
        std::int32_t state;
        std::string icon;
    };
    const std::vector<Case> cases = {
        {0, 2, 0, "", 6, "\\InvalidStop.GIF"},
        {35, 8, 3, "", 9, "\\AlarmRun.GIF"},
        {35, 3, 0, "", 1, "\\NormalRun.GIF"},
        {-1, 3, 0, "", 2, "\\NormalStop.GIF"},
        {0.01, 0, 0, "rule-1", 13, "\\InvalidAlarmRun.GIF"},
        {0, 12, 7, "", 10, ""}, // the set has no icon for the state: nothing to draw
    };
    for (const Case& c : cases) {
        Gpsinfo position;
        position.speed = c.speed;
        position.satellites = c.satellites;
        position.alarmCode = c.alarmCode;
        position.brokenRule = c.rule;
        EXPECT_EQ(IconStateOf(position), c.state) << c.speed << "/" << c.satellites;
        EXPECT_EQ(set.IconForPosition(position), c.icon) << c.speed << "/" << c.satellites;
    }
}

TEST_F(IconStore, SaveAndLoadEverySetKeepingStatesTheSetLacks)
{
    ASSERT_TRUE(registry.Load());
    registry.SetTargetIcons(Set("t1", Utf8ToAnsi("\\货车.GIF")));
    registry.SetGroupIcons(Set("100000000001", "\\g.GIF"));
    ASSERT_TRUE(registry.Save());

    IconSet fewer;
    fewer.id = "t1";
    fewer.icons[kIconRun] = "\\new.GIF";
    registry.SetTargetIcons(fewer);
    ASSERT_TRUE(registry.Save());

    IconRegistry loaded;
    loaded.SetFolder(folder.path);
    ASSERT_TRUE(loaded.Load());
    IconSet set;
    ASSERT_TRUE(loaded.GetTargetIcons("t1", set));
    EXPECT_EQ(set.id, "t1");
    EXPECT_THAT(set.icons, ElementsAre(std::pair(1, "\\new.GIF"), std::pair(2, Utf8ToAnsi("\\货车.GIF"))));
    ASSERT_TRUE(loaded.GetGroupIcons("100000000001", set));
    EXPECT_EQ(set.IconForState(kIconStop), "\\g.GIF");
}

TEST_F(IconStore, AFailedRowRollsTheWholeSaveBack)
{
    ASSERT_TRUE(registry.Load());
    registry.SetTargetIcons(Set("t1", "\\a.GIF"));
    ASSERT_TRUE(registry.Save());
    const auto before = AllRows();
    {
        // A row that the file refuses, as a full disk or a damaged table would.
        CDataBase db;
        ASSERT_TRUE(db.Open(folder.File("Icon.db")));
        ASSERT_TRUE(db.Execute("CREATE TRIGGER refuse BEFORE INSERT ON group_icon WHEN NEW.icon = 'bad' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    registry.SetTargetIcons(Set("t1", "\\changed.GIF"));
    registry.SetTargetIcons(Set("t2", "\\added.GIF"));
    registry.SetGroupIcons(Set("100000000001", "bad"));
    IconSet global = registry.GlobalIcons();
    global.icons[kIconRun] = "\\changed.GIF";
    registry.SetGlobalIcons(global);

    EXPECT_FALSE(registry.Save());
    EXPECT_EQ(AllRows(), before);
}

TEST_F(IconStore, RemovalDeletesTheRowsFirstAndKeepsTheSetWhenItCannot)
{
    ASSERT_TRUE(registry.Load());
    registry.SetGroupIcons(Set("100000000001", "\\g.GIF"));
    registry.SetTargetIcons(Set("t1", "\\t.GIF"));
    ASSERT_TRUE(registry.Save());

    registry.SetFolder(folder.path + "gone/");
    EXPECT_FALSE(registry.RemoveGroupIcons("100000000001"));
    IconSet set;
    EXPECT_TRUE(registry.GetGroupIcons("100000000001", set));

    registry.SetFolder(folder.path);
    EXPECT_TRUE(registry.RemoveGroupIcons("100000000001"));
    EXPECT_TRUE(registry.RemoveTargetIcons("t1"));
    EXPECT_FALSE(registry.GetGroupIcons("100000000001", set));
    EXPECT_FALSE(registry.GetTargetIcons("t1", set));
    EXPECT_TRUE(Rows(folder.File("Icon.db"), "SELECT * FROM group_icon").empty());
    EXPECT_TRUE(Rows(folder.File("Icon.db"), "SELECT * FROM target_icon").empty());
}

TEST_F(IconStore, FailedLoadLeavesEverythingEmpty)
{
    registry.SetFolder(folder.path + "gone/");
    EXPECT_FALSE(registry.Load());
    IconSet set;
    ASSERT_TRUE(registry.ResolveTargetIcons("t", "100000000001", set));
    EXPECT_EQ(set.IconForState(kIconRun), "");
    EXPECT_FALSE(registry.Save());
}

TEST(IconRegistryInstance, OneUntilDeleted)
{
    IconRegistry& first = IconRegistry::GetInstance();
    first.SetFolder("marker/");
    EXPECT_EQ(IconRegistry::GetInstance().Folder(), "marker/");
    IconRegistry::DeleteInstance();
    EXPECT_EQ(IconRegistry::GetInstance().Folder(), "");
    IconRegistry::DeleteInstance();
}
