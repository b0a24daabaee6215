#include "ui/tree/CTargetPane.h"

#include "ui/CMainFrame.h"
#include "ui/CPaneToolbar.h"
#include "ui/CToolbarLabel.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"
#include "ui/ToolbarImages.h"
#include "ui/base/UiResources.h"
#include "ui/tree/CTargetTree.h"
#include "ui/model/TargetTreeHelpers.h"
#include "ui/tree/TargetTreeItem.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

namespace {

constexpr int kToolbarId = 188;
constexpr int kSearchLabelId = 110;
constexpr int kSearchBoxId = 111;
constexpr int kTreeId = 118;
constexpr int kVideoMenuTextId = 212; // "视频"
constexpr int kSearchBoxWidth = 100;

// The bitmaps of the state icons, in image-list order.
constexpr int kStateBitmaps[] = {229, 233, 232, 228, 249};

struct MenuRow {
    int command; // 0: separator
    const char* text;
};

// The first pop-up of menu 130, "定位目标".
constexpr MenuRow kTargetMenu[] = {
    {res::ID_TREE_MONITOR, "添加监控"},
    {res::ID_TREE_UNMONITOR, "取消监控"},
    {res::ID_TREE_LOCK, "锁定目标"},
    {0, nullptr},
    {res::ID_TREE_HISTORY, "查看轨迹"},
    {0, nullptr},
    {res::ID_TREE_SMS, "发送短信"},
    {res::ID_TREE_DEVICE_COMMAND, "设备指令"},
    {0, nullptr},
    {res::ID_TREE_RULES, "规则"},
    {res::ID_TREE_ICONS, "图标"},
};

// Commands that act on one target only, removed from the menu of the root and of groups.
bool IsTargetOnlyCommand(int command)
{
    return command == res::ID_TREE_LOCK || command == res::ID_TREE_HISTORY || command == res::ID_TREE_DEVICE_COMMAND;
}

} // namespace

CTargetPane::CTargetPane(TargetTreeSource source, QWidget* parent) : QWidget(parent), source_(source)
{
    setObjectName(QStringLiteral("TargetPane"));
    presenter_ = [](QMenu& menu, const QPoint& globalPos) { menu.exec(globalPos); };
    CreateToolbar();
    CreateTree();
    tree_->SetStateImageList(BuildStateImageList());
    AdjustLayout();
    UpdateToolbar();
}

CTargetPane::~CTargetPane() = default;

void CTargetPane::CreateToolbar()
{
    EnsureUiResources();
    ToolbarImages::Instance().Load();
    toolbar_ = new CPaneToolbar(kToolbarId, this);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar_->SetOwner(this);

    toolbar_->addAction(new CToolbarLabel(kSearchLabelId, LoadStringId(res::IDS_SEARCH), toolbar_));
    searchBox_ = new QLineEdit(toolbar_);
    searchBox_->setObjectName(QStringLiteral("SearchBox%1").arg(kSearchBoxId));
    searchBox_->setFixedWidth(kSearchBoxWidth);
    SetCommandId(toolbar_->addWidget(searchBox_), kSearchBoxId);
    toolbar_->addSeparator();
    toolbar_->InsertCommandButton(res::ID_TARGET_SELECT_MODE)->setCheckable(true);

    connect(searchBox_, &QLineEdit::textChanged, this, [this] { SearchTree(); });
    connect(toolbar_, &CPaneToolbar::commandTriggered, this, [this](int id) {
        RunCommand(id);
        UpdateToolbar();
    });
}

void CTargetPane::CreateTree()
{
    tree_ = new CTargetTree(source_, this);
    tree_->setObjectName(QStringLiteral("TargetTree%1").arg(kTreeId));
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Built hidden: one layout pass when it is shown, not one per item.
    tree_->hide();
    tree_->BeginBuild();
    tree_->InsertRoot();
    tree_->InsertGroups();
    tree_->InsertTargets(true);
    tree_->SortByText(tree_->RootItem());
    tree_->SortByKind(tree_->RootItem());
    tree_->EndBuild();
    tree_->expandItem(tree_->RootItem());
    tree_->show();

    connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) { OnTreeRightClick(pos); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { OnTreeDoubleClick(item); });
    // The box itself is toggled by the tree; the subtree follows it.
    connect(tree_, &CTargetTree::checkClicked, this,
            [this](QTreeWidgetItem* item, bool checked) { tree_->CheckChildren(item, checked); });
    connect(tree_, &CTargetTree::checkBoxesChanged, this, [this] { UpdateToolbar(); });
}

QVector<QPixmap> CTargetPane::BuildStateImageList()
{
    EnsureUiResources();
    QVector<QPixmap> images;
    for (const int bitmap : kStateBitmaps)
        images.push_back(QPixmap::fromImage(LoadMaskedBitmap(bitmap)));
    return images;
}

CMainFrame* CTargetPane::Frame() const
{
    for (QWidget* walk = parentWidget(); walk; walk = walk->parentWidget()) {
        if (auto* frame = qobject_cast<CMainFrame*>(walk))
            return frame;
    }
    return nullptr;
}

// --- Layout and painting ---

void CTargetPane::AdjustLayout()
{
    const int barHeight = toolbar_->sizeHint().height();
    toolbar_->setGeometry(0, 0, width(), barHeight);
    tree_->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
}

void CTargetPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AdjustLayout();
}

void CTargetPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(tree_->geometry().adjusted(-1, -1, 0, 0));
}

// --- Commands of the pane ---

bool CTargetPane::UpdateCommand(int id, CommandState& state)
{
    if (id == res::ID_TARGET_SELECT_MODE) {
        state.checked = tree_->HasCheckBoxes();
        return true;
    }
    if (id == kSearchBoxId) {
        state.enabled = true;
        return true;
    }
    return false;
}

bool CTargetPane::RunCommand(int id)
{
    if (id != res::ID_TARGET_SELECT_MODE)
        return false;
    ToggleCheckBoxes();
    return true;
}

void CTargetPane::UpdateToolbar()
{
    toolbar_->OnUpdateCmdUI(true);
}

void CTargetPane::ToggleCheckBoxes()
{
    if (tree_->HasCheckBoxes())
        tree_->HideCheckBoxes();
    else
        tree_->ShowCheckBoxes();
}

void CTargetPane::SearchTree()
{
    QTreeWidgetItem* root = tree_->RootItem();
    if (!root)
        return;
    std::vector<QTreeWidgetItem*> items{root};
    tree_->CollectItems(root, items);
    for (QTreeWidgetItem* item : items)
        tree_->SetItemBold(item, false);

    const std::u16string search = searchBox_->text().toStdU16String();
    if (search.empty())
        return;
    for (QTreeWidgetItem* item : items) {
        if (SearchTextMatches(item->text(0).toStdU16String(), search)) {
            tree_->SetItemBold(item, true);
            tree_->scrollToItem(item);
            return;
        }
    }
}

// --- Mouse on the tree ---

void CTargetPane::SetMenuPresenter(MenuPresenter presenter)
{
    presenter_ = std::move(presenter);
}

std::unique_ptr<QMenu> CTargetPane::MakeContextMenu(const TargetTreeItem& record)
{
    if (record.kind == kTreeChannelItem)
        return nullptr;
    CMainFrame* frame = Frame();
    auto menu = std::make_unique<QMenu>(QString::fromUtf8("定位目标"), this);
    auto addCommand = [&](QMenu* into, int command, const QString& text) {
        QAction* action = into->addAction(text);
        SetCommandId(action, command);
        action->setStatusTip(CommandPrompt(command));
        connect(action, &QAction::triggered, this, [frame = QPointer<CMainFrame>(frame), command] {
            if (frame)
                frame->RunCommand(command);
        });
    };
    const bool target = record.kind == kTreeTargetItem;
    for (const MenuRow& row : kTargetMenu) {
        if (row.command == 0)
            menu->addSeparator();
        else if (target || !IsTargetOnlyCommand(row.command))
            addCommand(menu.get(), row.command, QString::fromUtf8(row.text));
    }

    TargetInfo info;
    if (target && source_.targets && source_.targets->Find(record.id, &info)) {
        const std::vector<VideoMenuEntry> entries = VideoMenuEntriesOf(info, source_.cameraCodes);
        if (!info.videoDevice.empty()) {
            menu->addSeparator();
            QMenu* video = menu->addMenu(LoadStringId(kVideoMenuTextId));
            for (const VideoMenuEntry& entry : entries)
                addCommand(video, entry.command, AnsiToQString(entry.text));
            // The recordings kept on the vehicle's device.
            video->addSeparator();
            addCommand(video, res::ID_DEVICE_RECORDS, QString::fromUtf8("设备录像"));
        }
    }
    // A command the frame does not handle shows disabled.
    ApplyCommandUpdates(menu->actions(), frame, true);
    return menu;
}

void CTargetPane::OnTreeRightClick(const QPoint& viewportPos)
{
    QTreeWidgetItem* item = tree_->itemAt(viewportPos);
    if (!item)
        return;
    tree_->SelectItem(item);
    const TargetTreeItem* record = CTargetTree::ItemData(item);
    if (!record || record->kind == kTreeChannelItem)
        return;
    if (record->kind == kTreeTargetItem) {
        if (CMainFrame* frame = Frame())
            frame->SetContextTargetId(record->id);
    }
    std::unique_ptr<QMenu> menu = MakeContextMenu(*record);
    if (menu && presenter_)
        presenter_(*menu, tree_->viewport()->mapToGlobal(viewportPos));
}

void CTargetPane::OnTreeDoubleClick(QTreeWidgetItem* item)
{
    const TargetTreeItem* record = CTargetTree::ItemData(item);
    CMainFrame* frame = Frame();
    if (!record || !frame)
        return;
    if (record->kind == kTreeTargetItem) {
        frame->LocateTarget(record->id);
    } else if (record->kind == kTreeChannelItem) {
        std::string targetId;
        int channel = 0;
        if (!SplitChannelId(record->id, targetId, channel))
            return;
        frame->SetContextTargetId(targetId);
        frame->RunCommand(kVideoCommandBase + channel);
    }
}
