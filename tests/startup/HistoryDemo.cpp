// A vehicle's history in the running program on the real map page, in a virtual display: the
// simulators with the demo fixture, the operator's login, "查看轨迹" on a vehicle of the target
// list, the day downloaded and drawn, replayed at ×4 with the marker moving and the list following,
// and the place names of its points asked in batches. Screenshots go into the build folder.

#include "ProgramHarness.h"
#include "RealMapProgram.h"

#include "nuvar/WebMapHarness.h"
#include "history/HistoryStore.h"
#include "history/ui/CDownHistrackDlg.h"
#include "history/ui/CHisTrackPane.h"
#include "history/ui/HistoryTrackModel.h"
#include "history/ui/ReportTableModel.h"
#include "history/ui/TrackStatisticsDialogs.h"
#include "startup/HistoryWiring.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/map/CTabMapView.h"
#include "ui/model/GpsColumn.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"
#include "ui/tree/TargetTreeItem.h"

#include "CWebMapCtrl.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <QWebEngineView>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace nuvartest;

namespace {

class HistoryDemo : public RealMapProgram {
protected:
    void SetUp() override
    {
        StartProgram({}, history);
        if (HasFatalFailure())
            return;
        pane = frame->PaneContent<CHisTrackPane>(res::ID_HISTORY_PANE);
        ASSERT_NE(pane, nullptr);
    }
    void TearDown() override
    {
        StopProgram();
    }

    static QString Layer(const char* id)
    {
        return QStringLiteral("nuvarMap.layers.find(function(l){return l.id==='%1';})").arg(QLatin1String(id));
    }
    int LayerSize(const char* id) { return Js(Layer(id) + ".graphics.size").toInt(); }
    // Where the page shows a marker of a layer: "lng,lat", empty when it shows none.
    QString MarkerAt(const char* layer, const std::string& id)
    {
        return Js("(function(l){var g=l.graphics.get('" + QString::fromStdString(id) +
                  "'); if(!g) return ''; var p=g.object.getLatLng(); return p.lng.toFixed(6)+','+p.lat.toFixed(6);})(" +
                  Layer(layer) + ")")
            .toString();
    }
    static void Settle(int ms = 700) { WaitUntil([] { return false; }, ms); }
    void Save(const char* name)
    {
        Settle();
        const QString path = QStringLiteral(CORVANE_SCREENSHOT_DIR "/") + QLatin1String(name);
        QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_TRUE(screen && screen->grabWindow(0).save(path)) << path.toStdString();
    }

    ProgramHistoryStore history;
    CHisTrackPane* pane = nullptr;
};

} // namespace

TEST_F(HistoryDemo, AVehiclesDayIsDownloadedDrawnReplayedAtFourTimesAndGetsItsPlaceNames)
{
    const Json::Value& demo = DemoFixture().root;
    const std::string vehicle = demo["targets"][0]["id"].asString();
    const std::size_t points = demo["tracks"][vehicle].size();
    ASSERT_GT(points, 20u);

    // The operator right-clicks the vehicle in the target list and chooses "查看轨迹".
    CTargetTree* tree = frame->PaneContent<CTargetPane>(res::ID_TARGET_PANE)->Tree();
    QTreeWidgetItem* item = tree->FindItem(tree->RootItem(), vehicle, kTreeTargetItem);
    ASSERT_NE(item, nullptr);
    tree->SelectItem(item);
    bool dialogSeen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CDownHistrackDlg*>(QApplication::activeModalWidget());
        if (!dialog || dialogSeen)
            return;
        dialogSeen = true;
        dialog->StartPicker()->setDateTime(QDateTime(QDate(2026, 12, 25), QTime(0, 0, 0)));
        dialog->EndPicker()->setDateTime(QDateTime(QDate(2026, 12, 25), QTime(23, 59, 59)));
        dialog->grab().save(QStringLiteral(CORVANE_SCREENSHOT_DIR "/corvane-history-download.png"));
        dialog->accept();
    });
    poll.start(20);
    ASSERT_TRUE(frame->RunCommand(res::ID_TREE_HISTORY));
    poll.stop();
    ASSERT_TRUE(dialogSeen);

    // Listed (the settings' three satellites at least) and drawn in segments on the page.
    HistoryStore& store = HistoryStore::GetInstance();
    ASSERT_EQ(store.TargetId(), vehicle);
    ASSERT_EQ(store.Size(), points);
    const int rows = pane->Model()->rowCount();
    EXPECT_GT(rows, 20);
    EXPECT_EQ(pane->FilterBox()->currentText(), U("星数过滤"));
    EXPECT_TRUE(pane->TitleLabel()->text().contains(QStringLiteral("%1").arg(rows)))
        << pane->TitleLabel()->text().toStdString();
    EXPECT_TRUE(frame->Pane(res::ID_HISTORY_PANE)->isVisible());
    ASSERT_TRUE(WaitUntil([&] { return LayerSize("HISTRACK_LINE") >= 1; }, 10000));
    // The points of the stop stand at one place: the map draws the first of them only.
    const int drawn = static_cast<int>(mapView->DrawnHistoryPoints().size());
    EXPECT_GT(drawn, 20);
    EXPECT_LT(drawn, rows);
    ASSERT_TRUE(WaitUntil([&] { return LayerSize("HISTRACK_POINT") == drawn; }, 10000)) << LayerSize("HISTRACK_POINT");
    Save("corvane-history-track.png");

    // Replay at ×4: the marker "[轨迹]" moves from point to point and the list follows.
    pane->Play();
    pane->SpeedBox()->setCurrentIndex(4);
    emit pane->SpeedBox()->activated(4);
    EXPECT_EQ(pane->ReplayTimer().interval(), 250);
    ASSERT_TRUE(WaitUntil([&] { return !MarkerAt("HISTRACK_POINT", vehicle).isEmpty(); }, 5000));
    const QString first = MarkerAt("HISTRACK_POINT", vehicle);
    const int firstRow = pane->SelectedRow();
    ASSERT_TRUE(WaitUntil([&] { return pane->SelectedRow() >= firstRow + 8; }, 10000)) << pane->SelectedRow();
    ASSERT_TRUE(WaitUntil([&] { return MarkerAt("HISTRACK_POINT", vehicle) != first; }, 5000));
    EXPECT_TRUE(pane->Model()->IsHighlighted(pane->SelectedRow()));
    Save("corvane-history-replay.png");
    pane->Pause();
    Settle(300);
    const Gpsinfo* paused = store.Find(pane->Model()->Sequence(pane->SelectedRow()));
    ASSERT_NE(paused, nullptr);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.6f,%.6f", paused->longitude, paused->latitude);
    EXPECT_EQ(MarkerAt("HISTRACK_POINT", vehicle), QString::fromLatin1(expected))
        << "the marker stands on the listed point";
    EXPECT_EQ(pane->State(), CHisTrackPane::kPaused);
    pane->Stop();

    // The day's figures.
    bool summaryShown = false;
    QTimer::singleShot(300, [&] {
        if (auto* dialog = qobject_cast<CSummaryDlg*>(QApplication::activeModalWidget())) {
            summaryShown = true;
            EXPECT_EQ(dialog->Model()->rowCount(), 13);
            dialog->grab().save(QStringLiteral(CORVANE_SCREENSHOT_DIR "/corvane-history-summary.png"));
            dialog->accept();
        }
    });
    pane->OnSummary();
    EXPECT_TRUE(summaryShown);
    bool stopsShown = false;
    QTimer::singleShot(300, [&] {
        if (auto* dialog = qobject_cast<CSpeedStopStatDlg*>(QApplication::activeModalWidget())) {
            stopsShown = true;
            EXPECT_EQ(dialog->Model()->rowCount(), 1) << "the demo vehicle's one stop";
            dialog->grab().save(QStringLiteral(CORVANE_SCREENSHOT_DIR "/corvane-history-stops.png"));
            dialog->OnRowActivated(0);
        }
    });
    pane->OnSpeedStops();
    EXPECT_TRUE(stopsShown);

    // The place names: every distinct point once, in batches of at most 20.
    sims->place->Received().Clear();
    messages.clear();
    pane->ImportPlaceNames();
    ASSERT_TRUE(WaitUntil([&] { return !pane->IsImporting(); }, 20000));
    std::vector<std::size_t> batches;
    for (const sim::Received& request : sims->place->Received().All()) {
        std::size_t count = 0;
        for (std::size_t at = request.raw.find("<XY "); at != std::string::npos; at = request.raw.find("<XY ", at + 1))
            ++count;
        batches.push_back(count);
    }
    ASSERT_GE(batches.size(), 2u);
    for (std::size_t i = 0; i + 1 < batches.size(); ++i)
        EXPECT_EQ(batches[i], 20u) << i;
    EXPECT_LE(batches.back(), 20u);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), U("导入位置描述完成."));
    EXPECT_EQ(pane->Model()->rowCount(), static_cast<int>(points)) << "every point listed after the import";
    std::size_t named = 0;
    for (const Gpsinfo& p : store.Records())
        named += !p.placeName.empty() && p.placeName != QStringToAnsi(U("未找到匹配"));
    EXPECT_EQ(named, points) << "the simulator names every point of its roads";
}
