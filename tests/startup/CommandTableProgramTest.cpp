// Every command that a menu, a tool bar or a pop-up of the main window carries reaches a handler
// in the running program; the entries the program leaves without one on purpose are disabled
// wherever they appear.

#include "ProgramHarness.h"

#include "ui/CLumMenuBar.h"
#include "ui/CLumToolbar.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ResourceIds.h"
#include "ui/gps/CGpsListCtrl.h"
#include "ui/gps/CGpsPane.h"
#include "ui/map/MapMarkerMenu.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"

#include <QDockWidget>
#include <QMenu>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// Entries that have no action in this program, each with the reason; they show disabled.
struct LeftWithoutAction {
    int id;
    const char* reason;
};
const LeftWithoutAction kLeftWithoutAction[] = {
    {res::ID_SYS_SWITCH_USER, "切换用户: another account means another start of the program"},
    {res::ID_SYS_SMS, "短信 (system menu and tool bar): texts go to targets from the pop-ups' 发送短信"},
    {res::ID_SYS_SMS_RECORDS, "短信记录: no record of the texts sent is kept"},
    {res::ID_SYS_ALARM_RULES, "报警规则 (system menu): the rules are edited in the pane 报警规则"},
    {res::ID_SYS_ALARM_RECORDS, "报警记录 (system menu): the alarm records open from 报表 > 报警记录"},
    {res::ID_SYS_VERSION, "版本 (tool bar): the version stands in the status bar and the about box"},
    {res::ID_MAP_PAN, "平移: the map pans by dragging with every tool"},
    {res::ID_MAP_ZOOM_IN, "放大: the map zooms with its own buttons and the mouse wheel"},
    {res::ID_MAP_ZOOM_OUT, "缩小: the map zooms with its own buttons and the mouse wheel"},
    {res::ID_REPORT_DRIVING, "行驶统计: a report this program does not offer"},
    {res::ID_REPORT_PARKING, "停车统计: a report this program does not offer"},
    {res::ID_REPORT_RULE_ALARMS, "规则报警统计: a report this program does not offer"},
    {res::ID_REPORT_FUEL, "油量统计: a report this program does not offer"},
};

class CommandTableProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        ASSERT_TRUE(sims.started);
        SetMessageBoxHook([](const QString&, const QString&, int) { return IDYES; });
    }
    void TearDown() override
    {
        if (app && app->MainFrame())
            app->MainFrame()->close();
        app.reset();
        backend.reset();
        SetMessageBoxHook(nullptr);
    }

    // Where each command id was found, for the failure messages.
    void Collect(const QString& where, const QList<QAction*>& actions)
    {
        for (QAction* action : actions) {
            if (QMenu* menu = action->menu()) {
                emit menu->aboutToShow(); // the tool-bar list fills itself when it opens
                Collect(where + " > " + action->text(), menu->actions());
            }
            const int id = CommandIdOf(action);
            if (id > 0)
                carried[id].insert((where + " > " + action->text()).toStdString());
        }
    }

    ProgramHarness sims;
    NullVideoLibrary video;
    NullHistoryStore history;
    std::unique_ptr<ProgramBackend> backend;
    std::unique_ptr<CCorvaneApp> app;
    std::map<int, std::set<std::string>> carried;
};

TEST_F(CommandTableProgramTest, EveryCommandOfTheMenusBarsAndPopUpsHasItsHandler)
{
    const Json::Value& targets = DemoFixture().root["targets"];
    std::string withVideo;
    for (const Json::Value& target : targets) {
        if (!target["videoDevice"].asString().empty()) {
            withVideo = target["id"].asString();
            break;
        }
    }
    ASSERT_FALSE(withVideo.empty());
    backend = std::make_unique<ProgramBackend>(sims.BackendOptions());
    CCorvaneApp::Options options;
    options.runLogin = [&](CCorvaneApp& a) {
        if (!ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")}))
            return false;
        backend->DataManager()->Live().monitored.Add(withVideo);
        return true;
    };
    sims.push->SetPushRate(60);
    app = std::make_unique<CCorvaneApp>(*backend, video, history, options);
    ASSERT_TRUE(app->InitInstance());
    CMainFrame& frame = *app->MainFrame();

    // The menu bar and the two tool bars.
    Collect(QStringLiteral("menu bar"), frame.MenuBarEx()->actions());
    for (CLumToolbar* bar : frame.Toolbars())
        Collect(bar->windowTitle(), bar->actions());

    // The target tree's pop-up on the root, a group and a target with cameras (its "视频" menu).
    auto* targetPane = frame.PaneContent<CTargetPane>(res::ID_TARGET_PANE);
    ASSERT_NE(targetPane, nullptr);
    CTargetTree& tree = *targetPane->Tree();
    QTreeWidgetItem* vehicle = tree.FindItem(tree.RootItem(), withVideo, kTreeTargetItem);
    ASSERT_NE(vehicle, nullptr);
    for (QTreeWidgetItem* item : {tree.RootItem(), vehicle->parent(), vehicle}) {
        const TargetTreeItem* record = CTargetTree::ItemData(item);
        ASSERT_NE(record, nullptr);
        tree.SelectItem(item);
        std::unique_ptr<QMenu> menu = targetPane->MakeContextMenu(*record);
        ASSERT_NE(menu, nullptr);
        Collect(QStringLiteral("target tree"), menu->actions());
    }

    // The live list's pop-up on a row, and its pane's customisation button.
    auto* gpsPane = frame.PaneContent<CGpsPane>(res::ID_GPS_PANE);
    ASSERT_NE(gpsPane, nullptr);
    ASSERT_TRUE(WaitFor([&] { return gpsPane->List()->ItemCount() == 1; }, 10000));
    gpsPane->List()->selectRow(0);
    std::unique_ptr<QMenu> listMenu = gpsPane->MakeContextMenu();
    ASSERT_NE(listMenu, nullptr);
    Collect(QStringLiteral("live list"), listMenu->actions());
    for (QToolBar* bar : gpsPane->findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (CommandIdOf(action) == res::ID_VIEW_CUSTOMIZE)
                carried[res::ID_VIEW_CUSTOMIZE].insert("live list's bar");
        }
    }
    ASSERT_TRUE(carried.count(res::ID_VIEW_CUSTOMIZE));

    // The map's pop-up on a target marker.
    QMenu markerMenu;
    FillMapMarkerMenu(&markerMenu);
    Collect(QStringLiteral("map marker"), markerMenu.actions());

    // Each place gave its commands: the walk saw every pop-up, also the cameras' entries.
    for (int id : {res::ID_SYS_CONFIG, res::ID_VIEW_STATUS_BAR, res::ID_MAP_SNAPSHOT, res::ID_REPORT_POI_STOPS,
                   res::ID_APP_ABOUT, res::ID_VIDEO_LOGIN, res::ID_TREE_MONITOR, res::ID_TREE_VIDEO_FIRST,
                   res::ID_DEVICE_RECORDS, res::ID_LIST_UNMONITOR_ALL, res::ID_MAPMENU_UNMONITOR})
        EXPECT_TRUE(carried.count(id)) << id;

    std::set<int> withoutAction;
    for (const LeftWithoutAction& entry : kLeftWithoutAction)
        withoutAction.insert(entry.id);
    frame.UpdateCommandUi();
    for (const auto& [id, places] : carried) {
        std::string where;
        for (const std::string& place : places)
            where += "\n  " + place;
        CommandState state;
        const bool handled = frame.UpdateCommand(id, state);
        if (withoutAction.count(id)) {
            EXPECT_FALSE(handled) << id << " is left without an action, yet has a handler:" << where;
            for (QAction* action : frame.CommandActions(id))
                EXPECT_FALSE(action->isEnabled()) << id << " " << action->text().toStdString();
        } else {
            EXPECT_TRUE(handled) << id << " has no handler:" << where;
        }
    }
    // Every entry of the lists is on some menu, bar or pop-up: none outlives its entry.
    for (int id : withoutAction)
        EXPECT_TRUE(carried.count(id)) << id << " is carried nowhere";
    sims.push->SetPushRate(0);
}

} // namespace
