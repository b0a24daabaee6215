#include "GuiTestSupport.h"

#include "live/PositionCache.h"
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
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.selectRow(0); // "a"
    list.selectionModel()->select(list.model()->index(3, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows); // "d"
    list.SortRows([&](int a, int b) { return list.ItemText(a, 0).toInt() > list.ItemText(b, 0).toInt(); });
    QStringList tags;
    for (int row = 0; row < list.ItemCount(); ++row) {
        tags << list.ItemText(row, 1);
        EXPECT_EQ(list.ItemData(row), "id-" + list.ItemText(row, 1).toStdString());
    }
    EXPECT_EQ(tags, QStringList({"d", "b", "a", "c"}));
    EXPECT_TRUE(list.IsDropHighlighted(3));
    EXPECT_FALSE(list.IsDropHighlighted(2));
    // The selection follows its rows.
    EXPECT_EQ(list.SelectedRows(), (std::vector<int>{0, 2}));
}

// The list finds rows through an index of their item data; every way rows move must keep it
// right, or a row update writes into another target's row.
TEST(KvListCtrlTest, RowsAreFoundByTheirDataAfterEveryKindOfRowChange)
{
    GuiApp();
    CKvListCtrl list;
    list.InsertColumn(0, "n", 50);
    auto add = [&](const std::string& id, const QString& key) {
        const int row = list.InsertItem(list.ItemCount());
        list.SetItemData(row, id);
        list.SetItemText(row, 0, key);
    };
    auto expectRowsMatchData = [&](const char* after) {
        for (int row = 0; row < list.ItemCount(); ++row)
            EXPECT_EQ(list.FindItemData(list.ItemData(row)), row) << after << ": row " << row;
    };
    add("c", "3");
    add("a", "1");
    add("d", "4");
    add("b", "2");
    expectRowsMatchData("appending");
    EXPECT_EQ(list.FindItemData("missing"), -1);

    list.SortRows([&](int a, int b) { return list.ItemText(a, 0) > list.ItemText(b, 0); });
    EXPECT_EQ(list.FindItemData("a"), 0);
    EXPECT_EQ(list.FindItemData("d"), 3);
    expectRowsMatchData("sorting");

    list.DeleteItem(1); // "b"
    EXPECT_EQ(list.FindItemData("b"), -1);
    EXPECT_EQ(list.FindItemData("c"), 1);
    expectRowsMatchData("removing a row");

    const int first = list.AppendItems(2);
    EXPECT_EQ(first, 3);
    list.SetItemData(first, "e");
    list.SetItemData(first + 1, "f");
    list.InsertItem(0); // a row in front moves every other one
    list.SetItemData(0, "z");
    expectRowsMatchData("appending several and inserting in front");

    list.SetItemData(2, "c2"); // new data on a row forgets the old
    EXPECT_EQ(list.FindItemData("c"), -1);
    EXPECT_EQ(list.FindItemData("c2"), 2);

    list.removeRow(0); // past the list's own calls
    expectRowsMatchData("a row removed behind the list's back");

    list.SetItemData(4, "a"); // the same data on two rows: the first row wins
    EXPECT_EQ(list.FindItemData("a"), 0);
    list.DeleteItem(0);
    EXPECT_EQ(list.FindItemData("a"), 3);

    // Many rows at once, in any order: runs of neighbours and single rows.
    for (const char* id : {"g", "h", "i", "j"})
        add(id, "5");
    const std::vector<std::string> before = [&] {
        std::vector<std::string> ids;
        for (int row = 0; row < list.ItemCount(); ++row)
            ids.push_back(list.ItemData(row));
        return ids;
    }();
    list.DeleteItems({list.FindItemData("h"), list.FindItemData("e"), list.FindItemData("i"), list.FindItemData("h"), 99});
    EXPECT_EQ(list.ItemCount(), static_cast<int>(before.size()) - 3);
    for (const char* gone : {"h", "i", "e"})
        EXPECT_EQ(list.FindItemData(gone), -1) << gone;
    expectRowsMatchData("removing several rows");
    EXPECT_GE(list.FindItemData("j"), 0);

    list.DeleteAllItems();
    EXPECT_EQ(list.FindItemData("f"), -1);
    add("y", "9");
    EXPECT_EQ(list.FindItemData("y"), 0);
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

namespace {

// Whether some pixel of the rectangle has exactly the colour.
bool Shows(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

TEST(GpsListCtrlTest, PaintedRowsShowTheirBandsAndTextColours)
{
    GuiApp();
    PositionCache positions;
    CGpsListCtrl list(&positions);
    list.InsertColumn(0, "a", 200);
    const std::vector<std::pair<const char*, QColor>> rows = {
        {"alarm", QColor(255, 0, 0)}, {"moving", QColor(0, 0, 200)}, {"none", QColor(0, 0, 0)}};
    for (const auto& [id, colour] : rows) {
        Gpsinfo position;
        position.targetId = id;
        position.alarmCode = std::string(id) == "alarm" ? 1 : 0;
        position.speed = std::string(id) == "moving" ? 30 : 0;
        if (std::string(id) != "none")
            positions.Update(&position);
        const int row = list.InsertItem(list.ItemCount());
        list.SetItemData(row, id);
        list.SetItemText(row, 0, "WWWWWWWW");
    }
    list.resize(260, 200);
    list.show();
    ProcessPending();
    // No row selected or current: those show the selection's colours.
    list.selectionModel()->clear();
    const QImage image = list.viewport()->grab().toImage();
    for (int row = 0; row < 3; ++row) {
        const QRect cell = list.visualRect(list.model()->index(row, 0)).adjusted(1, 1, -1, -1);
        EXPECT_EQ(image.pixelColor(cell.right() - 2, cell.center().y()), list.OnGetCellBkColor(row, 0)) << row;
        EXPECT_TRUE(Shows(image, cell, rows[static_cast<std::size_t>(row)].second)) << row;
    }
}

} // namespace
