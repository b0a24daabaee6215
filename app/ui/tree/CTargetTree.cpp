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
constexpr int kFewChildren = 8;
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

// While a whole account is inserted or sorted, the root's subtree is out of the view: items that
// belong to no view change without telling a model, which makes the build linear and several
// times faster (fifty thousand targets with their channels from about a second to about a third
// of one). The root goes back where it was, as expanded as it was, and the current item stays
// current. Between BeginBuild and EndBuild it stays out until the end.
class CTargetTree::DetachedRoot {
public:
    explicit DetachedRoot(CTargetTree& tree) : tree_(tree), took_(tree.HoldRootOut()) {}
    ~DetachedRoot()
    {
        if (took_ && tree_.buildDepth_ == 0)
            tree_.PutRootBack();
    }
    DetachedRoot(const DetachedRoot&) = delete;
    DetachedRoot& operator=(const DetachedRoot&) = delete;

private:
    CTargetTree& tree_;
    bool took_;
};

bool CTargetTree::HoldRootOut()
{
    if (heldOut_.index >= 0 || !root_)
        return false;
    const int index = indexOfTopLevelItem(root_);
    if (index < 0)
        return false;
    heldOut_.index = index;
    heldOut_.expanded = root_->isExpanded();
    QTreeWidgetItem* current = currentItem();
    heldOut_.current = current && IsInSubtree(current, root_) ? current : nullptr;
    takeTopLevelItem(index);
    return true;
}

void CTargetTree::PutRootBack()
{
    if (heldOut_.index < 0)
        return;
    insertTopLevelItem(heldOut_.index, root_);
    root_->setExpanded(heldOut_.expanded);
    if (heldOut_.current)
        setCurrentItem(heldOut_.current);
    heldOut_ = HeldOut{};
}

void CTargetTree::BeginBuild()
{
    ++buildDepth_;
}

void CTargetTree::EndBuild()
{
    if (buildDepth_ > 0 && --buildDepth_ == 0)
        PutRootBack();
}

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
    for (IdIndex& ofKind : index_)
        ofKind.clear();
    otherKinds_.clear();
    repeatedKeys_.clear();
    stateIcons_.clear();
    // A root still held out of the view (a build that never ended) belongs to no widget.
    if (heldOut_.index >= 0)
        delete root_;
    root_ = nullptr;
}

// --- Building ---

CTargetTree::IdIndex& CTargetTree::IndexOf(int kind)
{
    return kind >= 0 && kind < static_cast<int>(index_.size()) ? index_[static_cast<std::size_t>(kind)] : otherKinds_[kind];
}

const CTargetTree::IdIndex* CTargetTree::FindIndexOf(int kind) const
{
    if (kind >= 0 && kind < static_cast<int>(index_.size()))
        return &index_[static_cast<std::size_t>(kind)];
    const auto found = otherKinds_.find(kind);
    return found == otherKinds_.end() ? nullptr : &found->second;
}

QTreeWidgetItem* CTargetTree::AddItem(QTreeWidgetItem* parent, std::string narrowText, std::string id, int kind)
{
    auto* node = new TargetTreeNode(std::move(narrowText), std::move(id), kind);
    if (checkBoxes_)
        node->setCheckState(0, Qt::Unchecked);
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    const std::string& key = node->Record().id;
    if (!IndexOf(kind).emplace(key, node).second)
        repeatedKeys_.emplace(kind, key);
    return node;
}

bool CTargetTree::InsertRoot()
{
    root_ = AddItem(nullptr, QStringToAnsi(LoadStringId(res::IDS_ALL_TARGETS)), std::string(), kTreeRootItem);
    if (buildDepth_ > 0)
        HoldRootOut();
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
    const DetachedRoot detached(*this);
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
    // Only what the tree shows is copied: a whole target record per target would double the
    // allocations of a fifty-thousand-target build.
    struct TreeTarget {
        std::string id;
        std::string displayName;
        std::string groupId;
        std::vector<std::uint8_t> channels;
    };
    std::vector<TreeTarget> targets;
    {
        std::shared_lock guard(source_.targets->lock);
        targets.reserve(source_.targets->map.size());
        for (const auto& [id, target] : source_.targets->map)
            targets.push_back({target.id, target.DisplayName(), target.groupId, target.channels});
    }
    IndexOf(kTreeTargetItem).reserve(IndexOf(kTreeTargetItem).size() + targets.size());
    if (withChannels)
        IndexOf(kTreeChannelItem).reserve(IndexOf(kTreeChannelItem).size() + targets.size() * 2);
    const DetachedRoot detached(*this);
    for (TreeTarget& target : targets)
        AddTarget(std::move(target.id), std::move(target.displayName), target.groupId, target.channels, withChannels);
}

QTreeWidgetItem* CTargetTree::InsertTarget(const TargetInfo& target, bool withChannels)
{
    return AddTarget(target.id, target.DisplayName(), target.groupId, target.channels, withChannels);
}

QTreeWidgetItem* CTargetTree::AddTarget(std::string id, std::string displayName, const std::string& groupId,
                                        const std::vector<std::uint8_t>& channels, bool withChannels)
{
    QTreeWidgetItem* group = FindItem(root_, groupId, kTreeGroupItem);
    QTreeWidgetItem* item = AddItem(group ? group : root_, std::move(displayName), std::move(id), kTreeTargetItem);
    if (withChannels) {
        TargetInfo channelsOf;
        channelsOf.id = ItemData(item)->id;
        channelsOf.channels = channels;
        for (ChannelEntry& channel : ChannelItemsOf(channelsOf, source_.cameraCodes))
            AddItem(item, std::move(channel.text), std::move(channel.id), kTreeChannelItem);
    }
    return item;
}

int CTargetTree::CompareText(const QTreeWidgetItem* a, const QTreeWidgetItem* b)
{
    const TargetTreeNode* nodeA = NodeOf(a);
    const TargetTreeNode* nodeB = NodeOf(b);
    if (nodeA && nodeB)
        return CompareItemText(nodeA->NarrowText(), nodeB->NarrowText()); // no copies in a sort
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
        const auto before = [byKind](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
            return (byKind ? CompareKind(a, b) : CompareText(a, b)) < 0;
        };
        // Children already in order stay where they are (most targets' channels, and every
        // target's after the text sort when it comes to the kinds).
        bool sorted = true;
        for (int i = 1; i < item->childCount() && sorted; ++i)
            sorted = !before(item->child(i), item->child(i - 1));
        if (!sorted && item->childCount() <= kFewChildren) {
            // A target's few channels: moving the ones out of place costs less than taking all.
            for (int i = 1; i < item->childCount(); ++i) {
                if (!before(item->child(i), item->child(i - 1)))
                    continue;
                QTreeWidgetItem* moved = item->takeChild(i);
                int at = i - 1;
                while (at > 0 && before(moved, item->child(at - 1)))
                    --at;
                item->insertChild(at, moved);
            }
        } else if (!sorted) {
            QList<QTreeWidgetItem*> children = item->takeChildren();
            std::stable_sort(children.begin(), children.end(), before);
            item->addChildren(children);
        }
    }
    for (int i = 0; i < item->childCount(); ++i)
        SortChildren(item->child(i), byKind);
}

void CTargetTree::SortByText(QTreeWidgetItem* item)
{
    const DetachedRoot detached(*this);
    SortChildren(item, false);
}

void CTargetTree::SortByKind(QTreeWidgetItem* item)
{
    const DetachedRoot detached(*this);
    SortChildren(item, true);
}

// --- Finding ---

QTreeWidgetItem* CTargetTree::FindItem(QTreeWidgetItem* start, const std::string& id, int kind) const
{
    if (!start)
        return nullptr;
    const IdIndex* ofKind = FindIndexOf(kind);
    if (!ofKind)
        return nullptr;
    const auto found = ofKind->find(id);
    if (found == ofKind->end())
        return nullptr;
    if (repeatedKeys_.empty() || repeatedKeys_.count({kind, id}) == 0)
        return IsInSubtree(found->second, start) ? found->second : nullptr;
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
