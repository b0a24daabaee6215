#include "ui/CCustomizeDlg.h"

#include "ui/CLumMenuBar.h"
#include "ui/CLumToolbar.h"
#include "ui/CMainFrame.h"
#include "ui/CommandTarget.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <set>

namespace {

constexpr int kNavigationWidth = 90;
constexpr int kCommandIdRole = Qt::UserRole;

// A menu or button text as a list shows it: without its access key ("系统(&S)" → "系统").
QString WithoutAccessKey(QString text)
{
    static const QRegularExpression inBrackets(QStringLiteral("\\(&?[A-Za-z]\\)"));
    text.remove(inBrackets);
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral(" ..."), QStringLiteral("..."));
    return text.trimmed();
}

// The commands that the actions carry, sub-menus included, each once, in menu order. A command
// of a sub-menu reads with the sub-menu's title before it ("应用程序外观 > Office 2007 > Blue
// Style"), so that the sub-menus' like-named entries stay apart.
void CollectCommands(const QList<QAction*>& actions, std::vector<std::pair<int, QString>>& out, std::set<int>& seen,
                     const QString& path = QString())
{
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu()) {
            emit menu->aboutToShow(); // a menu that fills itself when it opens (the tool-bar list)
            CollectCommands(menu->actions(), out, seen,
                            path + WithoutAccessKey(action->text()) + QStringLiteral(" > "));
            continue;
        }
        const int id = CommandIdOf(action);
        if (id <= 0 || !seen.insert(id).second)
            continue;
        out.emplace_back(id, path + WithoutAccessKey(action->text()));
    }
}

struct Category {
    QString title;
    std::vector<std::pair<int, QString>> commands;
};

std::vector<Category> CategoriesOf(CMainFrame& frame)
{
    std::vector<Category> categories;
    Category all{U("全部命令"), {}};
    std::set<int> inAll;
    const auto add = [&](const QString& title, const QList<QAction*>& actions) {
        Category category{WithoutAccessKey(title), {}};
        std::set<int> seen;
        CollectCommands(actions, category.commands, seen);
        if (category.commands.empty())
            return;
        CollectCommands(actions, all.commands, inAll);
        categories.push_back(std::move(category));
    };
    // A command right on the menu bar (the about box) has no menu to be the category of: it is
    // among all commands only.
    QList<QAction*> onTheBar;
    if (CLumMenuBar* bar = frame.MenuBarEx()) {
        for (QAction* action : bar->actions()) {
            if (action->menu())
                add(action->text(), action->menu()->actions());
            else
                onTheBar.push_back(action);
        }
    }
    for (CLumToolbar* toolbar : frame.Toolbars())
        add(toolbar->windowTitle(), toolbar->actions());
    CollectCommands(onTheBar, all.commands, inAll);
    categories.push_back(std::move(all));
    return categories;
}

} // namespace

CCustomizeDlg::CCustomizeDlg(CMainFrame& frame) : QDialog(&frame), frame_(&frame)
{
    setObjectName(QStringLiteral("CCustomizeDlg"));
    setWindowTitle(CommandTip(res::ID_VIEW_CUSTOMIZE));
    setModal(false);

    navigation_ = new QListWidget(this);
    navigation_->setFixedWidth(kNavigationWidth);
    stack_ = new QStackedWidget(this);
    const std::pair<const char*, QWidget*> pages[] = {
        {"工具栏", MakeToolbarsPage()}, {"命令", MakeCommandsPage()}, {"键盘", MakeKeyboardPage()},
        {"选项", MakeOptionsPage()}};
    for (const auto& [title, page] : pages) {
        navigation_->addItem(U(title));
        stack_->addWidget(page);
    }
    connect(navigation_, &QListWidget::currentRowChanged, stack_, &QStackedWidget::setCurrentIndex);

    auto* buttons = new QDialogButtonBox(this);
    close_ = buttons->addButton(U("关闭"), QDialogButtonBox::RejectRole);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);

    auto* pagesRow = new QHBoxLayout();
    pagesRow->addWidget(navigation_);
    pagesRow->addWidget(stack_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pagesRow, 1);
    layout->addWidget(buttons);

    FillBarList();
    ShowOptions();
    SetActivePage(kToolbarsPage);
    resize(620, 400);
}

void CCustomizeDlg::SetActivePage(Page page)
{
    navigation_->setCurrentRow(page);
    stack_->setCurrentIndex(page);
}

// --- Tool bars and panes ---

QWidget* CCustomizeDlg::MakeToolbarsPage()
{
    auto* page = new QWidget(this);
    bars_ = new QListWidget(page);
    bars_->setObjectName(QStringLiteral("BarList"));
    connect(bars_, &QListWidget::itemChanged, this, &CCustomizeDlg::OnBarItemChanged);
    textLabels_ = new QCheckBox(U("显示文本标签(&T)"), page);
    connect(textLabels_, &QCheckBox::toggled, this, &CCustomizeDlg::ApplyOptions);
    reset_ = new QPushButton(U("全部重置(&R)"), page);
    reset_->setToolTip(U("恢复工具栏和窗格的默认布局"));
    connect(reset_, &QPushButton::clicked, this, [this] {
        if (frame_)
            frame_->ResetLayout();
    });

    auto* side = new QVBoxLayout();
    side->addWidget(reset_);
    side->addStretch(1);
    auto* row = new QHBoxLayout();
    row->addWidget(bars_, 1);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* barsLabel = new QLabel(U("工具栏和窗格(&A):"), page);
    barsLabel->setBuddy(bars_);
    layout->addWidget(barsLabel);
    layout->addLayout(row, 1);
    layout->addWidget(textLabels_);
    return page;
}

void CCustomizeDlg::FillBarList()
{
    if (!frame_)
        return;
    filling_ = true;
    bars_->clear();
    std::vector<QWidget*> shown;
    for (CLumToolbar* bar : frame_->Toolbars())
        shown.push_back(bar);
    for (QDockWidget* pane : frame_->PanesInListOrder())
        shown.push_back(pane);
    for (QWidget* window : shown) {
        auto* item = new QListWidgetItem(window->windowTitle(), bars_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(window->isHidden() ? Qt::Unchecked : Qt::Checked);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(window)));
        // Shown or hidden elsewhere (its ×, the tool-bar list): the mark follows.
        QAction* toggle = nullptr;
        if (auto* bar = qobject_cast<QToolBar*>(window))
            toggle = bar->toggleViewAction();
        else if (auto* pane = qobject_cast<QDockWidget*>(window))
            toggle = pane->toggleViewAction();
        if (toggle)
            connect(toggle, &QAction::toggled, item->listWidget(), [this, window](bool on) {
                for (int row = 0; row < bars_->count(); ++row) {
                    QListWidgetItem* it = bars_->item(row);
                    if (it->data(Qt::UserRole).value<QObject*>() != window)
                        continue;
                    const bool was = filling_;
                    filling_ = true;
                    it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
                    filling_ = was;
                }
            });
    }
    filling_ = false;
}

void CCustomizeDlg::OnBarItemChanged(QListWidgetItem* item)
{
    if (filling_ || !item)
        return;
    auto* window = qobject_cast<QWidget*>(item->data(Qt::UserRole).value<QObject*>());
    if (!window)
        return;
    const bool show = item->checkState() == Qt::Checked;
    window->setVisible(show);
    if (show)
        window->raise();
}

// --- Commands ---

QWidget* CCustomizeDlg::MakeCommandsPage()
{
    auto* page = new QWidget(this);
    categories_ = new QListWidget(page);
    categories_->setObjectName(QStringLiteral("CategoryList"));
    commands_ = new QListWidget(page);
    commands_->setObjectName(QStringLiteral("CommandList"));
    description_ = new QLabel(page);
    description_->setWordWrap(true);
    description_->setTextFormat(Qt::PlainText);
    description_->setMinimumHeight(36);

    if (frame_) {
        for (const Category& category : CategoriesOf(*frame_)) {
            auto* item = new QListWidgetItem(category.title, categories_);
            QVariantList ids;
            QStringList texts;
            for (const auto& [id, text] : category.commands) {
                ids.push_back(id);
                texts.push_back(text);
            }
            item->setData(kCommandIdRole, ids);
            item->setData(kCommandIdRole + 1, texts);
        }
    }
    connect(categories_, &QListWidget::currentRowChanged, this, &CCustomizeDlg::FillCommands);
    connect(commands_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        description_->setText(item ? CommandPrompt(item->data(kCommandIdRole).toInt()) : QString());
    });
    categories_->setCurrentRow(0);

    auto* lists = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    auto* categoriesLabel = new QLabel(U("类别(&G):"), page);
    categoriesLabel->setBuddy(categories_);
    left->addWidget(categoriesLabel);
    left->addWidget(categories_, 1);
    auto* right = new QVBoxLayout();
    auto* commandsLabel = new QLabel(U("命令(&D):"), page);
    commandsLabel->setBuddy(commands_);
    right->addWidget(commandsLabel);
    right->addWidget(commands_, 1);
    lists->addLayout(left, 2);
    lists->addLayout(right, 3);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(lists, 1);
    layout->addWidget(new QLabel(U("说明:"), page));
    layout->addWidget(description_);
    return page;
}

void CCustomizeDlg::FillCommands(int categoryRow)
{
    commands_->clear();
    description_->clear();
    QListWidgetItem* category = categories_->item(categoryRow);
    if (!category)
        return;
    const QVariantList ids = category->data(kCommandIdRole).toList();
    const QStringList texts = category->data(kCommandIdRole + 1).toStringList();
    for (int i = 0; i < ids.size() && i < texts.size(); ++i) {
        auto* item = new QListWidgetItem(texts[i], commands_);
        item->setData(kCommandIdRole, ids[i]);
    }
}

// --- Keyboard ---

QWidget* CCustomizeDlg::MakeKeyboardPage()
{
    auto* page = new QWidget(this);
    keyCommands_ = new QListWidget(page);
    keyCommands_->setObjectName(QStringLiteral("KeyCommandList"));
    if (frame_) {
        const std::vector<Category> categories = CategoriesOf(*frame_);
        for (const auto& [id, text] : categories.back().commands) {
            auto* item = new QListWidgetItem(text, keyCommands_);
            item->setData(kCommandIdRole, id);
        }
    }
    currentKey_ = new QLabel(page);
    currentKey_->setTextFormat(Qt::PlainText);
    newKey_ = new QKeySequenceEdit(page);
    keyOwner_ = new QLabel(page);
    keyOwner_->setTextFormat(Qt::PlainText);
    assignKey_ = new QPushButton(U("指定(&A)"), page);
    removeKey_ = new QPushButton(U("删除(&R)"), page);
    resetKeys_ = new QPushButton(U("全部重置(&S)"), page);

    connect(keyCommands_, &QListWidget::currentRowChanged, this, [this] {
        newKey_->clear();
        ShowKeys();
    });
    connect(newKey_, &QKeySequenceEdit::keySequenceChanged, this, [this] { ShowKeys(); });
    connect(assignKey_, &QPushButton::clicked, this, [this] {
        const int id = ChosenKeyCommand();
        const QString key = TypedKey();
        if (!frame_ || id <= 0 || key.isEmpty())
            return;
        // A key belongs to one command: it moves to the chosen one.
        std::map<int, QString> keys = frame_->Options().keys;
        for (auto it = keys.begin(); it != keys.end();)
            it = it->second == key ? keys.erase(it) : std::next(it);
        keys[id] = key;
        SetKeys(std::move(keys));
        newKey_->clear();
    });
    connect(removeKey_, &QPushButton::clicked, this, [this] {
        if (!frame_)
            return;
        std::map<int, QString> keys = frame_->Options().keys;
        keys.erase(ChosenKeyCommand());
        SetKeys(std::move(keys));
    });
    connect(resetKeys_, &QPushButton::clicked, this, [this] { SetKeys({}); });

    auto* keyLabel = new QLabel(U("按新快捷键(&N):"), page);
    keyLabel->setBuddy(newKey_);
    auto* commandsLabel = new QLabel(U("命令(&C):"), page);
    commandsLabel->setBuddy(keyCommands_);
    auto* side = new QGridLayout();
    side->addWidget(new QLabel(U("当前快捷键:"), page), 0, 0);
    side->addWidget(currentKey_, 1, 0);
    side->addWidget(keyLabel, 2, 0);
    side->addWidget(newKey_, 3, 0);
    side->addWidget(keyOwner_, 4, 0);
    side->setRowStretch(5, 1);
    auto* buttons = new QVBoxLayout();
    for (QPushButton* button : {assignKey_, removeKey_, resetKeys_})
        buttons->addWidget(button);
    buttons->addStretch(1);
    side->addLayout(buttons, 0, 1, 6, 1);
    auto* left = new QVBoxLayout();
    left->addWidget(commandsLabel);
    left->addWidget(keyCommands_, 1);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left, 1);
    layout->addLayout(side, 1);
    keyCommands_->setCurrentRow(0);
    return page;
}

int CCustomizeDlg::ChosenKeyCommand() const
{
    QListWidgetItem* item = keyCommands_->currentItem();
    return item ? item->data(kCommandIdRole).toInt() : 0;
}

QString CCustomizeDlg::TypedKey() const
{
    const QKeySequence typed = newKey_->keySequence();
    if (typed.isEmpty())
        return QString();
    return QKeySequence(typed[0]).toString(QKeySequence::PortableText);
}

void CCustomizeDlg::ShowKeys()
{
    if (!frame_)
        return;
    const std::map<int, QString>& keys = frame_->Options().keys;
    const auto current = keys.find(ChosenKeyCommand());
    currentKey_->setText(current == keys.end()
                             ? QString()
                             : QKeySequence(current->second, QKeySequence::PortableText).toString(QKeySequence::NativeText));
    removeKey_->setEnabled(current != keys.end());
    const QString typed = TypedKey();
    assignKey_->setEnabled(!typed.isEmpty() && ChosenKeyCommand() > 0);
    QString owner;
    for (const auto& [id, key] : keys) {
        if (typed.isEmpty() || key != typed)
            continue;
        for (int row = 0; row < keyCommands_->count(); ++row) {
            if (keyCommands_->item(row)->data(kCommandIdRole).toInt() == id)
                owner = U("已指定给: ") + keyCommands_->item(row)->text();
        }
    }
    keyOwner_->setText(owner);
}

void CCustomizeDlg::SetKeys(std::map<int, QString> keys)
{
    if (!frame_)
        return;
    BarOptions options = frame_->Options();
    options.keys = std::move(keys);
    frame_->SetBarOptions(options);
    ShowKeys();
}

// --- Options ---

QWidget* CCustomizeDlg::MakeOptionsPage()
{
    auto* page = new QWidget(this);
    largeIcons_ = new QCheckBox(U("大图标(&L)"), page);
    screenTips_ = new QCheckBox(U("在工具栏上显示屏幕提示(&N)"), page);
    keysInTips_ = new QCheckBox(U("在屏幕提示中显示快捷键(&H)"), page);
    menuAnimations_ = new QCheckBox(U("菜单动画(&M)"), page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(U("其他:"), page));
    for (QCheckBox* box : {largeIcons_, screenTips_, keysInTips_, menuAnimations_}) {
        layout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &CCustomizeDlg::ApplyOptions);
    }
    layout->addStretch(1);
    return page;
}

void CCustomizeDlg::ShowOptions()
{
    if (!frame_)
        return;
    const BarOptions options = frame_->Options();
    filling_ = true;
    textLabels_->setChecked(options.textLabels);
    largeIcons_->setChecked(options.largeIcons);
    screenTips_->setChecked(options.screenTips);
    keysInTips_->setChecked(options.keysInTips);
    menuAnimations_->setChecked(options.menuAnimations);
    filling_ = false;
}

void CCustomizeDlg::ApplyOptions()
{
    if (filling_ || !frame_)
        return;
    BarOptions options = frame_->Options(); // the keys stay
    options.textLabels = textLabels_->isChecked();
    options.largeIcons = largeIcons_->isChecked();
    options.screenTips = screenTips_->isChecked();
    options.keysInTips = keysInTips_->isChecked();
    options.menuAnimations = menuAnimations_->isChecked();
    frame_->SetBarOptions(options);
}
