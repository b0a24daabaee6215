// The history windows on the offscreen platform: the track pane's replay, filters, sort, place
// names and statistics, the download dialog's hand-over of the track, and the statistics dialogs.

#include "../storage/TempFolder.h"
#include "../support/ReadFile.h"
#include "../ui/GuiTestSupport.h"

#include "history/HistoryStore.h"
#include "history/ui/CDownHistrackDlg.h"
#include "history/ui/CHisTrackPane.h"
#include "history/ui/ExportListToCsv.h"
#include "history/ui/HistoryFilterDialogs.h"
#include "history/ui/HistoryTrackModel.h"
#include "history/ui/ReportListView.h"
#include "history/ui/ReportTableModel.h"
#include "history/ui/TrackStatisticsDialogs.h"
#include "rules/RuleRegistry.h"
#include "rules/SpeedRule.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/model/GpsColumnFile.h"
#include "util/TextHelpers.h"
#include "util/TimeHelpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

namespace {

const char kStart[] = "2026-12-25 08:00:00";

std::string At(int seconds)
{
    return TimeText(ParseTimeText(kStart) + seconds);
}

Gpsinfo Point(int seconds, double lng, double speed, int satellites = 8, std::vector<std::uint8_t> status = {})
{
    Gpsinfo p;
    p.targetId = "t1";
    p.gpsTime = At(seconds);
    p.longitude = lng;
    p.latitude = 39.9;
    p.speed = speed;
    p.satellites = satellites;
    p.statusBytes = std::move(status);
    return p;
}

struct MapCall {
    std::string what;
    std::int32_t sequence = -1;
};

class RecordingTrackMap : public IHistoryTrackMap {
public:
    void DrawHistoryTrack() override { calls.push_back({"track"}); }
    void DrawHistoryTrackByStars(int satellites, bool atLeast) override
    {
        calls.push_back({"stars " + std::to_string(satellites) + (atLeast ? " at least" : " at most")});
    }
    void ClearHistoryTrack() override { calls.push_back({"clear"}); }
    void DrawHistoryPoint(const Gpsinfo& position) override { calls.push_back({"point", position.sequence}); }
    void SetCenter(double, double) override { calls.push_back({"center"}); }
    std::vector<std::int32_t> Replayed() const
    {
        std::vector<std::int32_t> points;
        for (const MapCall& call : calls)
            if (call.what == "point")
                points.push_back(call.sequence);
        return points;
    }
    std::vector<MapCall> calls;
};

// Runs `act` on the first modal dialog of the kind as soon as it shows.
template <typename Dialog>
void WhenModal(std::function<void(Dialog*)> act)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start(10);
}

class HistoryWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        TargetInfo target;
        target.id = "t1";
        target.name = Utf8ToAnsi("京A12345");
        target.groupId = "g1";
        target.devNo = "D1";
        target.simNo = "139";
        targets.Add("t1", target, true);
        GroupInfo group;
        group.id = "g1";
        group.name = Utf8ToAnsi("一队");
        groups.Add("g1", group, true);
        SetMessageBoxHook([this](const QString&, const QString& text, int style) {
            messages.push_back(text);
            return answer(style);
        });
    }
    void TearDown() override
    {
        pane.reset();
        SetMessageBoxHook(nullptr);
        SetSaveFileDialogHook(nullptr);
    }

    CHisTrackPane& MakePane(PlaceNameBatchRequest placeNames = {})
    {
        HistoryPaneSources sources;
        sources.store = &store;
        sources.list.targets = &targets;
        sources.list.groups = &groups;
        sources.list.cells.rules = &rules;
        sources.map = map;
        sources.placeNames = std::move(placeNames);
        sources.columnsPath = columnsPath;
        sources.editColumns = editColumns;
        pane = std::make_unique<CHisTrackPane>(std::move(sources));
        pane->resize(1000, 400);
        pane->SetTrack("t1", QDateTime(QDate(2026, 12, 25), QTime(0, 0)),
                       QDateTime(QDate(2026, 12, 25), QTime(23, 59, 59)));
        return *pane;
    }

    std::vector<std::int32_t> Rows() const
    {
        std::vector<std::int32_t> rows;
        for (int row = 0; row < pane->Model()->rowCount(); ++row)
            rows.push_back(pane->Model()->Sequence(row));
        return rows;
    }
    int ColumnOf(int columnId) const
    {
        for (int column = 0; column < pane->Model()->columnCount(); ++column)
            if (pane->Model()->ColumnId(column) == columnId)
                return column;
        return -1;
    }

    HistoryStore store;
    LockMap<std::string, TargetInfo> targets;
    LockMap<std::string, GroupInfo> groups;
    RuleRegistry rules;
    std::shared_ptr<RecordingTrackMap> map = std::make_shared<RecordingTrackMap>();
    std::unique_ptr<CHisTrackPane> pane;
    std::vector<QString> messages;
    std::function<int(int)> answer = [](int) { return IDYES; };
    std::string columnsPath;
    std::function<bool(std::vector<GpsColumn>&, QWidget*)> editColumns;
};

} // namespace

TEST_F(HistoryWindows, ReplayStepsThroughTheRowsAndStopsAfterTheLast)
{
    store.Install("t1", {Point(0, 116.0, 10), Point(30, 116.01, 20), Point(60, 116.02, 30)});
    CHisTrackPane& p = MakePane();
    p.ListAll();
    p.Play();
    EXPECT_EQ(p.State(), CHisTrackPane::kPlaying);
    EXPECT_EQ(p.ReplayTimer().interval(), 1000) << "×1 at the start";
    p.Step();
    EXPECT_EQ(p.SelectedRow(), 0) << "no selection: the first row";
    p.Step();
    p.Step();
    EXPECT_EQ(p.SelectedRow(), 2);
    EXPECT_TRUE(p.Model()->IsHighlighted(0)) << "replayed rows stay highlighted";
    EXPECT_EQ(map->Replayed(), (std::vector<std::int32_t>{0, 1, 2}));
    p.Step(); // past the last row
    EXPECT_EQ(p.State(), CHisTrackPane::kStopped);
    EXPECT_FALSE(p.ReplayTimer().isActive());
    EXPECT_EQ(p.SelectedRow(), -1);
    EXPECT_FALSE(p.Model()->IsHighlighted(2));

    // From a selected row the replay continues with the row after it.
    p.List()->selectRow(1);
    p.Play();
    p.Step();
    EXPECT_EQ(p.SelectedRow(), 2);
}

TEST_F(HistoryWindows, TheCommandsFollowTheReplayStateAndASpeedChangeWhilePausedWaitsForPlay)
{
    store.Install("t1", {Point(0, 116.0, 10), Point(30, 116.01, 20)});
    CHisTrackPane& p = MakePane([](const std::vector<PointText>&, PlaceNames&) {});
    p.ListAll();
    auto enabled = [&](int id) { return p.Command(id)->isEnabled(); };
    // Stopped: play and import; the speed box waits for a replay.
    EXPECT_TRUE(enabled(CHisTrackPane::kCmdPlay));
    EXPECT_FALSE(enabled(CHisTrackPane::kCmdPause));
    EXPECT_FALSE(enabled(CHisTrackPane::kCmdStop));
    EXPECT_FALSE(p.SpeedBox()->isEnabled());
    EXPECT_TRUE(enabled(CHisTrackPane::kCmdImport));
    p.Play();
    EXPECT_FALSE(enabled(CHisTrackPane::kCmdPlay));
    EXPECT_TRUE(enabled(CHisTrackPane::kCmdPause));
    EXPECT_TRUE(enabled(CHisTrackPane::kCmdStop));
    EXPECT_TRUE(p.SpeedBox()->isEnabled());
    EXPECT_FALSE(enabled(CHisTrackPane::kCmdImport));
    // "×4" while playing: a step every 250 ms from then on.
    p.SpeedBox()->setCurrentIndex(4);
    p.OnSpeedChanged(4);
    EXPECT_TRUE(p.ReplayTimer().isActive());
    EXPECT_EQ(p.ReplayTimer().interval(), 250);
    p.Pause();
    EXPECT_EQ(p.State(), CHisTrackPane::kPaused);
    EXPECT_TRUE(enabled(CHisTrackPane::kCmdPlay));
    EXPECT_TRUE(enabled(CHisTrackPane::kCmdStop));
    EXPECT_TRUE(p.SpeedBox()->isEnabled());
    EXPECT_TRUE(enabled(CHisTrackPane::kCmdImport));
    // "×1/2" while paused: the replay stays paused until "播放", which takes the new speed.
    p.SpeedBox()->setCurrentIndex(1);
    p.OnSpeedChanged(1);
    EXPECT_FALSE(p.ReplayTimer().isActive());
    EXPECT_EQ(p.State(), CHisTrackPane::kPaused);
    p.Play();
    EXPECT_EQ(p.ReplayTimer().interval(), 2000);
    p.Stop();
    EXPECT_FALSE(p.SpeedBox()->isEnabled());
}

TEST_F(HistoryWindows, ReplayFollowsTheFilteredAndSortedRows)
{
    store.Install("t1", {Point(0, 116.0, 9), Point(30, 116.01, 0), Point(60, 116.02, 100), Point(90, 116.03, 40),
                         Point(120, 116.04, 0)});
    CHisTrackPane& p = MakePane();
    p.ListBySpeed(true, 0);
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{0, 2, 3}));
    const int speed = ColumnOf(kColSpeed);
    ASSERT_GE(speed, 0);
    p.List()->horizontalHeader()->setSortIndicator(speed, Qt::AscendingOrder);
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{0, 3, 2})) << "numbers as numbers: 100 after 9 and 40";
    p.Play();
    p.Step();
    p.Step();
    p.Step();
    EXPECT_EQ(map->Replayed(), (std::vector<std::int32_t>{0, 3, 2}));
}

TEST_F(HistoryWindows, EachColumnSortsInAStrictWeakOrder)
{
    std::vector<Gpsinfo> points = {Point(60, 116.2, 9), Point(0, 116.10, 100), Point(30, 116.3, 9)};
    points[0].placeName = Utf8ToAnsi("乙路");
    points[1].placeName = Utf8ToAnsi("甲路");
    points[2].placeName = "";
    points[0].direction = 90;
    points[1].direction = 0;
    points[2].direction = 180;
    store.Install("t1", points);
    CHisTrackPane& p = MakePane();
    std::vector<GpsColumn> every;
    DefaultGpsColumns(every);
    for (GpsColumn& column : every)
        column.visible = 1;
    p.Model()->SetColumns(every);
    p.ListAll();
    struct Case {
        int columnId;
        Qt::SortOrder order;
        std::vector<std::int32_t> rows;
    };
    const std::vector<Case> cases = {
        {kColGpsTime, Qt::AscendingOrder, {1, 2, 0}},
        {kColGpsTime, Qt::DescendingOrder, {0, 2, 1}},
        // Equal speeds keep the order they had (the descending time order just above).
        {kColSpeed, Qt::AscendingOrder, {0, 2, 1}},
        {kColLongitude, Qt::DescendingOrder, {2, 0, 1}},
        // Texts as texts, code unit by code unit: the empty text first ("乙" U+4E59 before "甲" U+7532).
        {kColLocation, Qt::AscendingOrder, {2, 0, 1}},
    };
    for (const Case& c : cases) {
        const int column = ColumnOf(c.columnId);
        ASSERT_GE(column, 0) << c.columnId;
        p.Model()->sort(column, c.order);
        EXPECT_EQ(Rows(), c.rows) << "column " << c.columnId;
    }
}

TEST_F(HistoryWindows, TheFilterBoxOpensEachDialogAndACancelledOneReturnsToTheListedFilter)
{
    store.Install("t1", {Point(0, 116.0, 0, 3), Point(30, 116.01, 50, 4), Point(60, 116.02, 80, 6)});
    CHisTrackPane& p = MakePane();
    p.ListByStars(3, true);
    p.SelectFilter(1);

    // The speed dialog proposes "大于"; 50 keeps the faster point only.
    WhenModal<CFilterSpeedDlg>([](CFilterSpeedDlg* dialog) {
        EXPECT_TRUE(dialog->AboveButton()->isChecked());
        EXPECT_EQ(dialog->Edit()->text(), QStringLiteral("0"));
        dialog->Edit()->setText(QStringLiteral("50"));
        dialog->accept();
    });
    p.FilterBox()->setCurrentIndex(2);
    p.OnFilterChanged(2);
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(p.FilterChoice(), 2);
    EXPECT_TRUE(p.TitleLabel()->text().endsWith(U("共1条数据")));
    EXPECT_TRUE(map->calls.empty()) << "the speed filter leaves the map as it is";

    // The star dialog refuses 16, takes 4 "小于", and the map draws those points.
    WhenModal<CFilterStarDlg>([this](CFilterStarDlg* dialog) {
        EXPECT_EQ(dialog->Edit()->text(), QStringLiteral("3"));
        dialog->Edit()->setText(QStringLiteral("16"));
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible()) << "out of range";
        EXPECT_EQ(messages.size(), 1u);
        dialog->Edit()->setText(QStringLiteral("4"));
        dialog->BelowButton()->setChecked(true);
        dialog->accept();
    });
    p.OnFilterChanged(1);
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{0, 1}));
    ASSERT_EQ(map->calls.size(), 1u);
    EXPECT_EQ(map->calls[0].what, "stars 4 at most");

    // A cancelled status dialog: the list stays, the box shows the star filter again.
    WhenModal<CFilterStatusDlg>([](CFilterStatusDlg* dialog) { dialog->reject(); });
    p.FilterBox()->setCurrentIndex(5);
    p.OnFilterChanged(5);
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(p.FilterBox()->currentIndex(), 1);

    // "全部" lists and draws everything.
    p.OnFilterChanged(0);
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(map->calls.back().what, "track");
}

TEST_F(HistoryWindows, TheRuleFilterListsWhatTheRuleWouldHaveRaised)
{
    auto rule = std::make_shared<SpeedRule>();
    rule->id = "r1";
    rule->name = Utf8ToAnsi("超速80");
    rule->limit = 80;
    rule->spans = {RuleTimeSpan{0, 0, 0, 23, 59, 59}};
    rules.SetRule(rule);
    std::vector<Gpsinfo> points;
    for (int i = 0; i < 6; ++i)
        points.push_back(Point(i * 30, 116.0 + i * 0.001, 90));
    store.Install("t1", points);
    CHisTrackPane& p = MakePane();
    WhenModal<CFilterRuleDlg>([](CFilterRuleDlg* dialog) {
        ASSERT_EQ(dialog->List()->count(), 1);
        EXPECT_EQ(dialog->List()->currentText(), U("超速80"));
        dialog->accept();
    });
    p.OnFilterChanged(4);
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{0, 1, 2, 3}));
}

TEST_F(HistoryWindows, ThePlaceNameImportAsksInBatchesOfTwentyOnAWorker)
{
    struct Case {
        int places;
        bool asks;
        std::vector<std::size_t> batches;
    };
    const std::vector<Case> cases = {{45, false, {20, 20, 5}}, {100, false, std::vector<std::size_t>(5, 20)},
                                     {101, true, {20, 20, 20, 20, 20, 1}}, {0, false, {}}};
    for (const Case& c : cases) {
        std::vector<Gpsinfo> points;
        for (int i = 0; i < c.places; ++i)
            points.push_back(Point(i * 30, 116.0 + i * 0.001, 10));
        store.Install("t1", points);
        std::vector<std::size_t> batches;
        std::atomic<bool> onWorker{true};
        const auto uiThread = std::this_thread::get_id();
        CHisTrackPane& p = MakePane([&](const std::vector<PointText>& batch, PlaceNames& names) {
            onWorker = onWorker && std::this_thread::get_id() != uiThread;
            batches.push_back(batch.size());
            if (batches.size() == 1)
                for (const PointText& point : batch)
                    names[point] = Utf8ToAnsi("长安街");
        });
        p.ListByStars(9, true); // a filtered list
        messages.clear();
        p.ImportPlaceNames();
        EXPECT_TRUE(WaitFor([&] { return !p.IsImporting(); })) << c.places;
        EXPECT_EQ(batches, c.batches) << c.places;
        EXPECT_TRUE(onWorker) << c.places;
        ASSERT_EQ(messages.size(), c.asks ? 2u : 1u) << c.places;
        EXPECT_EQ(messages.back(), U("导入位置描述完成."));
        EXPECT_EQ(p.FilterBox()->currentIndex(), 0);
        EXPECT_EQ(Rows().size(), static_cast<std::size_t>(c.places)) << "every point listed";
        if (c.places == 45) {
            EXPECT_EQ(store.Records()[0].placeName, Utf8ToAnsi("长安街"));
            EXPECT_EQ(store.Records()[44].placeName, Utf8ToAnsi("未找到匹配"));
        }
    }
    // "否" to the question: nothing is asked.
    answer = [](int) { return IDNO; };
    std::vector<Gpsinfo> many;
    for (int i = 0; i < 101; ++i)
        many.push_back(Point(i, 116.0 + i * 0.001, 10));
    store.Install("t1", many);
    int asked = 0;
    CHisTrackPane& p = MakePane([&](const std::vector<PointText>&, PlaceNames&) { ++asked; });
    p.ImportPlaceNames();
    EXPECT_FALSE(p.IsImporting());
    EXPECT_EQ(asked, 0);
}

TEST_F(HistoryWindows, AStopDoubleClickedInItsDialogIsShownInThePane)
{
    std::vector<Gpsinfo> points = {Point(0, 116.0, 40)};
    for (int i = 1; i <= 4; ++i)
        points.push_back(Point(i * 120, 116.01, 0));
    points.push_back(Point(600, 116.02, 40));
    store.Install("t1", points);
    CHisTrackPane& p = MakePane();
    p.ListAll();
    WhenModal<CSpeedStopStatDlg>([](CSpeedStopStatDlg* dialog) {
        ASSERT_EQ(dialog->Model()->rowCount(), 1);
        EXPECT_EQ(dialog->Model()->CellText(0, 0), U("京A12345"));
        EXPECT_EQ(dialog->Model()->CellText(0, 1), U("一队"));
        EXPECT_EQ(dialog->Model()->CellText(0, 6), U("0时6分0秒"));
        dialog->OnRowActivated(0);
    });
    p.OnSpeedStops();
    EXPECT_TRUE(p.Model()->IsHighlighted(1));
    ASSERT_FALSE(map->Replayed().empty());
    EXPECT_EQ(map->Replayed().back(), 1);
}

TEST_F(HistoryWindows, ClearEmptiesTheStoreTheListAndTheMap)
{
    store.Install("t1", {Point(0, 116.0, 10)});
    CHisTrackPane& p = MakePane();
    p.ListAll();
    p.OnClear();
    EXPECT_TRUE(store.Empty());
    EXPECT_TRUE(store.TargetId().empty());
    EXPECT_EQ(p.Model()->rowCount(), 0);
    EXPECT_EQ(map->calls.back().what, "clear");
}

TEST_F(HistoryWindows, TheExportProposesTheTargetAndItsPeriodAndRefusesAnEmptyList)
{
    store.Install("t1", {});
    CHisTrackPane& p = MakePane();
    p.ListAll();
    QString proposed;
    SetSaveFileDialogHook([&](const QString& name) {
        proposed = name;
        return QString();
    });
    p.OnExport();
    EXPECT_TRUE(proposed.isEmpty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], U("数据为空"));
    store.Install("t1", {Point(0, 116.0, 10)});
    p.ListAll();
    p.OnExport();
    EXPECT_EQ(proposed, U("京A12345_20261225000000_20261225235959"));
}

TEST(HistoryFormat, DurationsInHoursMinutesAndSeconds)
{
    GuiApp();
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0时0分0秒"},     {3725, "1时2分5秒"},    {25 * 3600, "25时0分0秒"},
        {-90, "-0时1分30秒"}, {-3725, "-1时2分5秒"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(FormatDuration(seconds), U(text)) << seconds;
}

TEST_F(HistoryWindows, TheSummaryAndDrivingDialogsShowTheWholeTrack)
{
    std::vector<Gpsinfo> points = {Point(0, 116.0, 0, 8, {1}), Point(60, 116.0, 60, 8, {1}),
                                   Point(90, 116.0, 30, 8, {1}), Point(150, 116.0, 0, 8, {2})};
    points[0].mileage = 10;
    points[3].mileage = 12.5;
    store.Install("t1", points);
    CHisTrackPane& p = MakePane();
    p.ListBySpeed(true, 50); // the statistics cover every point all the same
    CSummaryDlg summary(store, HistoryTargetSources{&targets, &groups});
    ASSERT_EQ(summary.Model()->rowCount(), 13);
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"名称", "京A12345"},       {"组名称", "一队"},         {"设备号", "D1"},
        {"SIM卡号", "139"},         {"开始时间", "2026-12-25 08:00:00"}, {"结束时间", "2026-12-25 08:02:30"},
        {"设备里程", "2.50 km"},    {"地图里程", "0.00 km"},    {"最高时速", "60.00 km/h"},
        {"行驶时间", "0时1分30秒"}, {"停止时间", "0时1分0秒"},  {"点火时间", "0时1分30秒"},
        {"熄火时间", "0时1分0秒"}};
    for (int row = 0; row < 13; ++row) {
        EXPECT_EQ(summary.Model()->CellText(row, 0), U(rows[static_cast<std::size_t>(row)].first)) << row;
        EXPECT_EQ(summary.Model()->CellText(row, 1), U(rows[static_cast<std::size_t>(row)].second)) << row;
    }
    CRunStatDlg drives(store, HistoryTargetSources{&targets, &groups});
    ASSERT_EQ(drives.Model()->rowCount(), 1);
    EXPECT_EQ(drives.Model()->CellText(0, 6), U("0时1分30秒"));
    EXPECT_EQ(drives.Model()->CellText(0, 7), U("60.00 km/h"));
    EXPECT_EQ(drives.Model()->CellText(0, 8), U("30.00 km/h"));
    // An empty list is not exported.
    CStopStatDlg none(store, HistoryTargetSources{&targets, &groups});
    ASSERT_EQ(none.Model()->rowCount(), 1);
    HistoryStore empty;
    CStopStatDlg emptyStops(empty, HistoryTargetSources{&targets, &groups});
    emptyStops.OnExport();
    EXPECT_EQ(messages.back(), U("数据为空"));
}

// --- The download dialog ---

class DownloadDialog : public HistoryWindows {
protected:
    CDownHistrackDlg::Options Options(CDownHistrackDlg::Fetch fetch)
    {
        CDownHistrackDlg::Options options;
        options.targetId = "t2";
        options.title = U("京B00001");
        options.fetch = std::move(fetch);
        options.store = &store;
        options.stopPlayback = [this] { ++stops; };
        options.pollMs = 10;
        return options;
    }
    int stops = 0;
};

TEST_F(DownloadDialog, ProposesTodayAndInstallsTheDownloadedTrackWhenItEnds)
{
    store.Install("t1", {Point(0, 116.0, 10)});
    std::string asked;
    std::atomic<bool> release{false};
    CDownHistrackDlg dialog(Options([&](const std::string& start, const std::string& end, std::vector<Gpsinfo>& out) {
        asked = start + "|" + end;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        out = {Point(0, 117, 10), Point(30, 117.01, 10)};
        return 0;
    }));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(dialog.StartPicker()->dateTime(), QDateTime(today, QTime(0, 0, 0)));
    EXPECT_EQ(dialog.EndPicker()->dateTime(), QDateTime(today, QTime(23, 59, 59)));
    dialog.StartPicker()->setDateTime(QDateTime(QDate(2026, 12, 25), QTime(8, 0, 0)));
    dialog.EndPicker()->setDateTime(QDateTime(QDate(2026, 12, 25), QTime(9, 30, 0)));
    dialog.show();
    dialog.accept();
    EXPECT_EQ(stops, 1) << "the replay stops first";
    EXPECT_TRUE(dialog.IsBusy());
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_FALSE(dialog.CancelButton()->isEnabled());
    EXPECT_FALSE(dialog.StartPicker()->isEnabled());
    EXPECT_EQ(dialog.StatusLabel()->text(), U("正在加载..."));
    dialog.reject();
    dialog.close();
    EXPECT_TRUE(dialog.isVisible()) << "neither cancelled nor closed while it downloads";
    ProcessPending();
    EXPECT_EQ(store.TargetId(), "t1") << "the store keeps its track while the worker runs";
    release = true;
    EXPECT_TRUE(WaitFor([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(asked, "2026-12-25 08:00:00|2026-12-25 09:30:00");
    EXPECT_EQ(store.TargetId(), "t2");
    ASSERT_EQ(store.Size(), 2u);
    EXPECT_EQ(store.Records()[1].sequence, 1);
    EXPECT_EQ(dialog.StartTime(), QDateTime(QDate(2026, 12, 25), QTime(8, 0, 0)));
}

TEST_F(DownloadDialog, AFailedDownloadKeepsThePreviousTrackAndLetsTheOperatorRetry)
{
    store.Install("t1", {Point(0, 116.0, 10)});
    int attempts = 0;
    CDownHistrackDlg dialog(Options([&](const std::string&, const std::string&, std::vector<Gpsinfo>& out) {
        ++attempts;
        out = {Point(0, 117, 10)};
        return attempts == 1 ? 28 : 0;
    }));
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(WaitFor([&] { return !dialog.IsBusy(); }));
    EXPECT_EQ(dialog.StatusLabel()->text(), U("下载失败"));
    EXPECT_EQ(dialog.StatusLabel()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(store.TargetId(), "t1");
    EXPECT_EQ(store.Size(), 1u);
    EXPECT_DOUBLE_EQ(store.Records()[0].longitude, 116.0);
    dialog.accept();
    EXPECT_EQ(dialog.StatusLabel()->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_TRUE(WaitFor([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(store.TargetId(), "t2");
}

TEST_F(DownloadDialog, AWorkerThatCannotStartLeavesTheDialogUsable)
{
    CDownHistrackDlg::Options options =
        Options([](const std::string&, const std::string&, std::vector<Gpsinfo>&) { return 0; });
    options.startThread = [](std::thread&, std::function<void()>) { return false; };
    CDownHistrackDlg dialog(options);
    dialog.show();
    dialog.accept();
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_TRUE(dialog.CancelButton()->isEnabled());
    EXPECT_EQ(dialog.StatusLabel()->text(), U("下载失败"));
    EXPECT_TRUE(messages.empty());
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(HistoryWindows, TheColumnSettingsAreKeptAndTheWholeTrackIsListedAgain)
{
    TempFolder folder;
    columnsPath = folder.File("HisGpsParam.xml");
    editColumns = [](std::vector<GpsColumn>& columns, QWidget*) {
        for (GpsColumn& column : columns)
            if (column.id == kColSpeed)
                column.visible = 0;
        return true;
    };
    store.Install("t1", {Point(0, 116.0, 0), Point(30, 116.01, 20)});
    CHisTrackPane& p = MakePane();
    EXPECT_TRUE(p.Command(CHisTrackPane::kCmdColumns)->isEnabled());
    p.ListBySpeed(true, 10);
    p.SelectFilter(2);
    const int before = p.Model()->columnCount();
    p.OnColumns();
    EXPECT_EQ(p.Model()->columnCount(), before - 1);
    for (int column = 0; column < p.Model()->columnCount(); ++column)
        EXPECT_NE(p.Model()->ColumnId(column), kColSpeed);
    EXPECT_EQ(p.FilterBox()->currentIndex(), 0);
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{0, 1}));
    std::vector<GpsColumn> saved;
    LoadGpsColumns(saved, columnsPath);
    ASSERT_EQ(saved.size(), static_cast<std::size_t>(kGpsColumnCount));
    EXPECT_EQ(saved[kColSpeed].visible, 0);
}

// The track is cleared while its place names are on their way: the answers belong to no shown
// point any more and are dropped.
TEST_F(HistoryWindows, PlaceNamesThatComeBackForAClearedTrackAreDropped)
{
    store.Install("t1", {Point(0, 116.0, 10), Point(30, 116.01, 10)});
    std::atomic<bool> release{false};
    CHisTrackPane& p = MakePane([&](const std::vector<PointText>& batch, PlaceNames& names) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (const PointText& point : batch)
            names[point] = "name";
    });
    p.ListAll();
    p.ImportPlaceNames();
    ASSERT_TRUE(p.IsImporting());
    EXPECT_FALSE(p.Command(CHisTrackPane::kCmdImport)->isEnabled()) << "one import at a time";
    p.OnClear();
    store.Install("t1", {Point(0, 116.0, 10)});
    release = true;
    ASSERT_TRUE(WaitFor([&] { return !p.IsImporting(); }));
    EXPECT_TRUE(store.Records()[0].placeName.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(p.Command(CHisTrackPane::kCmdImport)->isEnabled());
}

TEST_F(HistoryWindows, TheAlarmAndStatusDialogsOfferTheCodeTables)
{
    CodeTextMap alarms;
    alarms.Add(0, CodeText{0, Utf8ToAnsi("正常")}, true);
    alarms.Add(7, CodeText{7, Utf8ToAnsi("超速")}, true);
    alarms.Add(3, CodeText{3, Utf8ToAnsi("断电")}, true);
    CFilterAlarmDlg alarm(&alarms);
    ASSERT_EQ(alarm.List()->count(), 3) << "no entry for code 0";
    EXPECT_EQ(alarm.List()->itemText(0), U("全部"));
    EXPECT_EQ(alarm.List()->currentIndex(), 0);
    alarm.accept();
    EXPECT_EQ(alarm.AlarmCode(), 0);
    CFilterAlarmDlg second(&alarms);
    second.List()->setCurrentIndex(second.List()->findText(U("超速")));
    second.accept();
    EXPECT_EQ(second.AlarmCode(), 7);

    CodeTextMap statuses;
    statuses.Add(1, CodeText{1, Utf8ToAnsi("点火")}, true);
    statuses.Add(2, CodeText{2, Utf8ToAnsi("熄火")}, true);
    statuses.Add(3, CodeText{3, Utf8ToAnsi("定位")}, true);
    CFilterStatusDlg status(&statuses);
    ASSERT_EQ(status.List()->count(), 3);
    EXPECT_TRUE(status.AllButton()->isChecked());
    status.List()->item(0)->setCheckState(Qt::Checked);
    status.List()->item(2)->setCheckState(Qt::Checked);
    status.AnyButton()->setChecked(true);
    status.accept();
    EXPECT_EQ(status.Codes(), (std::set<std::uint8_t>{1, 3}));
    EXPECT_TRUE(status.Any());

    // With no rule the rule dialog cannot end with OK.
    CFilterRuleDlg noRule({});
    noRule.show();
    noRule.accept();
    EXPECT_TRUE(noRule.isVisible());
    EXPECT_NE(noRule.result(), QDialog::Accepted);
}

TEST_F(HistoryWindows, ADoubleClickLocatesTheRowAndAClickClearsTheMarks)
{
    store.Install("t1", {Point(0, 116.0, 10), Point(30, 116.01, 20), Point(60, 116.02, 30)});
    CHisTrackPane& p = MakePane();
    p.ListAll();
    p.LocateSequence(2);
    EXPECT_TRUE(p.Model()->IsHighlighted(2));
    p.List()->selectRow(1);
    emit p.List()->doubleClicked(p.Model()->index(1, 0));
    EXPECT_EQ(map->Replayed(), (std::vector<std::int32_t>{2, 1}));
    emit p.List()->clicked(p.Model()->index(0, 0));
    EXPECT_FALSE(p.Model()->IsHighlighted(2));
    // A row whose point is gone locates nothing.
    p.OnClear();
    store.Install("t1", {});
    p.Model()->SetRows({1});
    p.List()->selectRow(0);
    p.LocateSelected();
    EXPECT_EQ(map->Replayed().size(), 2u);
}

// The list goes to the file as it is shown: its columns, and its rows in their sorted order.
TEST_F(HistoryWindows, TheExportWritesTheRowsInTheirShownOrder)
{
    TempFolder folder;
    const std::string path = folder.File("track.csv");
    SetSaveFileDialogHook([&](const QString&) { return QString::fromStdString(path); });
    store.Install("t1", {Point(0, 116.0, 9), Point(30, 116.01, 100), Point(60, 116.02, 40)});
    CHisTrackPane& p = MakePane();
    p.ListAll();
    p.Model()->sort(ColumnOf(kColSpeed), Qt::DescendingOrder);
    p.OnExport();
    const std::string text = AnsiToUtf8(ReadFile(path));
    std::vector<std::string> lines;
    for (std::size_t from = 0, at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    ASSERT_EQ(lines.size(), 4u) << text;
    EXPECT_EQ(lines[0].rfind("目标名称,分组,信号,经度,纬度,速度,", 0), 0u) << lines[0];
    const std::string speeds[] = {"100.00", "40.00", "9.00"};
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(lines[static_cast<std::size_t>(i) + 1].find("," + speeds[i] + ","), std::string::npos) << lines[i + 1];
    EXPECT_EQ(messages.back(), U("操作成功."));
}
