#include "history/ui/ReportListView.h"
#include "history/ui/ReportTableModel.h"

#include "../support/NarrowText.h"
#include "../ui/GuiTestSupport.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <gtest/gtest.h>

namespace {

std::vector<ReportColumn> Columns()
{
    return {{U("名称"), 100, Qt::AlignLeft, ReportSortKind::Text},
            {U("数量"), 100, Qt::AlignLeft, ReportSortKind::Number}};
}

std::vector<std::string> Ids(const ReportTableModel& model)
{
    std::vector<std::string> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.push_back(model.ItemData(row));
    return ids;
}

TEST(ReportTableModelTest, EqualValuesKeepTheirOrderInBothDirections)
{
    GuiApp();
    ReportTableModel model(Columns());
    model.AppendRows({{{G("乙"), "25"}, "a"},
                      {{G("甲"), "-"}, "b"},
                      {{"B", "100"}, "c"},
                      {{"a", "25"}, "d"},
                      {{G("甲"), ""}, "e"},
                      {{"A", "abc"}, "f"}});
    model.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(Ids(model), (std::vector<std::string>{"b", "e", "f", "a", "d", "c"}));
    model.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(Ids(model), (std::vector<std::string>{"c", "a", "d", "b", "e", "f"}));
    // Text by UTF-16 code units: Latin capitals, small letters, then the Chinese characters.
    model.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(Ids(model), (std::vector<std::string>{"f", "c", "d", "a", "b", "e"}));
    EXPECT_EQ(model.CellText(3, 0), U("乙"));
    model.sort(5, Qt::AscendingOrder); // no such column: nothing moves
    model.sort(-1, Qt::AscendingOrder);
    EXPECT_EQ(Ids(model), (std::vector<std::string>{"f", "c", "d", "a", "b", "e"}));
}

TEST(ReportTableModelTest, ASortedListKeepsItsSelectionAndShowsNarrowCellsAsText)
{
    GuiApp();
    ReportTableModel model(Columns());
    ReportListView list(&model, true);
    for (int i = 0; i < 50; ++i)
        model.AppendRow({{G("京A") + std::to_string(i), std::to_string(i % 7)}, std::to_string(i)});
    EXPECT_EQ(model.rowCount(), 50);
    EXPECT_EQ(model.data(model.index(3, 0)).toString(), U("京A3"));
    list.selectRow(10); // "京A10", 3
    EXPECT_EQ(list.FirstSelectedRow(), 10);
    list.horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
    const int row = list.FirstSelectedRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(model.ItemData(row), "10");
    EXPECT_EQ(model.CellText(0, 1), U("6"));
    model.SetCell(row, 0, G("已改"));
    EXPECT_EQ(model.CellText(row, 0), U("已改"));
    model.SetCell(99, 0, "x"); // outside: nothing
    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(list.FirstSelectedRow(), -1);
}

} // namespace
