#include "GuiTestSupport.h"

#include "ui/ApplicationLook.h"
#include "ui/CCustomizeDlg.h"
#include "ui/CLumToolbar.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ResourceIds.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDockWidget>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QKeySequenceEdit>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CustomizeDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        OpenWorkspaceSettings()->remove(QString());
        SetMessageBoxHook([](const QString&, const QString&, int) { return IDYES; });
    }
    void TearDown() override
    {
        SetMessageBoxHook(nullptr);
        QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    }

    static std::unique_ptr<CMainFrame> MakeFrame()
    {
        auto frame = std::make_unique<CMainFrame>(FrameServices{});
        EXPECT_TRUE(frame->Create());
        frame->resize(1200, 800);
        frame->show();
        ProcessPending();
        return frame;
    }

    static CCustomizeDlg* Open(CMainFrame& frame)
    {
        EXPECT_TRUE(frame.RunCommand(res::ID_VIEW_CUSTOMIZE));
        ProcessPending();
        return frame.CustomizeDlg();
    }

    static QListWidgetItem* Item(QListWidget* list, const char* text)
    {
        const QList<QListWidgetItem*> found = list->findItems(U(text), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << text;
        return found.isEmpty() ? nullptr : found.front();
    }

    static QToolButton* ButtonOf(CLumToolbar* bar, int commandId)
    {
        for (QAction* action : bar->actions()) {
            if (CommandIdOf(action) == commandId)
                return qobject_cast<QToolButton*>(bar->widgetForAction(action));
        }
        return nullptr;
    }
};

TEST_F(CustomizeDlgTest, OpensModelessOnceAndItsListShowsAndHidesBarsAndPanesFollowingTheirCloseButtons)
{
    auto frame = MakeFrame();
    CCustomizeDlg* dialog = Open(*frame);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), U("自定义"));
    EXPECT_EQ(Open(*frame), dialog) << "a second command brings the same dialog";

    QListWidget* bars = dialog->BarList();
    QStringList names;
    for (int row = 0; row < bars->count(); ++row) {
        names.push_back(bars->item(row)->text());
        EXPECT_EQ(bars->item(row)->checkState(), Qt::Checked) << row;
    }
    EXPECT_EQ(names, QStringList({U("系统工具栏"), U("地图工具栏"), U("目标列表"), U("监控列表"), U("报警规则"),
                                  U("兴趣点"), U("历史轨迹")}));

    Item(bars, "监控列表")->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(frame->Pane(res::ID_GPS_PANE)->isHidden());
    Item(bars, "地图工具栏")->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(frame->MapToolbar()->isHidden());
    Item(bars, "兴趣点")->setCheckState(Qt::Checked);
    Item(bars, "监控列表")->setCheckState(Qt::Checked);
    ProcessPending();
    EXPECT_FALSE(frame->Pane(res::ID_GPS_PANE)->isHidden());
    EXPECT_FALSE(frame->Pane(res::ID_GPS_PANE)->visibleRegion().isEmpty()) << "ticked: in front of its tab group";

    // The pane's own × while the dialog is open: the mark follows.
    auto* close = frame->Pane(res::ID_TARGET_PANE)->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_EQ(Item(bars, "目标列表")->checkState(), Qt::Unchecked);

    // "全部重置": every bar and pane back where a first start puts it.
    frame->addDockWidget(Qt::RightDockWidgetArea, frame->Pane(res::ID_RULE_PANE));
    dialog->ResetButton()->click();
    ProcessPending();
    for (int id : {114, 115, 126, 173, 179})
        EXPECT_FALSE(frame->Pane(id)->isHidden()) << id;
    EXPECT_FALSE(frame->MapToolbar()->isHidden());
    EXPECT_EQ(frame->dockWidgetArea(frame->Pane(res::ID_RULE_PANE)), Qt::BottomDockWidgetArea);
    EXPECT_EQ(frame->tabifiedDockWidgets(frame->Pane(res::ID_TARGET_PANE)),
              QList<QDockWidget*>({frame->Pane(res::ID_POI_PANE)}));
    for (int row = 0; row < bars->count(); ++row)
        EXPECT_EQ(bars->item(row)->checkState(), Qt::Checked) << row;

    dialog->CloseButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(Open(*frame)->isVisible());
}

TEST_F(CustomizeDlgTest, TextLabelsLargeIconsScreenTipsAndMenuAnimationsApplyAtOnceAndAtTheNextStart)
{
    {
        auto frame = MakeFrame();
        QToolButton* config = ButtonOf(frame->SystemToolbar(), res::ID_SYS_CONFIG);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->toolButtonStyle(), Qt::ToolButtonIconOnly);

        // Screen tips on: the button's tip comes up.
        const QPoint inside = config->rect().center();
        QHelpEvent before(QEvent::ToolTip, inside, config->mapToGlobal(inside));
        QApplication::sendEvent(config, &before);
        EXPECT_EQ(QToolTip::text(), U("配置"));
        QToolTip::hideText();
        ProcessPending();

        CCustomizeDlg* dialog = Open(*frame);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->TextLabelsBox()->isChecked());
        EXPECT_TRUE(dialog->ScreenTipsBox()->isChecked());
        dialog->TextLabelsBox()->setChecked(true);
        dialog->LargeIconsBox()->setChecked(true);
        dialog->ScreenTipsBox()->setChecked(false);
        dialog->MenuAnimationsBox()->setChecked(true);

        for (CLumToolbar* bar : {frame->SystemToolbar(), frame->MapToolbar()}) {
            EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            EXPECT_EQ(bar->iconSize(), QSize(32, 30));
        }
        EXPECT_EQ(config->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_EQ(config->text(), U("配置")) << "the label under the picture";
        EXPECT_TRUE(QApplication::isEffectEnabled(Qt::UI_AnimateMenu));

        QHelpEvent after(QEvent::ToolTip, inside, config->mapToGlobal(inside));
        QApplication::sendEvent(config, &after);
        EXPECT_TRUE(QToolTip::text().isEmpty()) << "screen tips are off";
        frame->close();
    }
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    auto frame = MakeFrame();
    EXPECT_EQ(frame->MapToolbar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(frame->MapToolbar()->iconSize(), QSize(32, 30));
    EXPECT_TRUE(QApplication::isEffectEnabled(Qt::UI_AnimateMenu));
    CCustomizeDlg* dialog = Open(*frame);
    EXPECT_TRUE(dialog->TextLabelsBox()->isChecked());
    EXPECT_FALSE(dialog->ScreenTipsBox()->isChecked());

    dialog->TextLabelsBox()->setChecked(false);
    EXPECT_EQ(frame->MapToolbar()->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST_F(CustomizeDlgTest, CommandsPageListsEveryMenuAndBarWithTheCommandsPrompts)
{
    auto frame = MakeFrame();
    CCustomizeDlg* dialog = Open(*frame);
    ASSERT_NE(dialog, nullptr);
    dialog->SetActivePage(CCustomizeDlg::kCommandsPage);
    QListWidget* categories = dialog->CategoryList();
    QStringList titles;
    for (int row = 0; row < categories->count(); ++row)
        titles.push_back(categories->item(row)->text());
    EXPECT_EQ(titles, QStringList({U("系统"), U("视图"), U("地图"), U("报表"), U("系统工具栏"), U("地图工具栏"), U("全部命令")}));

    categories->setCurrentItem(Item(categories, "地图"));
    QListWidget* commands = dialog->CommandList();
    ASSERT_EQ(commands->count(), 12);
    EXPECT_EQ(commands->item(0)->text(), U("箭头"));
    commands->setCurrentItem(Item(commands, "快照"));
    EXPECT_EQ(dialog->DescriptionLabel()->text(), U("保存地图快照为图片文件"));

    // The system tool bar's video buttons are on no menu; every command is listed once.
    categories->setCurrentItem(Item(categories, "全部命令"));
    EXPECT_NE(Item(commands, "登录视频服务器"), nullptr);
    EXPECT_NE(Item(commands, "关于 Corvane..."), nullptr);
    // Sub-menus' entries read with their sub-menu, so the looks' like-named styles stay apart.
    EXPECT_NE(Item(commands, "应用程序外观 > Office 2007 > Blue Style"), nullptr);
    EXPECT_NE(Item(commands, "应用程序外观 > Office 2010 > Blue Style"), nullptr);
    EXPECT_NE(Item(commands, "工具栏 > 自定义..."), nullptr);
    EXPECT_EQ(commands->findItems(U("箭头"), Qt::MatchExactly).size(), 1);
}

// A key given on the keyboard page runs its command from the main window, belongs to one command
// at a time, is named in the button's tip and is kept for the next start.
TEST_F(CustomizeDlgTest, AKeyRunsItsCommandMovesBetweenCommandsAndIsKeptForTheNextStart)
{
    const auto chooseCommand = [](CCustomizeDlg& dialog, const char* text) {
        dialog.KeyCommandList()->setCurrentItem(Item(dialog.KeyCommandList(), text));
    };
    const auto menuKey = [](CMainFrame& frame, int id) { return frame.CommandActions(id).front()->shortcut(); };
    const QKeySequence ctrlF5(QStringLiteral("Ctrl+F5"));
    {
        auto frame = MakeFrame();
        int runs = 0;
        frame->SetCommandHandler(res::ID_SYS_CONFIG, [&] { ++runs; });
        CCustomizeDlg* dialog = Open(*frame);
        ASSERT_NE(dialog, nullptr);
        dialog->SetActivePage(CCustomizeDlg::kKeyboardPage);
        chooseCommand(*dialog, "配置");
        EXPECT_TRUE(dialog->CurrentKeyLabel()->text().isEmpty());
        EXPECT_FALSE(dialog->AssignKeyButton()->isEnabled()) << "no key typed yet";
        dialog->NewKeyEdit()->setKeySequence(ctrlF5);
        dialog->AssignKeyButton()->click();
        EXPECT_EQ(dialog->CurrentKeyLabel()->text(), ctrlF5.toString(QKeySequence::NativeText));
        EXPECT_EQ(menuKey(*frame, res::ID_SYS_CONFIG), ctrlF5);
        EXPECT_EQ(ButtonOf(frame->SystemToolbar(), res::ID_SYS_CONFIG)->toolTip(),
                  U("配置 (") + ctrlF5.toString(QKeySequence::NativeText) + U(")"));

        dialog->close();
        frame->activateWindow();
        QApplication::setActiveWindow(frame.get());
        ProcessPending();
        QTest::keyClick(frame.get(), Qt::Key_F5, Qt::ControlModifier);
        ProcessPending();
        EXPECT_EQ(runs, 1) << "the key runs the command";

        // Given to another command, the key leaves the first one.
        dialog = Open(*frame);
        chooseCommand(*dialog, "箭头");
        dialog->NewKeyEdit()->setKeySequence(ctrlF5);
        EXPECT_EQ(dialog->KeyOwnerLabel()->text(), U("已指定给: 配置"));
        dialog->AssignKeyButton()->click();
        EXPECT_TRUE(menuKey(*frame, res::ID_SYS_CONFIG).isEmpty());
        EXPECT_EQ(menuKey(*frame, res::ID_MAP_ARROW), ctrlF5);
        EXPECT_EQ(ButtonOf(frame->SystemToolbar(), res::ID_SYS_CONFIG)->toolTip(), U("配置"));
        dialog->RemoveKeyButton()->click();
        EXPECT_TRUE(menuKey(*frame, res::ID_MAP_ARROW).isEmpty());
        EXPECT_FALSE(dialog->RemoveKeyButton()->isEnabled());

        chooseCommand(*dialog, "配置");
        dialog->NewKeyEdit()->setKeySequence(ctrlF5);
        dialog->AssignKeyButton()->click();
        dialog->KeysInTipsBox()->setChecked(false);
        EXPECT_EQ(ButtonOf(frame->SystemToolbar(), res::ID_SYS_CONFIG)->toolTip(), U("配置"));
        frame->close();
    }
    auto frame = MakeFrame();
    EXPECT_EQ(menuKey(*frame, res::ID_SYS_CONFIG), ctrlF5);
    CCustomizeDlg* dialog = Open(*frame);
    dialog->ResetKeysButton()->click();
    EXPECT_TRUE(menuKey(*frame, res::ID_SYS_CONFIG).isEmpty());
}

} // namespace
