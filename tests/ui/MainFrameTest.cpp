#include "FrameTestParts.h"
#include "GuiTestSupport.h"

#include "util/TextHelpers.h"
#include "ui/ApplicationLook.h"
#include "ui/CBCGPStatusBarEx.h"
#include "ui/CChildView.h"
#include "ui/CLumMenuBar.h"
#include "ui/CLumToolbar.h"
#include "ui/CMainFrame.h"
#include "ui/CTabWnd.h"
#include "ui/CViewTabCtrl.h"
#include "ui/base/MessageBox.h"
#include "ui/MonitoringCommandTable.h"
#include "ui/base/ResourceIds.h"
#include "ui/model/MonitoringCommands.h"
#include "live/MonitorList.h"
#include "live/PositionCache.h"
#include "ui/base/StringTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QMenu>
#include <QToolButton>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        // Every test starts as a first start: no stored look or layout of an earlier test.
        OpenWorkspaceSettings()->remove(QString());
        SetMessageBoxHook([this](const QString&, const QString& text, int style) {
            questions.push_back(text);
            questionStyle = style;
            return answer;
        });
    }
    void TearDown() override { SetMessageBoxHook(nullptr); }

    std::unique_ptr<CMainFrame> MakeFrame(FrameServices services = {})
    {
        auto frame = std::make_unique<CMainFrame>(std::move(services));
        EXPECT_TRUE(frame->Create());
        frame->resize(1200, 800);
        frame->show();
        ProcessPending();
        return frame;
    }

    static bool AllEnabled(CMainFrame& frame, int id)
    {
        const QList<QAction*> actions = frame.CommandActions(id);
        EXPECT_FALSE(actions.isEmpty()) << id;
        for (QAction* action : actions) {
            if (!action->isEnabled())
                return false;
        }
        return true;
    }
    static bool NoneEnabled(CMainFrame& frame, int id)
    {
        for (QAction* action : frame.CommandActions(id)) {
            if (action->isEnabled())
                return false;
        }
        return !frame.CommandActions(id).isEmpty();
    }

    int answer = IDNO;
    std::vector<QString> questions;
    int questionStyle = 0;
};

TEST_F(MainFrameTest, PanesFormALeftAndABottomTabGroupWithTheFirstPaneActive)
{
    auto frame = MakeFrame();
    QDockWidget* target = frame->Pane(114);
    QDockWidget* gps = frame->Pane(115);
    QDockWidget* rule = frame->Pane(126);
    QDockWidget* poi = frame->Pane(173);
    QDockWidget* history = frame->Pane(179);
    ASSERT_TRUE(target && gps && rule && poi && history);

    EXPECT_EQ(target->windowTitle(), U("目标列表"));
    EXPECT_EQ(poi->windowTitle(), U("兴趣点"));
    EXPECT_EQ(gps->windowTitle(), U("监控列表"));
    EXPECT_EQ(rule->windowTitle(), U("报警规则"));
    EXPECT_EQ(history->windowTitle(), U("历史轨迹"));

    EXPECT_EQ(frame->dockWidgetArea(target), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(poi), Qt::LeftDockWidgetArea);
    for (QDockWidget* bottom : {gps, rule, history})
        EXPECT_EQ(frame->dockWidgetArea(bottom), Qt::BottomDockWidgetArea);
    EXPECT_EQ(frame->tabifiedDockWidgets(target), QList<QDockWidget*>({poi}));
    const QList<QDockWidget*> bottomGroup = frame->tabifiedDockWidgets(gps);
    EXPECT_TRUE(bottomGroup.contains(rule) && bottomGroup.contains(history) && bottomGroup.size() == 2);

    EXPECT_FALSE(target->visibleRegion().isEmpty());
    EXPECT_FALSE(gps->visibleRegion().isEmpty());
    for (QDockWidget* behind : {poi, rule, history})
        EXPECT_TRUE(behind->visibleRegion().isEmpty()) << behind->windowTitle().toStdString();

    ASSERT_NE(frame->MapView(), nullptr);
    EXPECT_EQ(frame->TabHost()->FindTabByKind(148), 0);
    EXPECT_EQ(frame->TabHost()->TabCtrl()->tabText(0), U("地图"));
}

TEST_F(MainFrameTest, ToolBarsHoldTheirButtonsInOrderWithPicturesAndTips)
{
    auto frame = MakeFrame();
    auto ids = [](CLumToolbar* bar) {
        std::vector<int> found;
        for (QAction* action : bar->actions())
            found.push_back(action->isSeparator() ? 0 : CommandIdOf(action));
        return found;
    };
    EXPECT_EQ(ids(frame->SystemToolbar()),
              (std::vector<int>{32967, 32862, 0, 252, 251, 253, 0, 32863, 32864, 32867}));
    EXPECT_EQ(ids(frame->MapToolbar()), (std::vector<int>{32850, 32854, 32855, 32856, 32858, -1, 32860, 32861}));
    EXPECT_EQ(frame->MapSourceListIndex(), 5);
    EXPECT_EQ(frame->SystemToolbar()->windowTitle(), U("系统工具栏"));
    EXPECT_EQ(frame->MapToolbar()->windowTitle(), U("地图工具栏"));
    EXPECT_EQ(frame->toolBarArea(frame->SystemToolbar()), Qt::TopToolBarArea);
    EXPECT_EQ(frame->toolBarArea(frame->MapToolbar()), Qt::TopToolBarArea);
    EXPECT_LT(frame->SystemToolbar()->x(), frame->MapToolbar()->x());
    EXPECT_EQ(frame->SystemToolbar()->y(), frame->MapToolbar()->y()) << "one row";

    // The bars' context menu is the tool-bar list of the menu "视图(&V)".
    std::unique_ptr<QMenu> context(frame->createPopupMenu());
    const QList<QAction*> entries = context->actions();
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), U("系统工具栏"));
    EXPECT_EQ(entries[1]->text(), U("地图工具栏"));
    EXPECT_EQ(entries.back()->text(), U("自定义..."));
    entries[1]->trigger();
    EXPECT_TRUE(frame->MapToolbar()->isHidden());

    for (CLumToolbar* bar : {frame->SystemToolbar(), frame->MapToolbar()}) {
        for (QAction* action : bar->actions()) {
            const int id = CommandIdOf(action);
            if (id <= 0)
                continue;
            SCOPED_TRACE(id);
            EXPECT_FALSE(action->icon().isNull());
            EXPECT_FALSE(action->toolTip().isEmpty());
            EXPECT_EQ(action->toolTip(), CommandTip(id));
        }
    }
}

TEST_F(MainFrameTest, CommandsWithoutHandlerAreDisabledEverywhere)
{
    auto frame = MakeFrame();
    for (int id : {32862, 32863, 32864, 32865, 32866, 32867, 32851, 32852, 32853, 32940, 32941, 32942, 32944,
                   32967, 32969, 32976, 32978, 252, 251, 32850, 32858, 32860, 57664, 32932, 32939, 32943,
                   32980, 32861}) {
        EXPECT_TRUE(NoneEnabled(*frame, id)) << id;
    }
    // The video window opens without a video account; logging in and out needs one.
    for (int id : {32859, 57665, 59393, 32831, 253})
        EXPECT_TRUE(AllEnabled(*frame, id)) << id;
}

TEST_F(MainFrameTest, RegisteredHandlerEnablesItsMenuItemAndButtonAndItsUpdateRuleDecides)
{
    auto frame = MakeFrame();
    int runs = 0;
    bool enabled = true;
    frame->SetCommandHandler(32967, [&] { ++runs; }, [&](CommandState& state) { state.enabled = enabled; });
    frame->UpdateCommandUi();
    ASSERT_TRUE(AllEnabled(*frame, 32967));
    for (QAction* action : frame->CommandActions(32967))
        action->trigger();
    EXPECT_EQ(runs, 2) << "menu item and tool bar button both reach the handler";

    enabled = false;
    frame->UpdateCommandUi();
    EXPECT_TRUE(NoneEnabled(*frame, 32967));
    EXPECT_FALSE(frame->RunCommand(32967));
    EXPECT_EQ(runs, 2);
}

class ReportTab : public CTabWnd {
public:
    using CTabWnd::CTabWnd;
};

// Only the alarm records (kind 2) have a report window.
class AlarmRecordsWindows : public NullFrameWindows {
public:
    bool HasReportTab(int kind) const override { return kind == 2; }
    CTabWnd* CreateReportTab(int, QWidget* parent) override
    {
        ++made;
        return new ReportTab(parent);
    }
    int made = 0;
};

TEST_F(MainFrameTest, ReportTabIsOpenedOnceActivatedWhenOpenAndOpenedAnewAfterClosing)
{
    auto windows = std::make_shared<AlarmRecordsWindows>();
    FrameServices services;
    services.windows = windows;
    auto frame = MakeFrame(std::move(services));
    const int& made = windows->made;
    CViewTabCtrl* tabs = frame->TabHost()->TabCtrl();
    EXPECT_TRUE(AllEnabled(*frame, 32932));
    EXPECT_TRUE(NoneEnabled(*frame, 32939)) << "a report that has no window yet";

    ASSERT_TRUE(frame->RunCommand(32932));
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(tabs->tabText(1), U("报警记录"));
    QPointer<CTabWnd> report = tabs->TabWindow(1);
    EXPECT_EQ(report->Kind(), 2);

    tabs->setCurrentIndex(0);
    frame->RunCommand(32932);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->currentIndex(), 1);

    ASSERT_TRUE(tabs->CloseButton()->isEnabled());
    tabs->CloseButton()->click();
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_TRUE(report.isNull()) << "a closed report tab is deleted";

    frame->RunCommand(32932);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(tabs->count(), 2);
}

TEST_F(MainFrameTest, MapTabCannotBeClosed)
{
    auto frame = MakeFrame();
    CViewTabCtrl* tabs = frame->TabHost()->TabCtrl();
    ASSERT_EQ(tabs->currentIndex(), 0);
    EXPECT_FALSE(tabs->CloseButton()->isEnabled());
    tabs->OnCloseTab(frame->MapView());
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_NE(frame->MapView(), nullptr);

    // Its label follows the title of the map source it shows.
    frame->MapView()->setWindowTitle(U("卫星图"));
    EXPECT_EQ(tabs->tabText(0), U("卫星图"));
}

TEST_F(MainFrameTest, ExitQuestionNoKeepsEverythingRunningYesStopsThreadsInOrder)
{
    struct RecordingAlarms : NullFrameAlarms {
        void StopStopAlarmCheck() override
        {
            stops.push_back(frame->IsGpsRefreshRunning() || frame->VideoOnlineTimer().IsRunning()
                                ? "stop check before the timers"
                                : "stop check");
        }
        void StopAlarmThread() override { stops.push_back("alarm thread"); }
        CMainFrame* frame = nullptr;
        std::vector<std::string> stops;
    };
    auto alarms = std::make_shared<RecordingAlarms>();
    const std::vector<std::string>& stops = alarms->stops;
    FrameServices services;
    services.alarms = alarms;
    auto frame = MakeFrame(std::move(services));
    alarms->frame = frame.get();
    ASSERT_TRUE(frame->VideoOnlineTimer().Start(20, 0, [] {}));

    answer = IDNO;
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], U("确定要退出吗?"));
    EXPECT_EQ(questionStyle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->IsGpsRefreshRunning());
    EXPECT_TRUE(frame->IsWindowTimerActive());
    EXPECT_TRUE(stops.empty());

    answer = IDYES;
    frame->RunCommand(57665); // the menu's exit asks the same question
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(frame->IsWindowTimerActive());
    EXPECT_FALSE(frame->IsGpsRefreshRunning());
    EXPECT_FALSE(frame->VideoOnlineTimer().IsRunning());
    EXPECT_EQ(stops, (std::vector<std::string>{"stop check", "alarm thread"}));
    EXPECT_FALSE(frame->PostRefreshViews());
}

TEST_F(MainFrameTest, CreationFailsWhenTheAlarmThreadCannotStart)
{
    struct FailingAlarms : NullFrameAlarms {
        bool StartAlarmThread() override { return false; }
    };
    FrameServices services;
    services.alarms = std::make_shared<FailingAlarms>();
    CMainFrame frame(std::move(services));
    EXPECT_FALSE(frame.Create());
    EXPECT_FALSE(frame.IsGpsRefreshRunning());
    EXPECT_FALSE(frame.IsWindowTimerActive());
}

TEST_F(MainFrameTest, ChosenLookIsMarkedStoredAndUsedAtTheNextStart)
{
    {
        auto frame = MakeFrame();
        EXPECT_EQ(frame->Look(), 32831) << "nothing stored: Office 2007 blue";
        EXPECT_TRUE(frame->CommandActions(32831).front()->isChecked());
        frame->CommandActions(32838).front()->trigger();
        EXPECT_EQ(frame->Look(), 32838);
        EXPECT_EQ(CurrentLookIndex(), 12);
        EXPECT_TRUE(frame->CommandActions(32838).front()->isChecked());
        EXPECT_FALSE(frame->CommandActions(32831).front()->isChecked());
        answer = IDYES;
    }
    EXPECT_EQ(ReadApplicationLook(), 32838);
    {
        auto frame = MakeFrame();
        EXPECT_EQ(frame->Look(), 32838);
        EXPECT_TRUE(frame->CommandActions(32838).front()->isChecked());
    }

    WriteApplicationLook(40000);
    auto frame = MakeFrame();
    EXPECT_EQ(frame->Look(), 40000);
    EXPECT_EQ(CurrentLookIndex(), 12) << "an unknown look applies nothing";
    EXPECT_EQ(ReadApplicationLook(), 40000) << "and is written back unchanged";
}

TEST_F(MainFrameTest, DockingLayoutIsKeptForTheNextStartButNotTheButtons)
{
    answer = IDYES;
    {
        auto frame = MakeFrame();
        frame->addDockWidget(Qt::RightDockWidgetArea, frame->Pane(115));
        frame->SystemToolbar()->removeAction(frame->SystemToolbar()->actions().front());
        ASSERT_TRUE(frame->close());
    }
    auto frame = MakeFrame();
    EXPECT_EQ(frame->dockWidgetArea(frame->Pane(115)), Qt::RightDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(frame->Pane(114)), Qt::LeftDockWidgetArea);
    EXPECT_EQ(CommandIdOf(frame->SystemToolbar()->actions().front()), 32967);
}

// The entries of the list "工具栏(&T)" as the menu shows them: text and check mark, "-" for a
// separator.
std::vector<std::string> ToolbarList(CMainFrame& frame)
{
    QMenu* list = nullptr;
    for (QMenu* menu : frame.MenuBarEx()->findChildren<QMenu*>()) {
        if (menu->title() == U("工具栏(&T)"))
            list = menu;
    }
    EXPECT_NE(list, nullptr);
    if (!list)
        return {};
    emit list->aboutToShow();
    std::vector<std::string> entries;
    for (QAction* action : list->actions()) {
        if (action->isSeparator())
            entries.push_back("-");
        else
            entries.push_back(action->text().toStdString() + (action->isCheckable() && action->isChecked() ? " [x]" : ""));
    }
    return entries;
}

QAction* ToolbarListEntry(CMainFrame& frame, const QString& text)
{
    for (QMenu* menu : frame.MenuBarEx()->findChildren<QMenu*>()) {
        if (menu->title() != U("工具栏(&T)"))
            continue;
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

// The pane's own × in its title bar, as the operator clicks it.
void ClickCloseButton(QDockWidget* pane)
{
    auto* close = pane->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
    ASSERT_NE(close, nullptr);
    close->click();
    ProcessPending();
}

TEST_F(MainFrameTest, ToolbarListShowsTheBarsAndPanesWithMarksAndBringsAClosedPaneBackAcrossRestarts)
{
    answer = IDYES;
    const std::vector<std::string> allShown = {"系统工具栏 [x]", "地图工具栏 [x]", "-",          "目标列表 [x]",
                                               "监控列表 [x]",   "报警规则 [x]",   "兴趣点 [x]", "历史轨迹 [x]",
                                               "-",              "自定义..."};
    {
        auto frame = MakeFrame();
        EXPECT_EQ(ToolbarList(*frame), allShown);
        ClickCloseButton(frame->Pane(res::ID_GPS_PANE));
        EXPECT_TRUE(frame->Pane(res::ID_GPS_PANE)->isHidden());
        ASSERT_TRUE(frame->close());
    }
    {
        // Closed for the next start too, but the list knows it and brings it back to the front.
        auto frame = MakeFrame();
        QDockWidget* gps = frame->Pane(res::ID_GPS_PANE);
        EXPECT_TRUE(gps->isHidden());
        std::vector<std::string> gpsClosed = allShown;
        gpsClosed[4] = "监控列表";
        EXPECT_EQ(ToolbarList(*frame), gpsClosed);
        // Another tab of the bottom group is in front now.
        frame->Pane(res::ID_HISTORY_PANE)->raise();
        ProcessPending();
        ToolbarListEntry(*frame, U("监控列表"))->trigger();
        ProcessPending();
        EXPECT_FALSE(gps->isHidden());
        EXPECT_FALSE(gps->visibleRegion().isEmpty()) << "shown in front of its tab group";
        EXPECT_EQ(frame->dockWidgetArea(gps), Qt::BottomDockWidgetArea);
        EXPECT_EQ(ToolbarList(*frame), allShown);

        ToolbarListEntry(*frame, U("报警规则"))->trigger();
        EXPECT_TRUE(frame->Pane(res::ID_RULE_PANE)->isHidden()) << "unticking hides";
        ToolbarListEntry(*frame, U("地图工具栏"))->trigger();
        ASSERT_TRUE(frame->close());
    }
    auto frame = MakeFrame();
    EXPECT_FALSE(frame->Pane(res::ID_GPS_PANE)->isHidden());
    EXPECT_TRUE(frame->Pane(res::ID_RULE_PANE)->isHidden());
    EXPECT_TRUE(frame->MapToolbar()->isHidden());
}

TEST_F(MainFrameTest, AStoredLayoutThatHidesEveryPaneGivesWayToTheDefault)
{
    answer = IDYES;
    {
        auto frame = MakeFrame();
        frame->addDockWidget(Qt::RightDockWidgetArea, frame->Pane(res::ID_GPS_PANE));
        for (int id : {114, 115, 126, 173, 179})
            frame->Pane(id)->close();
        frame->SystemToolbar()->hide();
        ASSERT_TRUE(frame->close());
    }
    auto frame = MakeFrame();
    for (int id : {114, 115, 126, 173, 179})
        EXPECT_FALSE(frame->Pane(id)->isHidden()) << id;
    EXPECT_EQ(frame->dockWidgetArea(frame->Pane(res::ID_GPS_PANE)), Qt::BottomDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(frame->Pane(res::ID_TARGET_PANE)), Qt::LeftDockWidgetArea);
    EXPECT_FALSE(frame->SystemToolbar()->isHidden());
    EXPECT_FALSE(frame->Pane(res::ID_TARGET_PANE)->visibleRegion().isEmpty());
    EXPECT_FALSE(frame->Pane(res::ID_GPS_PANE)->visibleRegion().isEmpty());
    EXPECT_GT(frame->Pane(res::ID_GPS_PANE)->height(), 100) << "the default sizes, not the minimum";

    // One pane left open is a layout the operator chose: it is kept.
    for (int id : {114, 126, 173, 179})
        frame->Pane(id)->close();
    ASSERT_TRUE(frame->close());
    auto again = MakeFrame();
    EXPECT_FALSE(again->Pane(res::ID_GPS_PANE)->isHidden());
    EXPECT_TRUE(again->Pane(res::ID_TARGET_PANE)->isHidden());
}

TEST_F(MainFrameTest, StatusPanesHaveTheirWidthsAndFixedTexts)
{
    auto frame = MakeFrame();
    CBCGPStatusBarEx* bar = frame->StatusBarEx();
    ASSERT_EQ(bar->PaneCount(), 6);
    const int widths[] = {0, 400, 180, 200, 50, 60};
    for (int pane = 1; pane < 6; ++pane)
        EXPECT_EQ(bar->PaneWidth(pane), widths[pane]);
    EXPECT_EQ(bar->PaneText(0), U("就绪"));
    EXPECT_EQ(bar->PaneText(4), U("PING:0"));
    EXPECT_EQ(bar->PaneText(5), U("5.0.0.227"));
    EXPECT_EQ(bar->MarqueeText(), U("欢迎使用Lumora位置服务监控平台！")) << "the welcome is handled first";
}

TEST_F(MainFrameTest, PaneTwoShowsTheFailedPushLinkLoginEverySecond)
{
    struct PushLogin : NullFrameLiveData {
        int PushLoginResult() const override { return result; }
        std::string ResultText(int code) const override
        {
            return code == 3 ? Utf8ToAnsi("用户名或密码错误") : std::string();
        }
        int result = 0;
    };
    auto live = std::make_shared<PushLogin>();
    int& result = live->result;
    FrameServices services;
    services.live = live;
    auto frame = MakeFrame(std::move(services));
    struct Case {
        int result;
        const char* shown;
    };
    for (const Case& c : {Case{3, "登录服务器失败:用户名或密码错误"}, Case{0, ""}, Case{99, "登录服务器失败:"}}) {
        result = c.result;
        frame->OnTimer(10);
        EXPECT_EQ(frame->StatusBarEx()->PaneText(2), U(c.shown)) << c.result;
    }
    EXPECT_TRUE(frame->IsWindowTimerActive());
}

TEST(TargetCountsTest, UnlocatedIsTheDifferenceNeverBelowZero)
{
    struct Case {
        std::uint32_t all, located;
        const char* text;
    };
    for (const Case& c : {Case{120, 75, "全部:120;已定位:75;未定位:45"}, Case{0, 0, "全部:0;已定位:0;未定位:0"},
                          Case{3, 5, "全部:3;已定位:5;未定位:0"},
                          Case{4294967295u, 1, "全部:4294967295;已定位:1;未定位:4294967294"}})
        EXPECT_EQ(FormatTargetCounts(c.all, c.located), U(c.text));
}

TEST_F(MainFrameTest, RefreshThreadUpdatesTheCountsAndNothingReachesTheFrameOnceItIsGone)
{
    std::atomic<int> cycles{0};
    std::atomic<int> redraws{0};
    struct Counts : NullFrameLiveData {
        explicit Counts(std::atomic<int>& cycles) : cycles(cycles) {}
        std::uint32_t TargetCount() const override { return 120; }
        std::uint32_t LocatedCount() const override { return 75; }
        void OnGpsRefreshTimer() override { ++cycles; }
        std::atomic<int>& cycles;
    };
    struct Redraws : NullFrameMap {
        explicit Redraws(std::atomic<int>& redraws) : redraws(redraws) {}
        void RedrawGpsLayer() override { ++redraws; }
        std::atomic<int>& redraws;
    };
    FrameServices services;
    services.timerTick = std::chrono::milliseconds(2);
    services.live = std::make_shared<Counts>(cycles);
    services.map = std::make_shared<Redraws>(redraws);
    auto frame = MakeFrame(std::move(services));
    EXPECT_TRUE(WaitFor([&] { return frame->StatusBarEx()->PaneText(3) == U("全部:120;已定位:75;未定位:45"); }));
    EXPECT_TRUE(WaitFor([&] { return cycles >= 2 && redraws >= 3; }));

    // A thread that keeps posting (as a video notification would) while the frame goes.
    WindowPostHandle handle = frame->PostHandle();
    std::atomic<bool> refused{false};
    std::thread poster([&] {
        while (handle->Post([&] { ++redraws; }))
            std::this_thread::yield();
        refused = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    frame.reset();
    poster.join();
    EXPECT_TRUE(refused);
    const int afterDestruction = redraws;
    ProcessPending();
    EXPECT_EQ(redraws, afterDestruction);
}

TEST_F(MainFrameTest, StopAlarmNamesThePointOfInterestAndIsRaisedWithoutACachedPosition)
{
    struct Marks : NullFrameLiveData {
        bool MarkCachedPosition(const std::string& id, const std::string& text) override
        {
            marked.push_back(id + ":" + text);
            return id == "cached";
        }
        std::vector<std::string> marked;
    };
    struct Alarms : NullFrameAlarms {
        void PushAlarm(const Gpsinfo& position, const std::string& name) override
        {
            pushed.emplace_back(position.targetId, name);
        }
        std::vector<std::pair<std::string, std::string>> pushed;
    };
    auto live = std::make_shared<Marks>();
    auto pipeline = std::make_shared<Alarms>();
    const std::vector<std::string>& marked = live->marked;
    const std::vector<std::pair<std::string, std::string>>& alarms = pipeline->pushed;
    FrameServices services;
    services.live = live;
    services.alarms = pipeline;
    CMainFrame frame(std::move(services));
    Gpsinfo cached;
    cached.targetId = "cached";
    Gpsinfo uncached;
    uncached.targetId = "other";
    Poi gate;
    gate.name = Utf8ToAnsi("东门");

    frame.OnParkingAlarm(&cached, &gate);
    frame.OnParkingAlarm(&uncached, nullptr);
    ASSERT_EQ(alarms.size(), 2u);
    EXPECT_EQ(AnsiToUtf8(alarms[0].second), "停车超时 在[东门]附近");
    EXPECT_EQ(alarms[0].first, "cached");
    EXPECT_EQ(AnsiToUtf8(alarms[1].second), "停车超时");
    EXPECT_EQ(alarms[1].first, "other");
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(AnsiToUtf8(marked[0]), "cached:停车超时 在[东门]附近");
}

TEST_F(MainFrameTest, MapSourceListShowsTheSourcesAndSelectsTheCurrentOne)
{
    struct Sources : NullFrameMap {
        std::vector<MapSourceItem> ListMapSources() const override
        {
            return {{"1", Utf8ToAnsi("矢量地图")}, {"2", Utf8ToAnsi("卫星地图")}, {"3", "OSM"}};
        }
        std::string CurrentMapId() const override { return current; }
        bool CanSelectMapSource() const override { return true; }
        void SelectMapSource(const std::string& id) override { picked = id; }
        std::string current = "2";
        std::string picked;
    };
    auto sources = std::make_shared<Sources>();
    std::string& current = sources->current;
    const std::string& picked = sources->picked;
    FrameServices services;
    services.map = sources;
    auto frame = MakeFrame(std::move(services));
    QComboBox* list = frame->MapSourceList();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(1), U("卫星地图"));
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_TRUE(list->isEnabled());
    emit list->activated(2);
    EXPECT_EQ(picked, "3");

    current = "9";
    frame->FillMapSourceList();
    EXPECT_EQ(list->count(), 3) << "refilling replaces the items";
    EXPECT_EQ(list->currentIndex(), -1);
}

} // namespace

namespace {

class FakeMapView : public CTabWnd, public IFrameMapView {
public:
    using CTabWnd::CTabWnd;
    int GetZoom() override { return zoom; }
    void SetZoom(int level) override
    {
        zoom = level;
        calls.push_back("zoom " + std::to_string(level));
    }
    void SetCenter(double longitude, double latitude) override
    {
        calls.push_back("centre " + std::to_string(int(longitude)) + "," + std::to_string(int(latitude)));
    }
    void ShowPopCircle(const Gpsinfo& position) override { calls.push_back("circle " + position.targetId); }
    void DrawTarget(const std::string& id, const Gpsinfo&) override { calls.push_back("draw " + id); }
    int zoom = 7;
    std::vector<std::string> calls;
};

TEST_F(MainFrameTest, LocateAndShowTargetUseTheCachedPositionOnly)
{
    // Every target but "none" has a position; only "known" is in the target list.
    struct Positions : NullFrameLiveData {
        bool GetCachedPosition(const std::string& id, Gpsinfo& position) const override
        {
            if (id == "none")
                return false;
            position.targetId = id;
            position.longitude = 120;
            position.latitude = 30;
            return true;
        }
        bool IsKnownTarget(const std::string& id) const override { return id == "known"; }
    };
    struct Details : NullFrameDialogs {
        void ShowTargetInfo(const Gpsinfo& position) override { shown.push_back(position.targetId); }
        std::vector<std::string> shown;
    };
    FakeMapView* map = nullptr;
    auto dialogs = std::make_shared<Details>();
    const std::vector<std::string>& details = dialogs->shown;
    FrameServices services;
    services.live = std::make_shared<Positions>();
    services.map = std::make_shared<MapTabMaker>([&](QWidget* parent) { return map = new FakeMapView(parent); });
    services.dialogs = dialogs;
    auto frame = MakeFrame(std::move(services));
    ASSERT_EQ(frame->MapView(), map);

    frame->LocateTarget("known");
    EXPECT_EQ(map->calls, (std::vector<std::string>{"zoom 10", "centre 120,30", "circle known", "draw known"}));
    map->calls.clear();
    map->zoom = 14;
    frame->LocateTarget("stranger"); // cached, but not in the target list: no marker
    EXPECT_EQ(map->calls, (std::vector<std::string>{"centre 120,30", "circle stranger"}));
    map->calls.clear();
    frame->LocateTarget("none");
    frame->ShowTarget("none");
    EXPECT_TRUE(map->calls.empty());
    EXPECT_TRUE(details.empty());

    frame->ShowTarget("known");
    EXPECT_EQ(map->calls, (std::vector<std::string>{"draw known"}));
    EXPECT_EQ(details, (std::vector<std::string>{"known"}));
}

} // namespace

TEST_F(MainFrameTest, MonitoringEntriesFollowTheLinkAndTheLock)
{
    auto frame = MakeFrame();
    PositionCache positions;
    MonitorList monitored;
    bool loggedIn = false;
    std::string locked = "B";
    std::vector<std::string> subscribed;
    MonitorLink link;
    link.loggedIn = [&] { return loggedIn; };
    link.subscribe = [&](const std::string& id, const std::string&) {
        subscribed.push_back(id);
        return true;
    };
    MonitoringViews views;
    views.selectedTreeItem = [](MonitorTreeItem& item) {
        item = {"A", 2};
        return true;
    };
    views.contextTargetId = [&frame] { return frame->ContextTargetId(); };
    MonitoringData data{positions, monitored, [](const std::string&, TargetInfo*) { return true; },
                        [&] { return locked; }, [&](const std::string& id) { locked = id; }};
    RegisterMonitoringCommands(*frame, std::make_shared<MonitoringCommands>(link, data, views));

    auto state = [&](int id) {
        CommandState s;
        EXPECT_TRUE(frame->UpdateCommand(id, s)) << id;
        return s;
    };
    EXPECT_FALSE(state(res::ID_TREE_MONITOR).enabled);
    EXPECT_FALSE(state(res::ID_LIST_UNMONITOR_ALL).enabled);
    loggedIn = true;
    EXPECT_TRUE(state(res::ID_TREE_MONITOR).enabled);

    frame->SetContextTargetId("B");
    for (int id : {res::ID_TREE_UNMONITOR, res::ID_LIST_UNMONITOR, res::ID_MAPMENU_UNMONITOR})
        EXPECT_FALSE(state(id).enabled) << id;
    EXPECT_EQ(state(res::ID_LIST_LOCK).text, U("解除锁定"));
    EXPECT_EQ(state(res::ID_MAPMENU_LOCK).text, U("解除锁定"));
    EXPECT_EQ(state(res::ID_TREE_LOCK).text, U("锁定目标")) << "the tree's selected target A is not locked";

    frame->SetContextTargetId("A");
    EXPECT_TRUE(state(res::ID_LIST_UNMONITOR).enabled);
    EXPECT_EQ(state(res::ID_MAPMENU_LOCK).text, U("锁定目标"));

    EXPECT_TRUE(frame->RunCommand(res::ID_TREE_MONITOR));
    EXPECT_EQ(subscribed, std::vector<std::string>{"A"});
    EXPECT_TRUE(monitored.Contains("A"));
}
