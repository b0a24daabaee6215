#include "ui/tree/CTargetTree.h"

#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"
#include "ui/model/TargetTreeHelpers.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <mutex>
#include <shared_mutex>

namespace {

constexpr int kNodeType = QTreeWidgetItem::UserType + 140;
constexpr int kFirstIconOffset = 4;
constexpr int kIconSpacing = 20;
constexpr int kStateIconWidth = 16;

// A tree item with its record, and the narrow text it was inserted with (the sort compares
// narrow texts).
class TargetTreeNode : public QTreeWidgetItem {
public:
    TargetTreeNode(std::string narrowText, std::string id, int kind)
        : QTreeWidgetItem(kNodeType), narrowText_(std::move(narrowText))
    {
        record_.id = std::move(id);
        record_.kind = kind;
        record_.item = this;
        setText(0, AnsiToQString(narrowText_));
    }

    const TargetTreeItem& Record() const { return record_; }
    const std::string& NarrowText() const { return narrowText_; }

private:
    TargetTreeItem record_;
    std::string narrowText_;
};

const TargetTreeNode* NodeOf(const QTreeWidgetItem* item)
{
    return item && item->type() == kNodeType ? static_cast<const TargetTreeNode*>(item) : nullptr;
}

bool IsInSubtree(const QTreeWidgetItem* item, const QTreeWidgetItem* top)
{
    for (const QTreeWidgetItem* walk = item; walk; walk = walk->parent()) {
        if (walk == top)
            return true;
    }
    return false;
}

// Paints the state icons behind an item's text, and tells the tree when the mouse toggled a
// check box.
class StateIconDelegate : public QStyledItemDelegate {
public:
    explicit StateIconDelegate(CTargetTree* tree) : QStyledItemDelegate(tree), tree_(tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QTreeWidgetItem* item = tree_->itemFromIndex(index);
        const std::set<int> icons = item ? tree_->StateIcons(item) : std::set<int>();
        QStyleOptionViewItem itemOption = option;
        initStyleOption(&itemOption, index);
        const QWidget* widget = itemOption.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (icons.empty() || !style) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QRect textArea = style->subElementRect(QStyle::SE_ItemViewItemText, &itemOption, widget);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const int textRight = textArea.left() + itemOption.fontMetrics.horizontalAdvance(itemOption.text) + 2 * margin;
        // A text too long for the row gives way to the icons, so that they stay in sight.
        const int iconsWidth =
            kFirstIconOffset + kIconSpacing * (static_cast<int>(icons.size()) - 1) + kStateIconWidth;
        const int room = option.rect.right() + 1 - iconsWidth;
        QStyleOptionViewItem shortened = option;
        if (textRight > room)
            shortened.rect.setRight(std::max(textArea.left(), room) - 1);
        QStyledItemDelegate::paint(painter, shortened, index);
        int x = std::min(textRight, std::max(textArea.left(), room)) + kFirstIconOffset;
        const QVector<QPixmap>& images = tree_->StateImageList();
        for (const int icon : icons) {
            if (icon >= 0 && icon < images.size())
                painter->drawPixmap(x, textArea.top(), images[icon]);
            x += kIconSpacing;
        }
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        const QVariant before = index.data(Qt::CheckStateRole);
        const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
        if (event->type() != QEvent::MouseButtonRelease || !before.isValid())
            return handled;
        const QVariant after = index.data(Qt::CheckStateRole);
        if (after != before) {
            if (QTreeWidgetItem* item = tree_->itemFromIndex(index))
                tree_->NotifyCheckClicked(item, after.toInt() == Qt::Checked);
        }
        return handled;
    }

private:
    CTargetTree* tree_;
};

} // namespace

CTargetTree::CTargetTree(TargetTreeSource source, QWidget* parent) : QTreeWidget(parent), source_(source)
{
    setObjectName(QStringLiteral("TargetTree"));
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setItemDelegate(new StateIconDelegate(this));
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { doubleClickSignalled_ = true; });
}

CTargetTree::~CTargetTree()
{
    // The records live in the items; drop the lookups before the items go.
    index_.clear();
    stateIcons_.clear();
    root_ = nullptr;
}

// --- Building ---

std::string CTargetTree::IndexKey(const std::string& id, int kind)
{
    std::string key(1, static_cast<char>('0' + kind));
    key += id;
    return key;
}

QTreeWidgetItem* CTargetTree::AddItem(QTreeWidgetItem* parent, const std::string& narrowText, const std::string& id,
                                      int kind)
{
    auto* node = new TargetTreeNode(narrowText, id, kind);
    if (checkBoxes_)
        node->setCheckState(0, Qt::Unchecked);
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    index_[IndexKey(id, kind)].push_back(node);
    return node;
}

bool CTargetTree::InsertRoot()
{
    root_ = AddItem(nullptr, QStringToAnsi(LoadStringId(res::IDS_ALL_TARGETS)), std::string(), kTreeRootItem);
    return true;
}

void CTargetTree::InsertGroups()
{
    if (!source_.groups)
        return;
    std::map<std::string, GroupInfo> groups;
    {
        std::shared_lock guard(source_.groups->lock);
        groups = source_.groups->map;
    }
    for (const GroupInfo& group : GroupsInInsertOrder(groups))
        InsertGroup(group);
}

QTreeWidgetItem* CTargetTree::InsertGroup(const GroupInfo& group)
{
    QTreeWidgetItem* parent = FindItem(root_, ParentGroupId(group.id), kTreeGroupItem);
    return AddItem(parent ? parent : root_, group.name, group.id, kTreeGroupItem);
}

void CTargetTree::InsertTargets(bool withChannels)
{
    if (!source_.targets)
        return;
    std::map<std::string, TargetInfo> targets;
    {
        std::shared_lock guard(source_.targets->lock);
        targets = source_.targets->map;
    }
    for (const auto& entry : targets)
        InsertTarget(entry.second, withChannels);
}

QTreeWidgetItem* CTargetTree::InsertTarget(const TargetInfo& target, bool withChannels)
{
    QTreeWidgetItem* group = FindItem(root_, target.groupId, kTreeGroupItem);
    QTreeWidgetItem* item = AddItem(group ? group : root_, target.DisplayName(), target.id, kTreeTargetItem);
    if (withChannels) {
        for (const ChannelEntry& channel : ChannelItemsOf(target, source_.cameraCodes))
            AddItem(item, channel.text, channel.id, kTreeChannelItem);
    }
    return item;
}

int CTargetTree::CompareText(const QTreeWidgetItem* a, const QTreeWidgetItem* b)
{
    const TargetTreeNode* nodeA = NodeOf(a);
    const TargetTreeNode* nodeB = NodeOf(b);
    const std::string textA = nodeA ? nodeA->NarrowText() : QStringToAnsi(a->text(0));
    const std::string textB = nodeB ? nodeB->NarrowText() : QStringToAnsi(b->text(0));
    return CompareItemText(textA, textB);
}

int CTargetTree::CompareKind(const QTreeWidgetItem* a, const QTreeWidgetItem* b)
{
    const TargetTreeItem* recordA = ItemData(a);
    const TargetTreeItem* recordB = ItemData(b);
    const int kindA = recordA ? recordA->kind : -1;
    const int kindB = recordB ? recordB->kind : -1;
    return kindA > kindB ? 1 : (kindA < kindB ? -1 : 0);
}

void CTargetTree::SortChildren(QTreeWidgetItem* item, bool byKind)
{
    if (!item)
        return;
    if (item->childCount() > 1) {
        QList<QTreeWidgetItem*> children = item->takeChildren();
        std::stable_sort(children.begin(), children.end(), [byKind](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
            return (byKind ? CompareKind(a, b) : CompareText(a, b)) < 0;
        });
        item->addChildren(children);
    }
    for (int i = 0; i < item->childCount(); ++i)
        SortChildren(item->child(i), byKind);
}

void CTargetTree::SortByText(QTreeWidgetItem* item)
{
    SortChildren(item, false);
}

void CTargetTree::SortByKind(QTreeWidgetItem* item)
{
    SortChildren(item, true);
}

// --- Finding ---

QTreeWidgetItem* CTargetTree::FindItem(QTreeWidgetItem* start, const std::string& id, int kind) const
{
    if (!start)
        return nullptr;
    const auto found = index_.find(IndexKey(id, kind));
    if (found != index_.end() && found->second.size() == 1)
        return IsInSubtree(found->second.front(), start) ? found->second.front() : nullptr;
    if (found == index_.end())
        return nullptr;
    // The same id twice: the first in pre-order wins.
    const TargetTreeItem* record = ItemData(start);
    if (record && record->kind == kind && record->id == id)
        return start;
    std::vector<QTreeWidgetItem*> items;
    CollectItems(start, items);
    for (QTreeWidgetItem* item : items) {
        record = ItemData(item);
        if (record && record->kind == kind && record->id == id)
            return item;
    }
    return nullptr;
}

void CTargetTree::CollectItems(QTreeWidgetItem* parent, std::vector<QTreeWidgetItem*>& items) const
{
    if (!parent)
        return;
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        items.push_back(child);
        CollectItems(child, items);
    }
}

const TargetTreeItem* CTargetTree::ItemData(const QTreeWidgetItem* item)
{
    const TargetTreeNode* node = NodeOf(item);
    return node ? &node->Record() : nullptr;
}

QTreeWidgetItem* CTargetTree::SelectedItem() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

const TargetTreeItem* CTargetTree::SelectedItemData() const
{
    return ItemData(SelectedItem());
}

void CTargetTree::SelectItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}

QItemSelectionModel::SelectionFlags CTargetTree::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QTreeWidget::selectionCommand(index, event);
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return flags;
}

void CTargetTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The view leaves a double click on the expand button out, and one whose first click landed
    // on another row it takes as a press; the hit is still on this item.
    doubleClickSignalled_ = false;
    QTreeWidget::mouseDoubleClickEvent(event);
    if (doubleClickSignalled_ || event->button() != Qt::LeftButton)
        return;
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint()))
        emit itemDoubleClicked(item, 0);
}

// --- State icons ---

void CTargetTree::SetStateImageList(const QVector<QPixmap>& images)
{
    stateImages_ = images;
    viewport()->update();
}

void CTargetTree::SetStateIcon(QTreeWidgetItem* item, int iconIndex, bool remove)
{
    if (!item)
        return;
    if (remove) {
        const auto found = stateIcons_.find(item);
        if (found != stateIcons_.end()) {
            found->second.erase(iconIndex);
            if (found->second.empty())
                stateIcons_.erase(found);
        }
    } else {
        stateIcons_[item].insert(iconIndex);
    }
    viewport()->update(visualItemRect(item));
}

std::set<int> CTargetTree::StateIcons(const QTreeWidgetItem* item) const
{
    const auto found = stateIcons_.find(item);
    return found == stateIcons_.end() ? std::set<int>() : found->second;
}

// --- Check boxes ---

void CTargetTree::ShowCheckBoxes()
{
    if (checkBoxes_ || !root_)
        return;
    checkBoxes_ = true;
    std::vector<QTreeWidgetItem*> items{root_};
    CollectItems(root_, items);
    for (QTreeWidgetItem* item : items) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    emit checkBoxesChanged();
}

void CTargetTree::HideCheckBoxes()
{
    checkBoxes_ = false;
    if (root_) {
        std::vector<QTreeWidgetItem*> items{root_};
        CollectItems(root_, items);
        for (QTreeWidgetItem* item : items) {
            item->setData(0, Qt::CheckStateRole, QVariant());
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        }
    }
    emit checkBoxesChanged();
}

bool CTargetTree::GetCheck(const QTreeWidgetItem* item) const
{
    return checkBoxes_ && item && item->data(0, Qt::CheckStateRole).isValid() && item->checkState(0) == Qt::Checked;
}

void CTargetTree::SetCheck(QTreeWidgetItem* item, bool checked)
{
    if (checkBoxes_ && item)
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void CTargetTree::CheckChildren(QTreeWidgetItem* item, bool checked)
{
    std::vector<QTreeWidgetItem*> items;
    CollectItems(item, items);
    for (QTreeWidgetItem* child : items)
        SetCheck(child, checked);
}

void CTargetTree::NotifyCheckClicked(QTreeWidgetItem* item, bool checked)
{
    emit checkClicked(item, checked);
}

// --- Marks ---

void CTargetTree::SetItemBold(QTreeWidgetItem* item, bool bold)
{
    if (!item || item->font(0).bold() == bold)
        return;
    QFont font = item->font(0);
    font.setBold(bold);
    item->setFont(0, font);
}

bool CTargetTree::IsItemBold(const QTreeWidgetItem* item) const
{
    return item && item->font(0).bold();
}
