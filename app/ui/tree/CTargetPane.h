#pragma once
// The docking pane of the target tree: a small tool bar with the search box and the select-mode
// button above the tree. It turns the operator's mouse actions on the tree into work for the main
// frame: the context menu of an item, finding a target on the map, playing a camera channel, and
// ticking a whole subtree.

#include "ui/CommandTarget.h"
#include "ui/tree/TargetTreeSource.h"

#include <QPixmap>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>

class CMainFrame;
class CPaneToolbar;
class CTargetTree;
class QLineEdit;
class QMenu;
class QTreeWidgetItem;
struct TargetTreeItem;

class CTargetPane : public QWidget, public CommandTarget {
    Q_OBJECT
public:
    // Builds the tool bar, the tree (filled, sorted, the root expanded) and its state icons.
    explicit CTargetPane(TargetTreeSource source, QWidget* parent = nullptr);
    ~CTargetPane() override;

    CTargetTree* Tree() const { return tree_; }
    CPaneToolbar* Toolbar() const { return toolbar_; }
    QLineEdit* SearchBox() const { return searchBox_; }

    // The tool bar on top at its own height, the tree below it.
    void AdjustLayout();
    // Marks the first item, in pre-order from the root, whose text contains the search text.
    void SearchTree();
    // The select mode: check boxes on or off.
    void ToggleCheckBoxes();

    // The pane's own commands: the select-mode button and the search box.
    bool UpdateCommand(int id, CommandState& state) override;
    bool RunCommand(int id) override;

    // Right click at a point of the tree's viewport: selects the item there and shows its
    // context menu (none on empty space or on a channel item).
    void OnTreeRightClick(const QPoint& viewportPos);
    // Double click on an item: a target is found on the map, a channel is played.
    void OnTreeDoubleClick(QTreeWidgetItem* item);
    // The "定位目标" menu for an item, its commands updated by the frame; null for a channel.
    std::unique_ptr<QMenu> MakeContextMenu(const TargetTreeItem& record);

    // Shows a context menu; the default runs it at the point. Tests put their own in.
    using MenuPresenter = std::function<void(QMenu& menu, const QPoint& globalPos)>;
    void SetMenuPresenter(MenuPresenter presenter);

    // The state-icon image list: bitmaps 229, 233, 232, 228 and 249, white transparent.
    static QVector<QPixmap> BuildStateImageList();

    // The main frame that hosts the pane; null when it is not inside one.
    CMainFrame* Frame() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateToolbar();
    void CreateTree();
    void UpdateToolbar();

    TargetTreeSource source_;
    CPaneToolbar* toolbar_ = nullptr;
    QLineEdit* searchBox_ = nullptr;
    CTargetTree* tree_ = nullptr;
    MenuPresenter presenter_;
};
