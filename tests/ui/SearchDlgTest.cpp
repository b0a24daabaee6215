#include "GuiTestSupport.h"
#include "TargetTreeFixture.h"

#include "live/PositionCache.h"
#include "ui/gps/CKvListCtrl.h"
#include "ui/tree/CSearchDlg.h"
#include "ui/tree/CTargetTree.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

GpsCellSources StatusOnly(const CodeTextMap& status)
{
    GpsCellSources sources;
    sources.status = &status;
    return sources;
}

class SearchDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        status.Add(1, CodeText{1, Utf8ToAnsi("点火")}, true);
        Gpsinfo moving;
        moving.targetId = "t1";
        moving.speed = 42.5;
        moving.gpsTime = "2026-12-26 08:30:00";
        moving.statusBytes = {1};
        positions.Update(&moving);

        tree.InsertRoot();
        tree.InsertGroups();
        tree.InsertTargets(true);
        dialog.SetTargetTree(&tree);
    }

    TargetInfo Target(const std::string& id) const
    {
        TargetInfo target;
        EXPECT_TRUE(fixture.targets.Find(id, &target)) << id;
        return target;
    }
    std::vector<QString> Row(int row) const
    {
        std::vector<QString> cells;
        for (int column = 0; column < dialog.List()->ColumnCount(); ++column)
            cells.push_back(dialog.List()->ItemText(row, column));
        return cells;
    }

    QApplication& app = GuiApp(); // before the windows below
    TargetTreeFixture fixture;
    CodeTextMap status;
    PositionCache positions;
    CTargetTree tree{fixture.Source()};
    CSearchDlg dialog{&positions, StatusOnly(status)};
};

TEST_F(SearchDlgTest, RowsShowTheDisplayNameAndTheLatestPositionOrAnEmptyOne)
{
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("搜索结果"));
    ASSERT_EQ(dialog.List()->ColumnCount(), 4);
    const std::vector<std::pair<const char*, int>> columns = {{"名称", 60}, {"速度", 40}, {"定位时间", 120}, {"状态", 120}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dialog.List()->ColumnCaption(i), QString::fromUtf8(columns[i].first));
        EXPECT_EQ(dialog.List()->columnWidth(i), columns[i].second);
    }

    dialog.AddTarget(Target("t1"));
    dialog.AddTarget(Target("t3"));
    ASSERT_EQ(dialog.List()->ItemCount(), 2);
    EXPECT_EQ(Row(0), (std::vector<QString>{QString::fromUtf8("一号车"), QStringLiteral("42.50"),
                                           QStringLiteral("2026-12-26 08:30:00"), QString::fromUtf8("点火|")}));
    EXPECT_EQ(Row(1), (std::vector<QString>{QStringLiteral("a-car"), QStringLiteral("0.00"), QString(), QString()}));
    EXPECT_EQ(dialog.List()->ItemData(1), "t3");

    dialog.ClearRows();
    EXPECT_EQ(dialog.List()->ItemCount(), 0);
}

TEST_F(SearchDlgTest, ChoosingARowSelectsItsTargetInTheTree)
{
    fixture.AddTarget("gone", "gone", "", false, "", {}, ""); // not in the tree, which was built before
    dialog.AddTarget(Target("t1"));
    dialog.AddTarget(Target("gone"));
    dialog.AddTarget(Target("t3"));
    QTreeWidgetItem* t4 = ItemOf(tree, "t4", kTreeTargetItem);
    tree.SelectItem(t4);

    dialog.SelectButton()->click(); // no row selected: nothing
    EXPECT_EQ(tree.SelectedItem(), t4);

    dialog.List()->selectRow(1);
    dialog.SelectButton()->click(); // a target the tree does not have: nothing
    EXPECT_EQ(tree.SelectedItem(), t4);

    dialog.List()->selectRow(2);
    dialog.SelectButton()->click();
    EXPECT_EQ(tree.SelectedItemData()->id, "t3");

    dialog.List()->clearSelection();
    dialog.List()->selectRow(0);
    emit dialog.List()->cellDoubleClicked(0, 0);
    EXPECT_EQ(tree.SelectedItemData()->id, "t1");
}

TEST_F(SearchDlgTest, CloseOnlyHidesTheWindow)
{
    dialog.AddTarget(Target("t1"));
    dialog.show();
    ProcessPending();
    dialog.CloseButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.List()->ItemCount(), 1); // the rows stay until the next search clears them
}

TEST_F(SearchDlgTest, ItOpensAtTheTopRightCornerOfTheMapView)
{
    QWidget map;
    map.setGeometry(100, 80, 800, 600);
    map.show();
    ProcessPending();
    dialog.PlaceBeside(&map);
    const QPoint corner = map.mapToGlobal(QPoint(map.width(), 0));
    EXPECT_EQ(dialog.pos(), QPoint(corner.x() - dialog.width(), corner.y()));
}

} // namespace
