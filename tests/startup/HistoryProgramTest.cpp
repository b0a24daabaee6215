// The history commands of the running program against the simulators of every server: "查看轨迹"
// from the target list, the live list and the map, the download dialog's OK and cancel, the
// settings' satellite count, and the history store at exit.

#include "ProgramHarness.h"

#include "history/HistoryStore.h"
#include "history/ui/CDownHistrackDlg.h"
#include "history/ui/CHisTrackPane.h"
#include "history/ui/HistoryTrackModel.h"
#include "startup/HistoryWiring.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ResourceIds.h"
#include "ui/map/CTabMapView.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"
#include "ui/tree/TargetTreeItem.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class HistoryProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        ASSERT_TRUE(sims.started);
        SetMessageBoxHook([this](const QString&, const QString& text, int) {
            messages.push_back(text);
            return IDYES;
        });
        backend = std::make_unique<ProgramBackend>(sims.BackendOptions());
        CCorvaneApp::Options options;
        options.runLogin = [](CCorvaneApp& a) {
            return ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")});
        };
        app = std::make_unique<CCorvaneApp>(*backend, video, history, options);
        ASSERT_TRUE(app->InitInstance());
        frame = app->MainFrame();
        pane = frame->PaneContent<CHisTrackPane>(res::ID_HISTORY_PANE);
        ASSERT_NE(pane, nullptr);
        map = dynamic_cast<RecordingMapCtrl*>(qobject_cast<CTabMapView*>(frame->MapView())->GetMapCtrl());
        ASSERT_NE(map, nullptr);
        map->FireLoaded();
    }
    void TearDown() override
    {
        if (app)
            app->ExitInstance();
        app.reset();
        backend.reset();
        SetMessageBoxHook(nullptr);
    }

    std::string TargetId(int index) const { return DemoFixture().root["targets"][index]["id"].asString(); }
    // The points of the demo's day (some vehicles report once more, days later).
    std::size_t TrackSize(int index) const
    {
        std::size_t points = 0;
        for (const Json::Value& point : DemoFixture().root["tracks"][TargetId(index)])
            points += point["gpsTime"].asString().rfind("2026-12-25", 0) == 0;
        return points;
    }

    // Runs a command while the download dialog, when it opens, is answered: the demo's day and OK,
    // or cancel. Whether it opened.
    bool RunWithDialog(int command, bool ok)
    {
        bool opened = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<CDownHistrackDlg*>(QApplication::activeModalWidget());
            if (!dialog || opened)
                return;
            opened = true;
            if (!ok)
                return dialog->reject();
            dialog->StartPicker()->setDateTime(QDateTime(QDate(2026, 12, 25), QTime(0, 0, 0)));
            dialog->EndPicker()->setDateTime(QDateTime(QDate(2026, 12, 25), QTime(23, 59, 59)));
            dialog->accept();
        });
        poll.start(10);
        EXPECT_TRUE(frame->RunCommand(command));
        return opened;
    }
    void SelectInTree(const std::string& id, int kind)
    {
        CTargetTree* tree = frame->PaneContent<CTargetPane>(res::ID_TARGET_PANE)->Tree();
        QTreeWidgetItem* item = id.empty() ? tree->RootItem() : tree->FindItem(tree->RootItem(), id, kind);
        ASSERT_NE(item, nullptr);
        tree->SelectItem(item);
    }

    ProgramHarness sims;
    NullVideoLibrary video;
    ProgramHistoryStore history;
    std::unique_ptr<ProgramBackend> backend;
    std::unique_ptr<CCorvaneApp> app;
    CMainFrame* frame = nullptr;
    CHisTrackPane* pane = nullptr;
    RecordingMapCtrl* map = nullptr;
    std::vector<QString> messages;
};

} // namespace

TEST_F(HistoryProgram, TheTreeCommandNeedsATargetAndACancelledDownloadChangesNothing)
{
    // The root item is no target: the message, and no dialog.
    SelectInTree("", kTreeRootItem);
    EXPECT_FALSE(RunWithDialog(res::ID_TREE_HISTORY, true));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], U("必须选择定位目标（目标列表中）"));

    SelectInTree(TargetId(0), kTreeTargetItem);
    ASSERT_TRUE(RunWithDialog(res::ID_TREE_HISTORY, true));
    HistoryStore& store = HistoryStore::GetInstance();
    EXPECT_EQ(store.TargetId(), TargetId(0));
    EXPECT_EQ(store.Size(), TrackSize(0));
    const int rows = pane->Model()->rowCount();
    EXPECT_GT(rows, 0);
    EXPECT_EQ(pane->FilterBox()->currentIndex(), 1) << "the settings' three satellites";
    EXPECT_FALSE(map->layers["HISTRACK_LINE"].lines.empty());
    const QString title = pane->TitleLabel()->text();
    EXPECT_TRUE(title.startsWith(U("目标"))) << title.toStdString();

    // The live list's command on another vehicle, cancelled: the pane, the store and the map keep
    // the first track.
    frame->SetContextTargetId(TargetId(1));
    const std::size_t drawn = map->layers["HISTRACK_POINT"].points.size();
    ASSERT_TRUE(RunWithDialog(res::ID_LIST_HISTORY, false));
    EXPECT_EQ(store.TargetId(), TargetId(0));
    EXPECT_EQ(pane->Model()->rowCount(), rows);
    EXPECT_EQ(pane->TitleLabel()->text(), title);
    EXPECT_EQ(map->layers["HISTRACK_POINT"].points.size(), drawn);
}

TEST_F(HistoryProgram, WithoutASatelliteFilterTheMapsCommandListsEveryPoint)
{
    backend->DataManager()->Config().HisStars = 0; // read again at every display
    frame->SetContextTargetId(TargetId(2));
    ASSERT_TRUE(RunWithDialog(res::ID_MAPMENU_HISTORY, true));
    EXPECT_EQ(HistoryStore::GetInstance().TargetId(), TargetId(2));
    EXPECT_EQ(pane->FilterBox()->currentText(), U("全部"));
    EXPECT_EQ(pane->Model()->rowCount(), static_cast<int>(TrackSize(2)));
    EXPECT_TRUE(pane->TitleLabel()->text().endsWith(QStringLiteral("%1").arg(TrackSize(2)) + U("条数据")));
}

TEST_F(HistoryProgram, TheStoreGoesAtExit)
{
    SelectInTree(TargetId(0), kTreeTargetItem);
    ASSERT_TRUE(RunWithDialog(res::ID_TREE_HISTORY, true));
    ASSERT_TRUE(HistoryStore::HasInstance());
    frame->close();
    app->ExitInstance();
    app.reset();
    EXPECT_FALSE(HistoryStore::HasInstance());
}
