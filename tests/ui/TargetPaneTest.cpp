#include "FrameTestParts.h"
#include "GuiTestSupport.h"
#include "TargetTreeFixture.h"

#include "ui/CMainFrame.h"
#include "ui/CPaneToolbar.h"
#include "ui/CTabWnd.h"
#include "ui/CToolbarLabel.h"
#include "ui/CommandTarget.h"
#include "ui/base/ResourceIds.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FakeMapView : public CTabWnd, public IFrameMapView {
public:
    using CTabWnd::CTabWnd;
    int GetZoom() override { return 5; }
    void SetZoom(int level) override { calls.push_back("zoom " + std::to_string(level)); }
    void SetCenter(double longitude, double latitude) override
    {
        calls.push_back("centre " + std::to_string(int(longitude)) + "," + std::to_string(int(latitude)));
    }
    void ShowPopCircle(const Gpsinfo& position) override { calls.push_back("circle " + position.targetId); }
    void DrawTarget(const std::string& id, const Gpsinfo&) override { calls.push_back("draw " + id); }
    std::vector<std::string> calls;
};

// The menu as lines: "id text" with "+" for enabled and "-" for disabled, "---" for a separator,
// ">title" for a sub-menu followed by its entries indented.
void Describe(const QMenu& menu, std::vector<std::string>& lines, const std::string& indent = "")
{
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            lines.push_back(indent + "---");
        } else if (action->menu()) {
            lines.push_back(indent + ">" + action->text().toStdString());
            Describe(*action->menu(), lines, indent + "  ");
        } else {
            lines.push_back(indent + std::to_string(CommandIdOf(action)) + " " + action->text().toStdString() +
                            (action->isEnabled() ? " +" : " -"));
        }
    }
}

QRect CheckBoxRect(CTargetTree& tree, QTreeWidgetItem* item)
{
    QStyleOptionViewItem option;
    option.initFrom(tree.viewport());
    option.rect = tree.visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text(0);
    option.widget = &tree;
    return tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &tree);
}

// What a double click delivers to a widget: a click, then the second press as a double click.
void DoubleClick(QWidget* widget, const QPoint& point)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, point);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, point);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, point);
}

class TargetPaneTest : public ::testing::Test {
protected:
    void SetUp() override { GuiApp(); }

    // A main frame whose target pane shows the fixture.
    void MakeFrame()
    {
        struct TargetPaneOnly : NullFrameWindows {
            explicit TargetPaneOnly(TargetTreeSource source) : source(source) {}
            QWidget* CreatePaneContent(int paneId, QWidget* parent) override
            {
                return paneId == res::ID_TARGET_PANE ? new CTargetPane(source, parent) : nullptr;
            }
            TargetTreeSource source;
        };
        // Only t1 has a position.
        struct OnePosition : NullFrameLiveData {
            bool GetCachedPosition(const std::string& id, Gpsinfo& position) const override
            {
                if (id != "t1")
                    return false;
                position.targetId = id;
                position.longitude = 116.4;
                position.latitude = 39.9;
                return true;
            }
            bool IsKnownTarget(const std::string&) const override { return true; }
        };
        FrameServices services;
        services.windows = std::make_shared<TargetPaneOnly>(fixture.Source());
        services.map = std::make_shared<MapTabMaker>([this](QWidget* parent) { return map = new FakeMapView(parent); });
        services.live = std::make_shared<OnePosition>();
        frame = std::make_unique<CMainFrame>(std::move(services));
        ASSERT_TRUE(frame->Create());
        frame->resize(1200, 800);
        frame->show();
        ProcessPending();
        pane = qobject_cast<CTargetPane*>(frame->Pane(res::ID_TARGET_PANE)->widget());
        ASSERT_NE(pane, nullptr);
        ASSERT_EQ(pane->Frame(), frame.get());
        pane->SetMenuPresenter([this](QMenu& menu, const QPoint&) {
            shown.clear();
            Describe(menu, shown);
            ++menusShown;
        });
        Tree().expandAll();
        ProcessPending();
    }

    CTargetTree& Tree() const { return *pane->Tree(); }
    QTreeWidgetItem* Item(const std::string& id, int kind) const { return ItemOf(Tree(), id, kind); }
    QPoint PointOf(QTreeWidgetItem* item) const { return Tree().visualItemRect(item).center(); }
    QAction* SelectModeButton() const
    {
        for (QAction* action : pane->Toolbar()->actions()) {
            if (CommandIdOf(action) == res::ID_TARGET_SELECT_MODE)
                return action;
        }
        return nullptr;
    }

    TargetTreeFixture fixture;
    std::unique_ptr<CMainFrame> frame;
    CTargetPane* pane = nullptr;
    FakeMapView* map = nullptr;
    std::vector<std::string> shown;
    int menusShown = 0;
};

TEST_F(TargetPaneTest, TheToolbarHoldsTheSearchBoxAndTheSelectModeButtonAboveTheTree)
{
    MakeFrame();
    const QList<QAction*> actions = pane->Toolbar()->actions();
    ASSERT_EQ(actions.size(), 4);
    auto* label = qobject_cast<CToolbarLabel*>(actions[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), QString::fromUtf8("搜索:"));
    EXPECT_EQ(CommandIdOf(actions[1]), 111);
    EXPECT_TRUE(actions[1]->isEnabled());
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(CommandIdOf(actions[3]), res::ID_TARGET_SELECT_MODE);
    EXPECT_EQ(actions[3]->text(), QString::fromUtf8("选择模式"));
    EXPECT_EQ(pane->SearchBox()->width(), 100);

    // The tree is built, its root expanded, and it fills the pane below the tool bar.
    EXPECT_EQ(Tree().RootItem()->text(0), QString::fromUtf8("全部"));
    EXPECT_TRUE(Tree().RootItem()->isExpanded());
    pane->resize(260, 480);
    ProcessPending();
    EXPECT_EQ(Tree().geometry().top(), pane->Toolbar()->geometry().bottom() + 1);
    EXPECT_EQ(Tree().geometry().bottom(), pane->rect().bottom());
    EXPECT_EQ(Tree().width(), pane->width());
}

TEST_F(TargetPaneTest, TheSelectModeButtonTogglesTheCheckBoxesAndShowsTheirState)
{
    MakeFrame();
    QAction* button = SelectModeButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(Tree().HasCheckBoxes());
    EXPECT_FALSE(button->isChecked());

    button->trigger();
    EXPECT_TRUE(Tree().HasCheckBoxes());
    EXPECT_TRUE(button->isChecked());
    button->trigger();
    EXPECT_FALSE(Tree().HasCheckBoxes());
    EXPECT_FALSE(button->isChecked());

    // A report switches the boxes on directly; the button follows.
    Tree().ShowCheckBoxes();
    EXPECT_TRUE(button->isChecked());
}

TEST_F(TargetPaneTest, ClickingACheckBoxTicksAndUnticksTheWholeSubtree)
{
    MakeFrame();
    SelectModeButton()->trigger();
    ProcessPending();
    QTreeWidgetItem* beijing = Item("000100010001", kTreeGroupItem);
    std::vector<QTreeWidgetItem*> below;
    Tree().CollectItems(beijing, below);
    ASSERT_FALSE(below.empty());

    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, CheckBoxRect(Tree(), beijing).center());
    EXPECT_TRUE(Tree().GetCheck(beijing));
    for (QTreeWidgetItem* item : below)
        EXPECT_TRUE(Tree().GetCheck(item)) << CTargetTree::ItemData(item)->id;
    EXPECT_FALSE(Tree().GetCheck(Item("t4", kTreeTargetItem)));
    EXPECT_FALSE(Tree().GetCheck(Tree().RootItem()));

    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, CheckBoxRect(Tree(), beijing).center());
    EXPECT_FALSE(Tree().GetCheck(beijing));
    for (QTreeWidgetItem* item : below)
        EXPECT_FALSE(Tree().GetCheck(item)) << CTargetTree::ItemData(item)->id;

    // A click on the text, not the box, ticks nothing.
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(beijing).center() + QPoint(30, 0));
    EXPECT_FALSE(Tree().GetCheck(beijing));
    EXPECT_FALSE(Tree().GetCheck(below.front()));
}

TEST_F(TargetPaneTest, SearchMarksOnlyTheFirstMatchInPreOrderWithoutSelectingIt)
{
    MakeFrame();
    Tree().SelectItem(Item("t4", kTreeTargetItem));
    auto boldIds = [&] {
        std::vector<QTreeWidgetItem*> all{Tree().RootItem()};
        Tree().CollectItems(Tree().RootItem(), all);
        std::vector<std::string> ids;
        for (QTreeWidgetItem* item : all) {
            if (Tree().IsItemBold(item))
                ids.push_back(CTargetTree::ItemData(item)->id);
        }
        return ids;
    };

    struct Case {
        const char* text;
        std::vector<std::string> bold;
    };
    const std::vector<Case> cases = {
        {"一", {"0001000100010101"}}, // the group "一队" comes before its target "一号车"
        {"CAR", {"t3"}},              // Latin letters without case; "a-car" is before "b-car"
        {"mM", {"t5"}},
        {"nothing like it", {}},
        {"hidden", {}},               // a custom name that is not shown is not searched
        {"", {}},                     // an empty box only clears the marks
    };
    for (const Case& c : cases) {
        pane->SearchBox()->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(boldIds(), c.bold) << c.text;
        EXPECT_EQ(Tree().SelectedItemData()->id, "t4") << c.text;
    }

    // A match inside a collapsed branch is brought into view.
    Tree().collapseAll();
    pane->SearchBox()->setText(QString::fromUtf8("车厢"));
    EXPECT_EQ(boldIds(), std::vector<std::string>{"t1.3"});
    EXPECT_TRUE(Item("t1", kTreeTargetItem)->isExpanded());
    EXPECT_TRUE(Tree().RootItem()->isExpanded());
}

TEST_F(TargetPaneTest, RightClickOnATargetSelectsItSetsTheContextTargetAndShowsItsMenu)
{
    MakeFrame();
    std::vector<std::string> ran;
    frame->SetCommandHandler(res::ID_TREE_MONITOR, [&] { ran.push_back("monitor"); });
    frame->SetCommandHandler(res::ID_TREE_UNMONITOR, [] {}, [](CommandState& state) { state.enabled = false; });
    frame->SetCommandHandler(res::ID_TREE_LOCK, [] {}, [](CommandState& state) {
        state.hasText = true;
        state.text = QString::fromUtf8("解除锁定");
    });

    QTreeWidgetItem* t1 = Item("t1", kTreeTargetItem);
    pane->OnTreeRightClick(PointOf(t1));
    EXPECT_EQ(Tree().SelectedItem(), t1);
    EXPECT_EQ(frame->ContextTargetId(), "t1");
    ASSERT_EQ(menusShown, 1);
    const std::vector<std::string> expected = {
        "32902 添加监控 +",
        "32903 取消监控 -",  // the frame's update disables it
        "32904 解除锁定 +",  // and relabels this one
        "---",
        "32905 查看轨迹 -",  // no handler: disabled
        "---",
        "32868 发送短信 -",
        "32907 设备指令 -",
        "---",
        "32928 规则 -",
        "32961 图标 -",
        "---",
        ">视频",
        "  301  +",          // channel list 0, 5, 7: every entry counts, code 0 has no name
        "  302 前门 +",      // the frame's video commands play them
        "  303 车厢 +",
        "  ---",
        "  205 设备录像 +",  // the device's recordings
    };
    EXPECT_EQ(shown, expected);

    // A target without a video device gets no "视频" sub-menu.
    pane->OnTreeRightClick(PointOf(Item("t3", kTreeTargetItem)));
    EXPECT_EQ(frame->ContextTargetId(), "t3");
    ASSERT_EQ(menusShown, 2);
    EXPECT_EQ(shown.back(), "32961 图标 -");
}

TEST_F(TargetPaneTest, RootAndGroupMenusLackTheSingleTargetCommands)
{
    MakeFrame();
    frame->SetContextTargetId("before");
    for (QTreeWidgetItem* item : {Tree().RootItem(), Item("00010001000101", kTreeGroupItem)}) {
        shown.clear();
        pane->OnTreeRightClick(PointOf(item));
        EXPECT_EQ(Tree().SelectedItem(), item);
        std::vector<std::string> commands;
        for (const std::string& line : shown) {
            if (line != "---")
                commands.push_back(line.substr(0, line.find(' ')));
        }
        EXPECT_EQ(commands, (std::vector<std::string>{"32902", "32903", "32868", "32928", "32961"}));
    }
    EXPECT_EQ(frame->ContextTargetId(), "before"); // only a target item sets it
}

TEST_F(TargetPaneTest, RightClickOnAChannelSelectsItAndOnEmptySpaceDoesNothing)
{
    MakeFrame();
    QTreeWidgetItem* t3 = Item("t3", kTreeTargetItem);
    Tree().SelectItem(t3);

    QPoint below = PointOf(Item("t4", kTreeTargetItem)) + QPoint(0, 200);
    ASSERT_EQ(Tree().itemAt(below), nullptr);
    pane->OnTreeRightClick(below);
    EXPECT_EQ(Tree().SelectedItem(), t3);
    EXPECT_EQ(menusShown, 0);

    QTreeWidgetItem* channel = Item("t1.2", kTreeChannelItem);
    pane->OnTreeRightClick(PointOf(channel));
    EXPECT_EQ(Tree().SelectedItem(), channel);
    EXPECT_EQ(menusShown, 0);

    // The context menu request of the tree itself reaches the pane.
    emit Tree().customContextMenuRequested(PointOf(t3));
    EXPECT_EQ(menusShown, 1);
}

TEST_F(TargetPaneTest, ChoosingAMenuEntryRunsTheFramesCommand)
{
    MakeFrame();
    std::vector<std::string> ran;
    frame->SetCommandHandler(res::ID_TREE_MONITOR, [&] { ran.push_back("monitor " + Tree().SelectedItemData()->id); });
    pane->SetMenuPresenter([](QMenu& menu, const QPoint&) {
        for (QAction* action : menu.actions()) {
            if (CommandIdOf(action) == res::ID_TREE_MONITOR)
                action->trigger();
        }
    });
    pane->OnTreeRightClick(PointOf(Item("000100010001", kTreeGroupItem)));
    EXPECT_EQ(ran, std::vector<std::string>{"monitor 000100010001"});
}

TEST_F(TargetPaneTest, DoubleClickLocatesATargetAndPlaysAChannel)
{
    MakeFrame();
    std::vector<std::string> played;
    for (int command : {302, 303})
        frame->SetCommandHandler(command, [&, command] {
            played.push_back(std::to_string(command) + " " + frame->ContextTargetId());
        });

    DoubleClick(Tree().viewport(), PointOf(Item("t1", kTreeTargetItem)));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->calls, (std::vector<std::string>{"zoom 10", "centre 116,39", "circle t1", "draw t1"}));

    Tree().expandAll();
    ProcessPending();
    // Each camera plays the channel its menu entry plays: 302 "前门", 303 "车厢".
    DoubleClick(Tree().viewport(), PointOf(Item("t1.2", kTreeChannelItem)));
    DoubleClick(Tree().viewport(), PointOf(Item("t1.3", kTreeChannelItem)));
    EXPECT_EQ(played, (std::vector<std::string>{"302 t1", "303 t1"}));
    EXPECT_EQ(Item("t1.2", kTreeChannelItem)->text(0), QString::fromUtf8("前门"));

    // The expand button is part of its item too.
    map->calls.clear();
    const QRect t1 = Tree().visualItemRect(Item("t1", kTreeTargetItem));
    DoubleClick(Tree().viewport(), QPoint(t1.left() - Tree().indentation() / 2, t1.center().y()));
    EXPECT_EQ(map->calls, (std::vector<std::string>{"zoom 10", "centre 116,39", "circle t1", "draw t1"}));

    // A group, or a target without a cached position, does nothing.
    map->calls.clear();
    pane->OnTreeDoubleClick(Item("000100010001", kTreeGroupItem));
    pane->OnTreeDoubleClick(Item("t3", kTreeTargetItem));
    EXPECT_TRUE(map->calls.empty());
    EXPECT_EQ(played.size(), 2u);
}

TEST_F(TargetPaneTest, TheSelectedItemStaysSelectedUntilAnotherItemIsChosen)
{
    // The frame's commands act on the selected item; a stray click must not leave none.
    MakeFrame();
    QTreeWidgetItem* t4 = Item("t4", kTreeTargetItem);
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, PointOf(t4));
    ASSERT_EQ(Tree().SelectedItem(), t4);

    const QPoint empty = PointOf(t4) + QPoint(0, 200);
    ASSERT_EQ(Tree().itemAt(empty), nullptr);
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, empty);
    EXPECT_EQ(Tree().SelectedItem(), t4);
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, Qt::ControlModifier, PointOf(t4));
    EXPECT_EQ(Tree().SelectedItem(), t4);

    QTreeWidgetItem* t3 = Item("t3", kTreeTargetItem);
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, PointOf(t3));
    EXPECT_EQ(Tree().SelectedItem(), t3);
    QTest::keyClick(Tree().viewport(), Qt::Key_Down);
    EXPECT_NE(Tree().SelectedItem(), t3); // the keyboard still moves it
    EXPECT_EQ(Tree().selectedItems().size(), 1);
}

} // namespace
