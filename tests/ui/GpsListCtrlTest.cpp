#include "GuiTestSupport.h"

#include "core/live/PositionCache.h"
#include "ui/gps/CGpsListCtrl.h"

#include <gtest/gtest.h>

namespace {

TEST(KvListCtrlTest, RowsAlternateBands)
{
    GuiApp();
    CKvListCtrl list;
    list.InsertColumn(0, "a", 50);
    for (int i = 0; i < 4; ++i)
        list.InsertItem(i);
    EXPECT_EQ(list.OnGetCellBkColor(0, 0), QColor(239, 244, 250));
    EXPECT_EQ(list.OnGetCellBkColor(1, 0), QColor(255, 255, 255));
    EXPECT_EQ(list.OnGetCellBkColor(2, 3), QColor(239, 244, 250));
    EXPECT_EQ(list.OnGetCellBkColor(3, 1), QColor(255, 255, 255));
}

TEST(KvListCtrlTest, ColumnsCarryTheirValueAndRowsTheirData)
{
    GuiApp();
    CKvListCtrl list;
    list.InsertColumn(0, "first", 50, 16);
    list.InsertColumn(0, "second", 60, 3);
    ASSERT_EQ(list.ColumnCount(), 2);
    EXPECT_EQ(list.ColumnCaption(0), "second");
    EXPECT_EQ(list.ColumnValue(0), 3);
    EXPECT_EQ(list.ColumnValue(1), 16);
    EXPECT_EQ(list.columnWidth(0), 60);

    const int row = list.InsertItem(99);
    EXPECT_EQ(row, 0);
    EXPECT_FALSE(list.HasItemData(row));
    list.SetItemData(row, "target-1");
    list.SetItemText(row, 1, "x");
    list.SetItemText(row, 5, "ignored");
    EXPECT_EQ(list.ItemData(row), "target-1");
    EXPECT_EQ(list.ItemText(row, 1), "x");
    EXPECT_EQ(list.ItemText(row, 0), "");

    // A list without columns still keeps its rows' data.
    list.DeleteAllColumns();
    EXPECT_EQ(list.ColumnCount(), 0);
    const int bare = list.InsertItem(1);
    list.SetItemData(bare, "target-2");
    EXPECT_EQ(list.ItemData(bare), "target-2");
    EXPECT_EQ(list.ItemData(0), "target-1");
}

TEST(KvListCtrlTest, SortKeepsEachRowWholeAndEqualRowsInOrder)
{
    GuiApp();
    CKvListCtrl list;
    list.InsertColumn(0, "key", 50);
    list.InsertColumn(1, "tag", 50);
    const std::vector<std::pair<const char*, const char*>> rows = {{"2", "a"}, {"1", "b"}, {"2", "c"}, {"0", "d"}};
    for (const auto& [key, tag] : rows) {
        const int row = list.InsertItem(list.ItemCount());
        list.SetItemText(row, 0, key);
        list.SetItemText(row, 1, tag);
        list.SetItemData(row, std::string("id-") + tag);
    }
    list.SetDropHighlight(2, true);
    list.SortRows([&](int a, int b) { return list.ItemText(a, 0).toInt() > list.ItemText(b, 0).toInt(); });
    QStringList tags;
    for (int row = 0; row < list.ItemCount(); ++row) {
        tags << list.ItemText(row, 1);
        EXPECT_EQ(list.ItemData(row), "id-" + list.ItemText(row, 1).toStdString());
    }
    EXPECT_EQ(tags, QStringList({"d", "b", "a", "c"}));
    EXPECT_TRUE(list.IsDropHighlighted(3));
    EXPECT_FALSE(list.IsDropHighlighted(2));
}

TEST(GpsListCtrlTest, TextColourFollowsTheLatestPosition)
{
    GuiApp();
    PositionCache positions;
    CGpsListCtrl list(&positions);
    list.InsertColumn(0, "a", 50);
    struct Case {
        const char* id;
        int alarm;
        const char* rule;
        double speed;
        QColor expected;
    };
    const std::vector<Case> cases = {
        {"alarm", 3, "", 0, QColor(255, 0, 0)},      {"negative-alarm", -1, "", 20, QColor(255, 0, 0)},
        {"rule", 0, "r1", 50, QColor(255, 0, 0)},    {"moving", 0, "", 0.1, QColor(0, 0, 200)},
        {"standing", 0, "", 0, QColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        Gpsinfo position;
        position.targetId = c.id;
        position.alarmCode = c.alarm;
        position.brokenRule = c.rule;
        position.speed = c.speed;
        positions.Update(&position);
        const int row = list.InsertItem(list.ItemCount());
        list.SetItemData(row, c.id);
    }
    const int unknown = list.InsertItem(list.ItemCount());
    list.SetItemData(unknown, "no-position");
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(list.OnGetCellTextColor(static_cast<int>(i), 0), cases[i].expected) << cases[i].id;
    EXPECT_EQ(list.OnGetCellTextColor(unknown, 0), QColor(0, 0, 0));
}

} // namespace
