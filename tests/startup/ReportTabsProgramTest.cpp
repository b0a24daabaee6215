// The report menu of the running program against the simulators of every server: each report
// opens its tab once and activates it afterwards, and a report works on the targets ticked in the
// frame's target tree.

#include "ProgramHarness.h"

#include "history/ui/CReportDistanceDlg.h"
#include "history/ui/CReportPoiStop.h"
#include "history/ui/CTabDistanceView.h"
#include "history/ui/CTabPoiStopView.h"
#include "history/ui/ReportTableModel.h"
#include "storage/ProgramFolders.h"
#include "storage/poi/DbPoi.h"
#include "ui/CChildView.h"
#include "ui/CMainFrame.h"
#include "ui/CTabWnd.h"
#include "ui/CViewTabCtrl.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ResourceIds.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"
#include "util/TextHelpers.h"

#include <QDateTimeEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class ReportProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        ASSERT_TRUE(sims.started);
        SetMessageBoxHook([this](const QString&, const QString& text, int) {
            messages.push_back(text);
            return IDYES;
        });
    }
    void TearDown() override
    {
        app.reset();
        backend.reset();
        SetMessageBoxHook(nullptr);
    }
    void Start()
    {
        backend = std::make_unique<ProgramBackend>(sims.BackendOptions());
        CCorvaneApp::Options options;
        options.runLogin = [](CCorvaneApp& a) {
            return ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")});
        };
        app = std::make_unique<CCorvaneApp>(*backend, video, history, options);
        ASSERT_TRUE(app->InitInstance());
        ASSERT_NE(app->MainFrame(), nullptr);
    }
    CMainFrame& Frame() const { return *app->MainFrame(); }
    // The operator picks the entry in the "报表" menu.
    void ChooseFromMenu(int command)
    {
        const QList<QAction*> actions = Frame().CommandActions(command);
        ASSERT_FALSE(actions.isEmpty());
        Frame().UpdateCommandUi();
        ASSERT_TRUE(actions.front()->isEnabled());
        actions.front()->trigger();
    }
    template <typename View>
    View* OpenReport(int command, int kind)
    {
        ChooseFromMenu(command);
        const int index = Frame().TabHost()->FindTabByKind(kind);
        if (index < 0)
            return nullptr;
        auto* tab = qobject_cast<CTabWnd*>(Frame().TabHost()->TabCtrl()->widget(index));
        return tab ? tab->findChild<View*>() : nullptr;
    }
    CTargetTree* Tree() const { return Frame().PaneContent<CTargetPane>(res::ID_TARGET_PANE)->Tree(); }
    const Json::Value& Target(int index) const { return DemoFixture().root["targets"][index]; }
    QTreeWidgetItem* TargetItem(int index) const
    {
        return Tree()->FindItem(Tree()->RootItem(), Target(index)["id"].asString(), kTreeTargetItem);
    }
    static void ShowDemoDay(QDateTimeEdit* start, QDateTimeEdit* end)
    {
        start->setDateTime(QDateTime(QDate(2026, 12, 25), QTime(0, 0, 0)));
        end->setDateTime(QDateTime(QDate(2026, 12, 25), QTime(23, 59, 59)));
    }

    ProgramHarness sims;
    NullVideoLibrary video;
    NullHistoryStore history;
    std::unique_ptr<ProgramBackend> backend;
    std::unique_ptr<CCorvaneApp> app;
    std::vector<QString> messages;
};

TEST_F(ReportProgram, EachReportEntryOpensItsTabOnceAndActivatesItAfterwards)
{
    Start();
    struct Report {
        int command;
        int kind;
        QString title;
    };
    const Report reports[] = {{res::ID_REPORT_ALARM_RECORDS, res::TAB_KIND_ALARM_RECORDS, U("报警记录")},
                              {res::ID_REPORT_ONLINE, res::TAB_KIND_ONLINE_REPORT, U("在线统计")},
                              {res::ID_REPORT_MILEAGE, res::TAB_KIND_MILEAGE_REPORT, U("里程统计")},
                              {res::ID_REPORT_POI_STOPS, res::TAB_KIND_POI_STOPS, U("网点停车统计")}};
    QTabWidget* tabs = Frame().TabHost()->TabCtrl();
    const int before = tabs->count();
    for (const Report& report : reports) {
        ChooseFromMenu(report.command);
        const int index = Frame().TabHost()->FindTabByKind(report.kind);
        ASSERT_GE(index, 0) << report.kind;
        EXPECT_EQ(tabs->tabText(index), report.title);
        EXPECT_EQ(tabs->currentIndex(), index);
    }
    EXPECT_EQ(tabs->count(), before + 4);
    // Again: the open tab comes to the front, no second one opens.
    tabs->setCurrentIndex(0);
    ChooseFromMenu(res::ID_REPORT_MILEAGE);
    EXPECT_EQ(tabs->count(), before + 4);
    EXPECT_EQ(tabs->currentIndex(), Frame().TabHost()->FindTabByKind(res::TAB_KIND_MILEAGE_REPORT));
    // The reports that are not built stay disabled.
    for (const int command :
         {res::ID_REPORT_DRIVING, res::ID_REPORT_PARKING, res::ID_REPORT_RULE_ALARMS, res::ID_REPORT_FUEL}) {
        const QList<QAction*> actions = Frame().CommandActions(command);
        ASSERT_FALSE(actions.isEmpty());
        EXPECT_FALSE(actions.front()->isEnabled()) << command;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReportProgram, TheMileageReportWorksOnTheTickedTargetsOfTheTree)
{
    Start();
    auto* view = OpenReport<CTabDistanceView>(res::ID_REPORT_MILEAGE, res::TAB_KIND_MILEAGE_REPORT);
    ASSERT_NE(view, nullptr);
    ShowDemoDay(view->Bar()->StartPicker(), view->Bar()->EndPicker());

    // Nothing ticked: the tree shows its check boxes and the report says what it needs.
    EXPECT_FALSE(Tree()->HasCheckBoxes());
    view->Bar()->QueryButton()->click();
    EXPECT_TRUE(Tree()->HasCheckBoxes());
    EXPECT_EQ(messages, std::vector<QString>{U("必须选择定位目标（目标列表中）")});
    // A group ticked without its targets is no target.
    Tree()->SetCheck(TargetItem(0)->parent(), true);
    view->Bar()->QueryButton()->click();
    EXPECT_EQ(messages.size(), 2u);

    for (const int index : {5, 1, 7})
        Tree()->SetCheck(TargetItem(index), true);
    view->Bar()->QueryButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !view->IsQuerying(); }, 20000));
    EXPECT_EQ(messages.size(), 2u);
    ASSERT_EQ(view->Model()->rowCount(), 3);
    // In the tree's order, each named as the tree shows it, with its readings of the demo day.
    std::vector<std::string> ids;
    for (int row = 0; row < 3; ++row) {
        ids.push_back(view->Model()->ItemData(row));
        EXPECT_NE(view->Model()->CellText(row, 2), U("-"));
        EXPECT_GT(view->Model()->CellText(row, 7).toInt(), 0);
    }
    std::vector<std::string> inTreeOrder;
    std::vector<QTreeWidgetItem*> items;
    Tree()->CollectItems(Tree()->RootItem(), items);
    for (QTreeWidgetItem* item : items) {
        const TargetTreeItem* record = CTargetTree::ItemData(item);
        if (record && record->kind == kTreeTargetItem && Tree()->GetCheck(item))
            inTreeOrder.push_back(record->id);
    }
    EXPECT_EQ(ids, inTreeOrder);
}

TEST_F(ReportProgram, TheStopsReportFindsTheDemoStopsAtTheStoredPointsOfInterest)
{
    // The points of interest as an earlier download left them in the local store.
    std::filesystem::create_directories(GetDataDir());
    {
        DbPoi store;
        ASSERT_TRUE(store.Open(GetDataDir()) && store.CreatePoiTable() && store.CreatePoiTypeTable());
    }
    for (const Json::Value& p : DemoFixture().root["pois"])
        ASSERT_TRUE(SavePoiToDb(GetDataDir(), Poi{p["id"].asString(), Utf8ToAnsi(p["name"].asString()),
                                                  p["typeId"].asString(), p["lon"].asDouble(), p["lat"].asDouble()}));
    Start();
    auto* view = OpenReport<CTabPoiStopView>(res::ID_REPORT_POI_STOPS, res::TAB_KIND_POI_STOPS);
    ASSERT_NE(view, nullptr);
    ShowDemoDay(view->Form()->StartPicker(), view->Form()->EndPicker());
    Tree()->ShowCheckBoxes();
    // Three of a group's first round of vehicles (they stop at a point of interest) and three of
    // its second (they stop elsewhere).
    for (const int index : {0, 1, 2, 12, 13, 14})
        Tree()->SetCheck(TargetItem(index), true);
    view->Form()->AtPoiButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !view->IsQuerying(); }, 20000));
    ASSERT_EQ(view->Model()->rowCount(), 6);
    int atPoi = 0;
    for (int row = 0; row < 6; ++row)
        atPoi += view->Model()->CellText(row, 1).startsWith(U("停靠兴趣点:")) ? 1 : 0;
    EXPECT_GE(atPoi, 3);
    view->Form()->OutsidePoiButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !view->IsQuerying(); }, 20000));
    int outside = 0;
    for (int row = 0; row < 6; ++row)
        outside += view->Model()->CellText(row, 1).startsWith(U("未在兴趣点停车:")) ? 1 : 0;
    EXPECT_GE(outside, 3);
    EXPECT_TRUE(messages.empty());
}

} // namespace
