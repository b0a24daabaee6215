// The main window's tool-bar list, its customisation and the map's snapshot in the running
// program, in a virtual display without a window manager, as an operator meets them; screenshots
// and the snapshot go into the build folder.

#include "ProgramHarness.h"

#include "history/ui/ExportListToCsv.h"
#include "ui/CCustomizeDlg.h"
#include "ui/CLumMenuBar.h"
#include "ui/CLumToolbar.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ResourceIds.h"
#include "ui/gps/CGpsPane.h"
#include "ui/map/CTabMapView.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"

#include "IMapCtrl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeySequenceEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace {

class FrameCustomisationDemo : public testing::Test {
protected:
    void SetUp() override
    {
        // The window geometry of a real display, and the real map page, not the offscreen platform.
        qputenv("QT_QPA_PLATFORM", "xcb");
        GuiApp();
        SetMessageBoxHook([](const QString&, const QString&, int) { return IDYES; });
        sims = std::make_unique<ProgramHarness>();
        ASSERT_TRUE(sims->started);
    }
    void TearDown() override
    {
        Quit();
        sims.reset();
        SetMessageBoxHook(nullptr);
        SetSaveFileDialogHook(nullptr);
    }

    // The program folder holds the map page and a map sources file, as the demo's does.
    void UseTheMapPage()
    {
        withPage = true;
        std::filesystem::create_symlink(CORVANE_RUNTIME_MAP, sims->home.Path() + "Map");
        std::ofstream(sims->home.Path() + "Config/Map.xml")
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Map>\n<Source>\n"
               "<MS id=\"0\" title=\"" << "\xe5\x9c\xb0\xe5\x9b\xbe" << "\" source=\"\\page\\index.html\"/>\n"
               "</Source>\n<CenterX>116.39</CenterX>\n<CenterY>39.905</CenterY>\n<Level>12</Level>\n"
               "<CurMapID>0</CurMapID>\n</Map>\n";
    }

    // A start of the program through its login window; the frame fills the screen's work area.
    void Start(std::function<void()> afterLogin = {})
    {
        ProgramBackend::Options backendOptions = sims->BackendOptions();
        if (withPage)
            backendOptions.makeMapCtrl = nullptr; // the browser map control
        backend = std::make_unique<ProgramBackend>(backendOptions);
        CCorvaneApp::Options options;
        options.runLogin = [afterLogin](CCorvaneApp& a) {
            if (!ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")}))
                return false;
            if (afterLogin)
                afterLogin();
            return true;
        };
        app = std::make_unique<CCorvaneApp>(*backend, video, history, options);
        ASSERT_TRUE(app->InitInstance());
        frame = app->MainFrame();
        QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        // No window manager maximises it here: the program does.
        EXPECT_TRUE(WaitFor([&] { return frame->frameGeometry() == screen->availableGeometry(); }))
            << frame->frameGeometry().width() << "x" << frame->frameGeometry().height() << " on "
            << screen->availableGeometry().width() << "x" << screen->availableGeometry().height();
        WaitFor([] { return false; }, 300);
    }
    // "退出(&Q)", answered yes.
    void Quit()
    {
        if (frame)
            frame->RunCommand(res::ID_APP_EXIT);
        if (app)
            app->ExitInstance();
        app.reset();
        backend.reset();
        frame = nullptr;
    }

    QMenu* ToolbarListMenu() const
    {
        for (QMenu* menu : frame->MenuBarEx()->findChildren<QMenu*>()) {
            if (menu->title() == U("工具栏(&T)"))
                return menu;
        }
        return nullptr;
    }
    QAction* ListEntry(const char* text) const
    {
        QMenu* list = ToolbarListMenu();
        if (!list)
            return nullptr;
        emit list->aboutToShow();
        for (QAction* action : list->actions()) {
            if (action->text() == U(text))
                return action;
        }
        return nullptr;
    }
    static bool SaveScreen(const char* name)
    {
        QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0);
        const QString path = QStringLiteral(CORVANE_SCREENSHOT_DIR "/") + QString::fromLatin1(name);
        std::printf("screenshot: %s\n", path.toUtf8().constData());
        return picture.save(path);
    }

    std::unique_ptr<ProgramHarness> sims;
    NullVideoLibrary video;
    NullHistoryStore history;
    std::unique_ptr<ProgramBackend> backend;
    std::unique_ptr<CCorvaneApp> app;
    CMainFrame* frame = nullptr;
    bool withPage = false;
};

TEST_F(FrameCustomisationDemo, TheLiveListClosedWithItsCrossComesBackFromTheToolbarListAcrossRestarts)
{
    Start();
    QDockWidget* gps = frame->Pane(res::ID_GPS_PANE);
    auto* close = gps->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
    ASSERT_NE(close, nullptr);
    close->click();
    WaitFor([] { return false; }, 200);
    EXPECT_TRUE(gps->isHidden());
    Quit();

    // The next start keeps it closed; "视图" > "工具栏" lists it without its mark.
    Start();
    gps = frame->Pane(res::ID_GPS_PANE);
    EXPECT_TRUE(gps->isHidden());
    QAction* entry = ListEntry("监控列表");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isCheckable());
    EXPECT_FALSE(entry->isChecked());
    QMenu* view = nullptr;
    for (QAction* action : frame->MenuBarEx()->actions()) {
        if (action->text() == U("视图(&V)"))
            view = action->menu();
    }
    ASSERT_NE(view, nullptr);
    view->popup(frame->MenuBarEx()->mapToGlobal(frame->MenuBarEx()->actionGeometry(view->menuAction()).bottomLeft()));
    WaitFor([] { return false; }, 300);
    QMenu* list = ToolbarListMenu();
    emit list->aboutToShow();
    view->setActiveAction(list->menuAction());
    EXPECT_TRUE(WaitFor([&] { return list->isVisible(); }, 3000)) << "the list opens from its menu entry";
    WaitFor([] { return false; }, 300);
    EXPECT_TRUE(SaveScreen("corvane-toolbar-list.png"));
    ListEntry("监控列表")->trigger();
    list->close();
    view->close();
    WaitFor([] { return false; }, 300);
    EXPECT_FALSE(gps->isHidden());
    EXPECT_FALSE(gps->visibleRegion().isEmpty());
    EXPECT_GT(gps->height(), 100);
    Quit();

    Start();
    gps = frame->Pane(res::ID_GPS_PANE);
    EXPECT_FALSE(gps->isHidden());
    EXPECT_FALSE(gps->visibleRegion().isEmpty());
    EXPECT_TRUE(ListEntry("监控列表")->isChecked());
}

TEST_F(FrameCustomisationDemo, TheLiveListsCustomiseButtonOpensTheDialog)
{
    UseTheMapPage();
    Start();
    auto* pane = frame->PaneContent<CGpsPane>(res::ID_GPS_PANE);
    ASSERT_NE(pane, nullptr);
    QToolButton* customise = nullptr;
    for (QToolBar* bar : pane->findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (CommandIdOf(action) == res::ID_VIEW_CUSTOMIZE)
                customise = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        }
    }
    ASSERT_NE(customise, nullptr);
    EXPECT_TRUE(customise->isEnabled());
    EXPECT_EQ(customise->text(), U("自定义"));
    customise->click();
    CCustomizeDlg* dialog = frame->CustomizeDlg();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([&] { return dialog->isVisible(); }));
    EXPECT_FALSE(dialog->isModal()) << "the main window stays usable";
    dialog->TextLabelsBox()->setChecked(true);
    dialog->move(frame->geometry().center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    WaitFor([] { return false; }, 1500);
    EXPECT_EQ(frame->SystemToolbar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_TRUE(SaveScreen("corvane-customize.png"));
    dialog->SetActivePage(CCustomizeDlg::kCommandsPage);
    dialog->CategoryList()->setCurrentRow(2);
    dialog->CommandList()->setCurrentRow(11);
    WaitFor([] { return false; }, 300);
    EXPECT_TRUE(SaveScreen("corvane-customize-commands.png"));
    dialog->SetActivePage(CCustomizeDlg::kKeyboardPage);
    dialog->KeyCommandList()->setCurrentItem(dialog->KeyCommandList()->findItems(U("快照"), Qt::MatchExactly).value(0));
    dialog->NewKeyEdit()->setKeySequence(QKeySequence(QStringLiteral("Ctrl+F12")));
    dialog->AssignKeyButton()->click();
    dialog->NewKeyEdit()->setKeySequence(QKeySequence(QStringLiteral("Ctrl+F12")));
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(dialog->KeyOwnerLabel()->text(), U("已指定给: 快照"));
    EXPECT_TRUE(SaveScreen("corvane-customize-keys.png"));
    dialog->ResetKeysButton()->click();
    dialog->TextLabelsBox()->setChecked(false);
    dialog->close();
}

TEST_F(FrameCustomisationDemo, TheMapSnapshotOfTheRealPageIsAValidPicture)
{
    UseTheMapPage();
    const Json::Value& targets = DemoFixture().root["targets"];
    Start([&] {
        for (int i = 0; i < 40; ++i)
            backend->DataManager()->Live().monitored.Add(targets[i]["id"].asString());
    });
    sims->push->SetPushRate(200);
    auto* map = qobject_cast<CTabMapView*>(frame->MapView());
    ASSERT_NE(map, nullptr);
    frame->UpdateCommandUi();
    ASSERT_TRUE(WaitFor([&] { return map->IsPageLoaded(); }, 30000));
    ASSERT_TRUE(WaitFor([&] { return map->GetZoom() == 12; }, 30000));
    WaitFor([] { return false; }, 3000); // the markers of a refresh or two
    frame->UpdateCommandUi();
    for (QAction* action : frame->CommandActions(res::ID_MAP_SNAPSHOT))
        EXPECT_TRUE(action->isEnabled());

    const QString path = QStringLiteral(CORVANE_SCREENSHOT_DIR "/corvane-map-snapshot.png");
    QFile::remove(path);
    QString proposed;
    SetSaveFileDialogHook([&](const QString& defaultName) {
        proposed = defaultName;
        return path;
    });
    // From the map tool bar's button, as the operator does.
    QToolButton* button = nullptr;
    for (QAction* action : frame->MapToolbar()->actions()) {
        if (CommandIdOf(action) == res::ID_MAP_SNAPSHOT)
            button = qobject_cast<QToolButton*>(frame->MapToolbar()->widgetForAction(action));
    }
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_TRUE(proposed.startsWith(U("地图快照"))) << proposed.toStdString();
    std::printf("snapshot: %s\n", path.toUtf8().constData());

    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
    QWidget* control = map->GetMapCtrl()->GetSafeHwnd();
    EXPECT_EQ(picture.size(), control->size() * control->devicePixelRatioF());
    // The page itself, not an empty window: the graticule's lines and labels and the markers
    // give many colours.
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 20u);
    sims->push->SetPushRate(0);
}

} // namespace
