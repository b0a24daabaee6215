#include "GuiTestSupport.h"
#include "TargetTreeFixture.h"

#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"

#include <gtest/gtest.h>

namespace {

class TargetTreeTest : public ::testing::Test {
protected:
    void SetUp() override { GuiApp(); }

    // As the target pane builds it.
    void BuildAsPane(CTargetTree& tree)
    {
        tree.InsertRoot();
        tree.InsertGroups();
        tree.InsertTargets(true);
        tree.SortByText(tree.RootItem());
        tree.SortByKind(tree.RootItem());
    }

    TargetTreeFixture fixture;
};

TEST_F(TargetTreeTest, ThePaneBuildNestsGroupsAndPutsGroupsBeforeTargetsEachInTextOrder)
{
    CTargetTree tree(fixture.Source());
    BuildAsPane(tree);
    const std::vector<std::string> expected = {
        "0  全部",
        "  1 000100010003 Alpha",
        "    2 t5 Mm",                 // the custom name is not shown while its switch is off
        "  1 000100010001 北京",
        "    1 00010001000101 城区",
        "      1 0001000100010101 一队",
        "        2 t1 一号车",         // the custom name, its switch is on
        "          3 t1.3 车厢",       // channels in the text order of their names
        "          3 t1.2 前门",       // numbered by position: code 0 has no item but keeps its place
        "    2 t3 a-car",
        "    2 t2 b-car",
        "      3 t2.1  ",              // a camera code without a name: one blank
        "  1 00010001000299 孤儿",     // parent group missing: under the root
        "  2 t4 zz",                   // group missing: under the root
    };
    EXPECT_EQ(OutlineOf(tree), expected);
    // The 4-character group id is not shown.
    EXPECT_EQ(ItemOf(tree, "0001", kTreeGroupItem), nullptr);

    // The same build held out of the view until its end (as the pane does it) gives the same
    // tree, back in the view, with every item found where it is.
    CTargetTree held(fixture.Source());
    held.BeginBuild();
    BuildAsPane(held);
    EXPECT_EQ(held.topLevelItemCount(), 0) << "out of the view while it is built";
    held.EndBuild();
    ASSERT_EQ(held.topLevelItemCount(), 1);
    EXPECT_EQ(held.topLevelItem(0), held.RootItem());
    EXPECT_EQ(OutlineOf(held), expected);
    QTreeWidgetItem* channel = held.FindItem(held.RootItem(), "t1.2", kTreeChannelItem);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(held.indexFromItem(channel).isValid(), true);
    held.SelectItem(channel);
    EXPECT_EQ(held.SelectedItem(), channel);
}

TEST_F(TargetTreeTest, WithoutChannelsAndUnsortedTheItemsKeepTheirInsertionOrder)
{
    // The text-message dialog's use: root, groups, targets without channels, no sorting.
    CTargetTree tree(fixture.Source());
    EXPECT_TRUE(tree.InsertRoot());
    tree.InsertGroups();
    tree.InsertTargets(false);
    const std::vector<std::string> expected = {
        "0  全部",
        "  1 000100010001 北京",
        "    1 00010001000101 城区",
        "      1 0001000100010101 一队",
        "        2 t1 一号车",
        "    2 t2 b-car",
        "    2 t3 a-car",
        "  1 000100010003 Alpha",
        "    2 t5 Mm",
        "  1 00010001000299 孤儿",
        "  2 t4 zz",
    };
    EXPECT_EQ(OutlineOf(tree), expected);
}

TEST_F(TargetTreeTest, FindItemMatchesIdAndKindWithinTheStartItemsSubtree)
{
    // A target whose id happens to be a group's id.
    fixture.AddTarget("000100010003", "twin", "", false, "000100010001", {}, "");
    CTargetTree tree(fixture.Source());
    BuildAsPane(tree);

    QTreeWidgetItem* group = ItemOf(tree, "000100010003", kTreeGroupItem);
    QTreeWidgetItem* twin = ItemOf(tree, "000100010003", kTreeTargetItem);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(twin, nullptr);
    EXPECT_NE(group, twin);
    EXPECT_EQ(group->text(0), QStringLiteral("Alpha"));
    EXPECT_EQ(twin->text(0), QStringLiteral("twin"));

    QTreeWidgetItem* beijing = ItemOf(tree, "000100010001", kTreeGroupItem);
    ASSERT_NE(beijing, nullptr);
    EXPECT_EQ(tree.FindItem(beijing, "000100010001", kTreeGroupItem), beijing); // the start counts
    EXPECT_NE(tree.FindItem(beijing, "t1.2", kTreeChannelItem), nullptr);
    EXPECT_EQ(tree.FindItem(beijing, "t4", kTreeTargetItem), nullptr);          // outside the subtree
    EXPECT_EQ(tree.FindItem(beijing, "T1", kTreeTargetItem), nullptr);          // case-sensitive
    EXPECT_EQ(tree.FindItem(nullptr, "t1", kTreeTargetItem), nullptr);
    EXPECT_EQ(tree.FindItem(tree.RootItem(), "", kTreeRootItem), tree.RootItem());
}

TEST_F(TargetTreeTest, CollectItemsIsPreOrderOfTheDescendants)
{
    CTargetTree tree(fixture.Source());
    BuildAsPane(tree);

    auto idsOf = [&](QTreeWidgetItem* parent) {
        std::vector<QTreeWidgetItem*> items;
        tree.CollectItems(parent, items);
        std::vector<std::string> ids;
        for (QTreeWidgetItem* item : items)
            ids.push_back(CTargetTree::ItemData(item)->id);
        return ids;
    };
    EXPECT_EQ(idsOf(tree.RootItem()),
              (std::vector<std::string>{"000100010003", "t5", "000100010001", "00010001000101", "0001000100010101", "t1",
                                        "t1.3", "t1.2", "t3", "t2", "t2.1", "00010001000299", "t4"}));
    EXPECT_EQ(idsOf(ItemOf(tree, "00010001000101", kTreeGroupItem)),
              (std::vector<std::string>{"0001000100010101", "t1", "t1.3", "t1.2"}));
    EXPECT_TRUE(idsOf(ItemOf(tree, "t4", kTreeTargetItem)).empty());

    // Every record points back at its own item.
    std::vector<QTreeWidgetItem*> all;
    tree.CollectItems(tree.RootItem(), all);
    for (QTreeWidgetItem* item : all)
        EXPECT_EQ(CTargetTree::ItemData(item)->item, item);
}

TEST_F(TargetTreeTest, StateIconsFormASetPerItemThatLeavesTheStoreWhenEmpty)
{
    CTargetTree tree(fixture.Source());
    BuildAsPane(tree);
    QTreeWidgetItem* target = ItemOf(tree, "t1", kTreeTargetItem);
    QTreeWidgetItem* channel = ItemOf(tree, "t1.2", kTreeChannelItem);

    tree.SetStateIcon(target, kStateIconVideoOffline, false);
    tree.SetStateIcon(target, kStateIconVideoOnline, false);
    tree.SetStateIcon(target, kStateIconVideoOnline, false); // twice: one copy
    EXPECT_EQ(tree.StateIcons(target), (std::set<int>{kStateIconVideoOnline, kStateIconVideoOffline}));

    tree.SetStateIcon(target, kStateIconPlaying, true); // not set: nothing changes
    EXPECT_EQ(tree.StateIcons(target).size(), 2u);

    // The main frame's online switch: add 1, remove 2.
    tree.SetStateIcon(target, kStateIconVideoOffline, true);
    EXPECT_EQ(tree.StateIcons(target), std::set<int>{kStateIconVideoOnline});
    tree.SetStateIcon(target, kStateIconVideoOnline, true);
    EXPECT_FALSE(tree.HasStateIcons(target));

    tree.SetStateIcon(channel, kStateIconPlaying, false);
    EXPECT_EQ(tree.StateIcons(channel), std::set<int>{kStateIconPlaying});
    EXPECT_FALSE(tree.HasStateIcons(target));

    // Painting an item with icons draws them without touching the tree's content.
    tree.SetStateImageList(CTargetPane::BuildStateImageList());
    tree.expandAll();
    tree.resize(300, 400);
    QImage picture(300, 400, QImage::Format_ARGB32);
    tree.render(&picture);
    EXPECT_EQ(tree.StateIcons(channel), std::set<int>{kStateIconPlaying});
}

TEST_F(TargetTreeTest, AnIconStaysInSightWhenItsItemsTextIsTooLongForTheRow)
{
    CTargetTree tree(fixture.Source());
    BuildAsPane(tree);
    const QVector<QPixmap> images = CTargetPane::BuildStateImageList();
    tree.SetStateImageList(images);
    tree.expandAll();
    QTreeWidgetItem* channel = ItemOf(tree, "t1.3", kTreeChannelItem);
    tree.SetStateIcon(channel, kStateIconPlaying, false);
    const QColor playing = images[kStateIconPlaying].toImage().pixelColor(8, 7);
    ASSERT_NE(playing, QColor(Qt::white));
    auto iconShown = [&](int width) {
        tree.resize(width, 400);
        tree.show();
        QCoreApplication::processEvents();
        const QImage picture = tree.viewport()->grab().toImage();
        const QRect row = tree.visualItemRect(channel).intersected(picture.rect());
        for (int y = row.top(); y <= row.bottom(); ++y) {
            for (int x = row.left(); x <= row.right(); ++x) {
                if (picture.pixelColor(x, y) == playing)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(iconShown(300));
    EXPECT_TRUE(iconShown(tree.visualItemRect(channel).left() + 32)) << "the text gives way";
}

TEST_F(TargetTreeTest, TheStateImageListHoldsFiveMaskedPicturesInOrder)
{
    const QVector<QPixmap> images = CTargetPane::BuildStateImageList();
    ASSERT_EQ(images.size(), 5);
    for (int i = 0; i < images.size(); ++i) {
        ASSERT_FALSE(images[i].isNull()) << i;
        const QImage image = images[i].toImage();
        EXPECT_EQ(image.width(), 16) << i;
        EXPECT_EQ(image.height(), i == kStateIconPlaying ? 16 : 15) << i;
        // White is transparent: the corners of every picture are background.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << i;
        bool opaque = false;
        for (int y = 0; y < image.height() && !opaque; ++y)
            for (int x = 0; x < image.width() && !opaque; ++x)
                opaque = qAlpha(image.pixel(x, y)) == 255;
        EXPECT_TRUE(opaque) << i;
    }
    // The online and offline cameras differ.
    EXPECT_NE(images[kStateIconVideoOnline].toImage(), images[kStateIconVideoOffline].toImage());
}

TEST_F(TargetTreeTest, CheckBoxesAppearUntickedAndLeaveNoCheckStateWhenHidden)
{
    CTargetTree tree(fixture.Source());
    BuildAsPane(tree);
    std::vector<QTreeWidgetItem*> all{tree.RootItem()};
    tree.CollectItems(tree.RootItem(), all);

    QTreeWidgetItem* beijing = ItemOf(tree, "000100010001", kTreeGroupItem);
    tree.SetCheck(beijing, true); // no boxes yet: nothing
    EXPECT_FALSE(tree.GetCheck(beijing));

    tree.ShowCheckBoxes();
    ASSERT_TRUE(tree.HasCheckBoxes());
    for (QTreeWidgetItem* item : all) {
        EXPECT_EQ(item->data(0, Qt::CheckStateRole).toInt(), Qt::Unchecked);
        EXPECT_FALSE(tree.GetCheck(item));
    }

    tree.CheckChildren(beijing, true);
    EXPECT_FALSE(tree.GetCheck(beijing)); // the item itself is the control's to toggle
    std::vector<QTreeWidgetItem*> below;
    tree.CollectItems(beijing, below);
    ASSERT_EQ(below.size(), 8u);
    for (QTreeWidgetItem* item : below)
        EXPECT_TRUE(tree.GetCheck(item)) << CTargetTree::ItemData(item)->id;
    EXPECT_FALSE(tree.GetCheck(ItemOf(tree, "t4", kTreeTargetItem)));
    EXPECT_FALSE(tree.GetCheck(ItemOf(tree, "t5", kTreeTargetItem)));

    tree.HideCheckBoxes();
    EXPECT_FALSE(tree.HasCheckBoxes());
    for (QTreeWidgetItem* item : all) {
        EXPECT_FALSE(tree.GetCheck(item));
        EXPECT_FALSE(item->data(0, Qt::CheckStateRole).isValid());
    }

    // Switched on again, nothing is ticked from before.
    tree.ShowCheckBoxes();
    EXPECT_FALSE(tree.GetCheck(ItemOf(tree, "t1", kTreeTargetItem)));
}

TEST_F(TargetTreeTest, TheSelectedItemsRecordIsTheOneOfTheSelectedItem)
{
    CTargetTree tree(fixture.Source());
    BuildAsPane(tree);
    EXPECT_EQ(tree.SelectedItemData(), nullptr);
    tree.SelectItem(ItemOf(tree, "t2", kTreeTargetItem));
    ASSERT_NE(tree.SelectedItemData(), nullptr);
    EXPECT_EQ(tree.SelectedItemData()->id, "t2");
    EXPECT_EQ(tree.SelectedItemData()->kind, kTreeTargetItem);
}

} // namespace
