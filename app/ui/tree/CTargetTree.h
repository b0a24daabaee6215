#pragma once
// The tree of the account's targets: one root item "全部", the groups nested by their ids, the
// targets under their groups and, under every target, one item per camera channel. Built once
// from the data centre's caches; afterwards only its check boxes, bold marks and the small
// state icons behind the item texts change.

#include "ui/tree/TargetTreeItem.h"
#include "ui/tree/TargetTreeSource.h"

#include <QPixmap>
#include <QTreeWidget>
#include <QVector>
#include <array>
#include <map>
#include <set>
#include <string>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

// State icons: indices into the state-icon image list.
constexpr int kStateIconLocked = 0;
constexpr int kStateIconVideoOnline = 1;
constexpr int kStateIconVideoOffline = 2;
constexpr int kStateIconSound = 3;
constexpr int kStateIconPlaying = 4;

class CTargetTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CTargetTree(TargetTreeSource source, QWidget* parent = nullptr);
    ~CTargetTree() override;

    // --- Building ---
    // Inserts the root item "全部" (empty id, kind 0) as the last top-level item.
    bool InsertRoot();
    // Inserts every group of the group cache, parents before their children.
    void InsertGroups();
    // Inserts one group under its parent group's item, or under the root when the parent has none.
    QTreeWidgetItem* InsertGroup(const GroupInfo& group);
    // Inserts every target of the target cache in id order.
    void InsertTargets(bool withChannels);
    // Inserts one target under its group's item (or the root) and, with channels, its channel items.
    QTreeWidgetItem* InsertTarget(const TargetInfo& target, bool withChannels);
    // A whole build (the root, the groups, the targets and the sorts) between these two keeps the
    // root's subtree out of the view until the end, which spares the view every step of it. The
    // root is part of the tree again after EndBuild.
    void BeginBuild();
    void EndBuild();
    // Sort the children of the item and of all its descendants.
    void SortByText(QTreeWidgetItem* item);
    void SortByKind(QTreeWidgetItem* item);
    static int CompareText(const QTreeWidgetItem* a, const QTreeWidgetItem* b);
    static int CompareKind(const QTreeWidgetItem* a, const QTreeWidgetItem* b);

    // --- Finding ---
    QTreeWidgetItem* RootItem() const { return root_; }
    // The first item in depth-first pre-order from `start` (itself included) whose record has
    // exactly this id and kind; null when none.
    QTreeWidgetItem* FindItem(QTreeWidgetItem* start, const std::string& id, int kind) const;
    // Appends every descendant of `parent`, each item before its children and its children
    // before its next sibling.
    void CollectItems(QTreeWidgetItem* parent, std::vector<QTreeWidgetItem*>& items) const;
    // The record of an item; null for an item the tree did not insert.
    static const TargetTreeItem* ItemData(const QTreeWidgetItem* item);
    QTreeWidgetItem* SelectedItem() const;
    // The record of the selected item; null when nothing is selected.
    const TargetTreeItem* SelectedItemData() const;
    void SelectItem(QTreeWidgetItem* item);

    // --- State icons ---
    // A copy of the owner's image list (indices as the kStateIcon constants).
    void SetStateImageList(const QVector<QPixmap>& images);
    const QVector<QPixmap>& StateImageList() const { return stateImages_; }
    // Adds the icon to the item's set, or removes it; repaints the item.
    void SetStateIcon(QTreeWidgetItem* item, int iconIndex, bool remove);
    // The item's icons in ascending order; empty when it has none.
    std::set<int> StateIcons(const QTreeWidgetItem* item) const;
    bool HasStateIcons(const QTreeWidgetItem* item) const { return stateIcons_.count(item) > 0; }

    // --- Check boxes ---
    // Switches the check boxes on: every item shows an unticked box.
    void ShowCheckBoxes();
    // Switches them off and clears every item's check state.
    void HideCheckBoxes();
    bool HasCheckBoxes() const { return checkBoxes_; }
    // Whether the item is ticked; false while the tree shows no check boxes.
    bool GetCheck(const QTreeWidgetItem* item) const;
    void SetCheck(QTreeWidgetItem* item, bool checked);
    // Gives every descendant of the item this check state.
    void CheckChildren(QTreeWidgetItem* item, bool checked);

    // --- Marks ---
    void SetItemBold(QTreeWidgetItem* item, bool bold);
    bool IsItemBold(const QTreeWidgetItem* item) const;

    // The user clicked an item's check box; `checked` is the box's new state. Called by the
    // tree's item painter.
    void NotifyCheckClicked(QTreeWidgetItem* item, bool checked);

protected:
    // The selected item stays selected until another item is chosen: a click on empty space or a
    // control-click on the selected item does not leave the tree without one.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    // A double click on any part of an item, its expand button included, is a double click on
    // the item.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

signals:
    // The user ticked or unticked an item's check box with the mouse.
    void checkClicked(QTreeWidgetItem* item, bool checked);
    // The check boxes were switched on or off.
    void checkBoxesChanged();

private:
    class DetachedRoot;
    // Takes the root's subtree out of the view (false when it is out already or not in it), and
    // puts it back where it was.
    bool HoldRootOut();
    void PutRootBack();
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, std::string narrowText, std::string id, int kind);
    QTreeWidgetItem* AddTarget(std::string id, std::string displayName, const std::string& groupId,
                               const std::vector<std::uint8_t>& channels, bool withChannels);
    void SortChildren(QTreeWidgetItem* item, bool byKind);

    TargetTreeSource source_;
    QTreeWidgetItem* root_ = nullptr;
    // Items by kind and id, so that the lookups of a build stay linear in the number of items:
    // the first item inserted with each key, and the keys that more than one item carries.
    // The keys view the ids in the items' own records, so a build makes no key copies.
    using IdIndex = std::unordered_map<std::string_view, QTreeWidgetItem*>;
    struct HeldOut {
        int index = -1; // the root's place among the top-level items; -1: in the view
        bool expanded = false;
        QTreeWidgetItem* current = nullptr;
    };
    HeldOut heldOut_;
    int buildDepth_ = 0;
    std::array<IdIndex, 4> index_; // by kind (root, group, target, channel)
    std::map<int, IdIndex> otherKinds_;
    IdIndex& IndexOf(int kind);
    const IdIndex* FindIndexOf(int kind) const;
    std::set<std::pair<int, std::string>> repeatedKeys_;
    std::map<const QTreeWidgetItem*, std::set<int>> stateIcons_;
    QVector<QPixmap> stateImages_;
    bool checkBoxes_ = false;
    bool doubleClickSignalled_ = false;
};
