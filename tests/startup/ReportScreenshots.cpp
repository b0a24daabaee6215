// The reports in the running program, in a virtual display: the simulators with the demo fixture,
// the operator's login through the login window, the account under monitoring until its speeding
// vehicles have raised alarms, every vehicle ticked in the target tree, and each report opened
// from its entry in the "报表" menu, run over the demo's history day (the alarms over today) and
// photographed with its detail dialogs. The pictures and the mileage export go to the build folder.

#include "ProgramHarness.h"

#include "codes/CodeDefinitions.h"
#include "history/AlarmRecordReport.h"
#include "history/ui/CAlarmRecordFilterDlg.h"
#include "history/ui/CReportDistanceDlg.h"
#include "history/ui/CReportOnlineFilterDlg.h"
#include "history/ui/CReportPoiStop.h"
#include "history/ui/CStopPoiDetailDlg.h"
#include "history/ui/CTabAlarmRecordView.h"
#include "history/ui/CTabDistanceView.h"
#include "history/ui/CTabOnlineReportView.h"
#include "history/ui/CTabPoiStopView.h"
#include "history/ui/ExportListToCsv.h"
#include "history/ui/OnLineDetailDlg.h"
#include "history/ui/ReportListView.h"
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
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const QString kFolder = QStringLiteral(CORVANE_REPORT_SHOTS) + QStringLiteral("/");

void Shoot(const QString& name, QWidget* fallback)
{
    WaitFor([] { return false; }, 400); // the rows and the dialog are painted
    QScreen* screen = QGuiApplication::primaryScreen();
    QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
    if (picture.isNull() || picture.size().isEmpty())
        picture = fallback->grab();
    const QString path = kFolder + name;
    ASSERT_TRUE(picture.save(path));
    std::printf("screenshot: %s\n", path.toStdString().c_str());
}

void ShowDemoDay(QDateTimeEdit* start, QDateTimeEdit* end)
{
    start->setDateTime(QDateTime(QDate(2026, 12, 25), QTime(0, 0, 0)));
    end->setDateTime(QDateTime(QDate(2026, 12, 25), QTime(23, 59, 59)));
}

class ReportScreenshots : public ::testing::Test {
protected:
    CMainFrame& Frame() { return *app->MainFrame(); }

    // The operator picks the report in the "报表" menu of the menu bar.
    template <typename View>
    View* OpenFromMenu(int command, int kind)
    {
        for (QAction* action : Frame().CommandActions(command)) {
            if (action->isEnabled()) {
                action->trigger();
                break;
            }
        }
        const int index = Frame().TabHost()->FindTabByKind(kind);
        auto* tab = index < 0 ? nullptr : qobject_cast<CTabWnd*>(Frame().TabHost()->TabCtrl()->widget(index));
        return tab ? tab->findChild<View*>() : nullptr;
    }

    ProgramHarness sims;
    NullVideoLibrary video;
    NullHistoryStore history;
    std::unique_ptr<ProgramBackend> backend;
    std::unique_ptr<CCorvaneApp> app;
};

TEST_F(ReportScreenshots, EachReportFromItsMenuEntryFilled)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    GuiApp();
    std::vector<QString> messages;
    SetMessageBoxHook([&](const QString&, const QString& text, int) {
        messages.push_back(text);
        return IDYES;
    });
    ASSERT_TRUE(sims.started);
    // What earlier downloads left in the program folder: the code tables, so that the device
    // alarms have their texts, and the points of interest.
    {
        std::array<CodeTextMap, 5> tables;
        CodeTableSet set{};
        for (std::size_t t = 0; t < tables.size(); ++t) {
            set[t] = &tables[t];
            for (const Json::Value& row : DemoFixture().root["codeTables"][kCodeTableSections[t]])
                tables[t].Add(row[0].asInt(), CodeText{row[0].asInt(), Utf8ToAnsi(row[1].asString())}, true);
        }
        ASSERT_TRUE(SaveDefinitions(sims.home.Path() + "Config/LumDef.ini", set));
        std::filesystem::create_directories(GetDataDir());
        DbPoi store;
        ASSERT_TRUE(store.Open(GetDataDir()) && store.CreatePoiTable() && store.CreatePoiTypeTable());
        for (const Json::Value& p : DemoFixture().root["pois"])
            ASSERT_TRUE(store.SavePoi(Poi{p["id"].asString(), Utf8ToAnsi(p["name"].asString()), p["typeId"].asString(),
                                          p["lon"].asDouble(), p["lat"].asDouble()}));
    }
    backend = std::make_unique<ProgramBackend>(sims.BackendOptions());
    CCorvaneApp::Options options;
    options.runLogin = [](CCorvaneApp& a) {
        return ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")});
    };
    sims.push->SetPushRate(400);
    app = std::make_unique<CCorvaneApp>(*backend, video, history, options);
    ASSERT_TRUE(app->InitInstance());
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    Frame().showNormal();
    Frame().setGeometry(screen->availableGeometry());

    // The whole account under monitoring, until its speeding vehicles have stored some alarms.
    ASSERT_TRUE(WaitFor([&] { return backend->DataManager()->Live().pushLink.IsLoggedIn(); }, 10000));
    CTargetTree* tree = Frame().PaneContent<CTargetPane>(res::ID_TARGET_PANE)->Tree();
    tree->SelectItem(tree->RootItem());
    ASSERT_TRUE(Frame().RunCommand(res::ID_TREE_MONITOR));
    const AlarmTypeTexts types{"1", "2"};
    ASSERT_TRUE(WaitFor(
        [&] {
            std::vector<AlarmReportRow> rows;
            return QueryAlarmRows(GetDataDir(), {}, types, rows) == AlarmQueryResult::Done && rows.size() >= 40;
        },
        60000));

    // Every vehicle ticked.
    tree->ShowCheckBoxes();
    tree->SetCheck(tree->RootItem(), true);
    tree->CheckChildren(tree->RootItem(), true);

    // Mileage over the demo's history day, and its export.
    auto* mileage = OpenFromMenu<CTabDistanceView>(res::ID_REPORT_MILEAGE, res::TAB_KIND_MILEAGE_REPORT);
    ASSERT_NE(mileage, nullptr);
    ShowDemoDay(mileage->Bar()->StartPicker(), mileage->Bar()->EndPicker());
    mileage->Bar()->QueryButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !mileage->IsQuerying(); }, 30000));
    EXPECT_EQ(mileage->Model()->rowCount(), 240);
    mileage->List()->horizontalHeader()->setSortIndicator(7, Qt::DescendingOrder);
    Shoot(QStringLiteral("corvane-report-mileage.png"), &Frame());
    SetSaveFileDialogHook([](const QString&) { return kFolder + QStringLiteral("corvane-report-mileage.csv"); });
    mileage->Bar()->ExportButton()->click();
    SetSaveFileDialogHook(nullptr);
    EXPECT_EQ(messages.back(), U("操作成功."));
    std::printf("export: %scorvane-report-mileage.csv\n", kFolder.toStdString().c_str());

    // Online buckets of the latest positions, and the targets of the fullest bucket.
    auto* online = OpenFromMenu<CTabOnlineReportView>(res::ID_REPORT_ONLINE, res::TAB_KIND_ONLINE_REPORT);
    ASSERT_NE(online, nullptr);
    online->Bar()->QueryButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !online->IsQuerying(); }, 30000));
    ASSERT_EQ(online->Model()->rowCount(), 7);
    Shoot(QStringLiteral("corvane-report-online.png"), &Frame());
    int fullest = 0;
    for (int row = 1; row < 7; ++row)
        if (online->Model()->CellText(row, 2).toInt() > online->Model()->CellText(fullest, 2).toInt())
            fullest = row;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<OnLineDetailDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_GT(dialog->Model()->rowCount(), 0);
        Shoot(QStringLiteral("corvane-report-online-detail.png"), dialog);
        dialog->OkButton()->click();
    });
    online->ShowBucketDetail(fullest);

    // Stops at points of interest over the history day, and the detail of one with its place names.
    auto* stops = OpenFromMenu<CTabPoiStopView>(res::ID_REPORT_POI_STOPS, res::TAB_KIND_POI_STOPS);
    ASSERT_NE(stops, nullptr);
    ShowDemoDay(stops->Form()->StartPicker(), stops->Form()->EndPicker());
    stops->Form()->AtPoiButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !stops->IsQuerying(); }, 30000));
    ASSERT_EQ(stops->Model()->rowCount(), 240);
    int withStop = -1;
    for (int row = 0; row < stops->Model()->rowCount() && withStop < 0; ++row)
        if (stops->Model()->CellText(row, 1).startsWith(U("停靠兴趣点:")))
            withStop = row;
    ASSERT_GE(withStop, 0);
    stops->List()->selectRow(withStop);
    Shoot(QStringLiteral("corvane-report-poi-stops.png"), &Frame());
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CStopPoiDetailDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->ImportButton()->click();
        EXPECT_TRUE(WaitFor([&] { return !dialog->IsLookingUp(); }, 20000));
        EXPECT_FALSE(dialog->Model()->CellText(0, 4).isEmpty());
        Shoot(QStringLiteral("corvane-report-stop-detail.png"), dialog);
        dialog->CloseButton()->click();
    });
    emit stops->List()->doubleClicked(stops->Model()->index(withStop, 0));
    stops->Form()->OutsidePoiButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !stops->IsQuerying(); }, 30000));
    Shoot(QStringLiteral("corvane-report-poi-stops-outside.png"), &Frame());

    // The alarms stored today, as the tab offers them.
    auto* alarms = OpenFromMenu<CTabAlarmRecordView>(res::ID_REPORT_ALARM_RECORDS, res::TAB_KIND_ALARM_RECORDS);
    ASSERT_NE(alarms, nullptr);
    ASSERT_TRUE(WaitFor([&] { return alarms->AlarmNamesRead(); }));
    alarms->Bar()->QueryButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !alarms->IsQuerying(); }, 30000));
    EXPECT_GE(alarms->Model()->rowCount(), 40);
    Shoot(QStringLiteral("corvane-report-alarms.png"), &Frame());

    EXPECT_EQ(messages, std::vector<QString>{U("操作成功.")});
    Frame().close();
    app->ExitInstance();
    SetMessageBoxHook(nullptr);
}

} // namespace
