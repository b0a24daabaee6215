#include "FrameTestParts.h"
#include "GuiTestSupport.h"

#include "live/MonitorList.h"
#include "live/PositionCache.h"
#include "net/TransferAbort.h"
#include "history/ui/ExportListToCsv.h"
#include "ui/CMainFrame.h"
#include "ui/CPaneToolbar.h"
#include "ui/CTabWnd.h"
#include "ui/CToolbarLabel.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ResourceIds.h"
#include "ui/gps/CGpsListCtrl.h"
#include "ui/gps/CGpsPane.h"
#include "ui/model/GpsColumnFile.h"
#include "../support/NarrowText.h"
#include "../support/ReadFile.h"
#include "../storage/TempFolder.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

class RecordingMapView : public CTabWnd, public IFrameMapView {
public:
    using CTabWnd::CTabWnd;
    int GetZoom() override { return 12; }
    void SetZoom(int) override {}
    void SetCenter(double, double) override { calls.push_back("centre"); }
    void ShowPopCircle(const Gpsinfo& position) override { calls.push_back("circle " + position.targetId); }
    void DrawTarget(const std::string& id, const Gpsinfo&) override { calls.push_back("draw " + id); }
    void ClearGpsLayer() override { calls.push_back("clear"); }
    std::vector<std::string> calls;
};

class GpsPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        SetMessageBoxHook([this](const QString&, const QString& text, int style) {
            messages.push_back(text);
            styles.push_back(style);
            return answer;
        });
        groups.Add("g1", GroupInfo{"g1", G("一队")}, true);
        groups.Add("g2", GroupInfo{"g2", "Beta"}, true);
        groups.Add("g3", GroupInfo{"g3", "alpha"}, true);
    }
    void TearDown() override
    {
        pane.reset();
        frame.reset();
        SetMessageBoxHook(nullptr);
        SetSaveFileDialogHook(nullptr);
    }

    void AddTarget(const std::string& id, const std::string& name, const std::string& group, bool monitor = true)
    {
        TargetInfo target;
        target.id = id;
        target.name = name;
        target.groupId = group;
        targets.Add(id, target, true);
        if (monitor)
            monitored.Add(id);
    }
    void AddPosition(const std::string& id, double speed, const std::string& receiveTime = "")
    {
        Gpsinfo position;
        position.targetId = id;
        position.speed = speed;
        position.receiveTime = receiveTime;
        position.longitude = 120;
        position.latitude = 30;
        positions.Update(&position);
    }
    std::string ColumnsPath() const { return (dir_ / "GpsParam.xml").string(); }

    CGpsPane& MakePane(bool withFrame = false, RowPlaceNames::Lookup placeNames = {})
    {
        if (withFrame) {
            FrameServices services;
            services.map =
                std::make_shared<MapTabMaker>([this](QWidget* parent) { return map = new RecordingMapView(parent); });
            services.live = std::make_shared<CachedLiveData>(positions, targets);
            frame = std::make_unique<CMainFrame>(std::move(services));
            EXPECT_TRUE(frame->Create());
        }
        GpsPaneSources sources;
        sources.list.targets = &targets;
        sources.list.groups = &groups;
        sources.list.targetsEx = &targetsEx;
        sources.list.positions = &positions;
        sources.monitored = &monitored;
        sources.columnsPath = ColumnsPath();
        sources.placeNameLookup = std::move(placeNames);
        pane = std::make_unique<CGpsPane>(std::move(sources), frame.get());
        pane->resize(900, 300);
        return *pane;
    }

    int ColumnOf(int id) const
    {
        for (int column = 0; column < pane->List()->ColumnCount(); ++column) {
            if (pane->List()->ColumnValue(column) == id)
                return column;
        }
        return -1;
    }
    QString Cell(const std::string& target, int id) const
    {
        return pane->List()->ItemText(pane->FindRow(target), ColumnOf(id));
    }
    QStringList RowIds() const
    {
        QStringList ids;
        for (int row = 0; row < pane->List()->ItemCount(); ++row)
            ids << QString::fromStdString(pane->List()->ItemData(row));
        return ids;
    }
    void ChooseGroup(const QString& text)
    {
        QComboBox* combo = pane->GroupCombo();
        combo->setCurrentIndex(combo->findText(text));
        pane->OnGroupChanged();
    }
    TempFolder folder_;
    const std::filesystem::path& dir_ = folder_.Root();
    LockMap<std::string, TargetInfo> targets;
    LockMap<std::string, GroupInfo> groups;
    LockMap<std::string, TargetInfoEx> targetsEx;
    PositionCache positions;
    MonitorList monitored;
    std::unique_ptr<CMainFrame> frame;
    RecordingMapView* map = nullptr;
    std::unique_ptr<CGpsPane> pane;
    std::vector<QString> messages;
    std::vector<int> styles;
    int answer = IDYES;
};

TEST_F(GpsPaneTest, AFreshInstallationShowsTheBuiltInColumnsAndAnEmptyCount)
{
    CGpsPane& gps = MakePane();
    const std::vector<int> shown = {0, 4, 7, 8, 9, 11, 12, 13, 16, 17, 18, 19};
    const std::vector<int> widths = {120, 120, 100, 100, 100, 100, 100, 200, 150, 150, 100, 100};
    ASSERT_EQ(gps.List()->ColumnCount(), static_cast<int>(shown.size()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(gps.List()->ColumnValue(static_cast<int>(i)), shown[i]);
        EXPECT_EQ(gps.List()->columnWidth(static_cast<int>(i)), widths[i]);
    }
    EXPECT_EQ(gps.List()->ColumnCaption(0), U("目标名称"));
    EXPECT_EQ(gps.CountLabel()->Text(), U("当前监控数:0      "));
    // The file is written only when the operator saves settings.
    EXPECT_FALSE(std::filesystem::exists(ColumnsPath()));
}

// A fleet's worth of queued rows is rebuilt over several turns of the event loop. Every row ends
// with its own target's texts (a row found by the wrong id would show another target's), after
// a sort and a removal in the middle too; a target removed from monitoring while it waited gets
// no row back; the count label follows the last slice.
TEST_F(GpsPaneTest, ManyQueuedRowsAreRebuiltInSlicesEachIntoItsOwnRow)
{
    constexpr int kTargets = 3000;
    std::vector<std::string> ids;
    for (int i = 0; i < kTargets; ++i) {
        ids.push_back("t" + std::to_string(10000 + i));
        AddTarget(ids.back(), "N" + std::to_string(i), "g1");
        AddPosition(ids.back(), i % 100);
    }
    CGpsPane& gps = MakePane();
    gps.QueueRows(std::vector<std::string>(ids.begin(), ids.begin() + 100));
    ASSERT_TRUE(WaitFor([&] { return !gps.RowsPending(); }));
    gps.OnHeaderClicked(ColumnOf(kColSpeed)); // rows move
    gps.RemoveRow(ids[50]);
    monitored.Remove(ids[2000]); // leaves monitoring while its row waits

    for (const std::string& id : ids)
        gps.PushTarget(id);
    gps.PushTarget(ids[7]); // a newer report of a waiting target takes the older one's place
    EXPECT_EQ(gps.Queue().Size(), static_cast<std::size_t>(kTargets));
    ASSERT_TRUE(WaitFor([&] { return gps.Queue().Size() == 0 && !gps.RowsPending(); }, 20000));

    ASSERT_EQ(gps.List()->ItemCount(), kTargets - 1);
    EXPECT_EQ(gps.FindRow(ids[2000]), -1);
    for (int i = 0; i < kTargets; i += 37) {
        if (i == 2000)
            continue;
        ASSERT_GE(gps.FindRow(ids[i]), 0) << ids[i];
        EXPECT_EQ(Cell(ids[i], kColTargetName), QString::fromStdString("N" + std::to_string(i))) << ids[i];
    }
    EXPECT_TRUE(gps.CountLabel()->Text().contains(QString::number(kTargets - 1)));
}

TEST_F(GpsPaneTest, QueuedIdsFromAnotherThreadBecomeRows)
{
    AddTarget("t1", G("浙A00001"), "g1");
    AddTarget("t2", "B2", "g2");
    AddPosition("t1", 9.5);
    CGpsPane& gps = MakePane();
    std::thread refresh([&] {
        gps.PushTarget("t1");
        gps.PushTarget("t2");
        gps.PushTarget("unknown");
        gps.PushTarget("t1");
    });
    refresh.join();
    ASSERT_TRUE(WaitFor([&] { return gps.Queue().Size() == 0 && gps.List()->ItemCount() == 2; }));
    EXPECT_EQ(RowIds(), QStringList({"t1", "t2"}));
    EXPECT_EQ(Cell("t1", kColTargetName), U("浙A00001"));
    EXPECT_EQ(Cell("t1", kColGroup), U("一队"));
    EXPECT_EQ(Cell("t1", kColSpeed), "9.50");
    // Without a position the position columns stay empty.
    EXPECT_EQ(Cell("t2", kColTargetName), "B2");
    EXPECT_EQ(Cell("t2", kColSpeed), "");
    EXPECT_EQ(Cell("t2", kColSatellites), "");

    // An update refreshes the row in place.
    AddPosition("t2", 12);
    EXPECT_TRUE(gps.UpdateRow("t2"));
    EXPECT_EQ(gps.List()->ItemCount(), 2);
    EXPECT_EQ(Cell("t2", kColSpeed), "12.00");
    EXPECT_FALSE(gps.UpdateRow("unknown"));

    EXPECT_TRUE(gps.RemoveRow("t1"));
    EXPECT_TRUE(gps.RemoveRow("t1"));
    EXPECT_EQ(gps.FindRow("t1"), -1);
    EXPECT_EQ(gps.FindRow("t2"), 0);
    gps.UpdateCountLabel();
    EXPECT_EQ(gps.CountLabel()->Text(), U("当前监控数:1      "));
}

// The operator takes a target out of monitoring while its update waits in the queue: the
// refresh brings no row back.
TEST_F(GpsPaneTest, AQueuedUpdateOfATargetTakenOutOfMonitoringMakesNoRow)
{
    AddTarget("t1", "A1", "g1");
    AddTarget("t2", "B2", "g1");
    CGpsPane& gps = MakePane();
    gps.PushTarget("t1");
    gps.PushTarget("t2");
    monitored.Remove("t1");
    ASSERT_TRUE(WaitFor([&] { return gps.Queue().Size() == 0 && gps.List()->ItemCount() == 1; }));
    EXPECT_EQ(RowIds(), QStringList({"t2"}));
}

TEST_F(GpsPaneTest, ColumnsFromTheSettingsFileGetTheirOwnTexts)
{
    // Reordered, one hidden, one whose id names no cell.
    const std::vector<GpsColumn> columns = {
        {11, G("速度"), 1, 90}, {4, G("分组"), 0, 100}, {25, "Extra", 1, 80}, {-1, "Odd", 1, 80}, {0, G("名称"), 1, 120}};
    ASSERT_TRUE(SaveGpsColumns(ColumnsPath(), columns));
    AddTarget("t1", "N1", "g1");
    AddPosition("t1", 3);
    CGpsPane& gps = MakePane();
    ASSERT_EQ(gps.List()->ColumnCount(), 4);
    ASSERT_TRUE(gps.UpdateRow("t1"));
    EXPECT_EQ(gps.List()->ItemText(0, 0), "3.00");
    EXPECT_EQ(gps.List()->ItemText(0, 1), "");
    EXPECT_EQ(gps.List()->ItemText(0, 2), "");
    EXPECT_EQ(gps.List()->ItemText(0, 3), "N1");
}

TEST_F(GpsPaneTest, TheGroupFilterDecidesTheRowsAndTheMap)
{
    AddTarget("a1", "A1", "g1");
    AddTarget("a2", "A2", "g1");
    AddTarget("b1", "B1", "g2");
    AddTarget("gone", "G", "g1", false);
    monitored.Add("missing");
    AddPosition("a1", 1);
    AddPosition("b1", 1);
    CGpsPane& gps = MakePane(true);
    QComboBox* combo = gps.GroupCombo();
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    EXPECT_EQ(items, QStringList({"alpha", "Beta", U("一队"), U("全部")}));
    EXPECT_EQ(combo->currentText(), U("全部"));

    ChooseGroup(U("一队"));
    EXPECT_EQ(monitored.GetGroupFilter(), "g1");
    EXPECT_EQ(RowIds(), QStringList({"a1", "a2"}));
    EXPECT_EQ(gps.CountLabel()->Text(), U("当前监控数:2      "));
    EXPECT_FALSE(gps.UpdateRow("b1"));
    ASSERT_NE(map, nullptr);
    // Only rows whose target has a position are drawn, after the layer was cleared.
    EXPECT_EQ(map->calls, (std::vector<std::string>{"clear", "draw a1"}));

    ChooseGroup(U("全部"));
    EXPECT_EQ(monitored.GetGroupFilter(), "");
    EXPECT_EQ(RowIds(), QStringList({"a1", "a2", "b1"}));
    EXPECT_EQ(gps.CountLabel()->Text(), U("当前监控数:3      "));
}

TEST_F(GpsPaneTest, SortingByNumbersAndByTimeTexts)
{
    AddTarget("t1", "A", "g1");
    AddTarget("t2", "B", "g1");
    AddTarget("t3", "C", "g1");
    // The times' order differs from every order the speeds give, and their leading numbers are
    // all 2026, so only a comparison of the texts orders them.
    AddPosition("t1", 10, "2026-12-26 10:00:00");
    AddPosition("t2", 9.5, "2026-12-26 09:00:00");
    AddPosition("t3", 100, "2026-12-25 23:59:59");
    CGpsPane& gps = MakePane();
    for (const char* id : {"t1", "t2", "t3"})
        gps.UpdateRow(id);

    gps.OnHeaderClicked(ColumnOf(kColSpeed));
    EXPECT_TRUE(gps.IsAscending());
    EXPECT_EQ(RowIds(), QStringList({"t2", "t1", "t3"})); // 9.50, 10.00, 100.00
    gps.OnHeaderClicked(ColumnOf(kColSpeed));
    EXPECT_FALSE(gps.IsAscending());
    EXPECT_EQ(RowIds(), QStringList({"t3", "t1", "t2"}));

    gps.OnHeaderClicked(ColumnOf(kColRecvTime));
    EXPECT_TRUE(gps.IsAscending());
    EXPECT_EQ(gps.SortColumn(), ColumnOf(kColRecvTime));
    EXPECT_EQ(RowIds(), QStringList({"t3", "t2", "t1"}));
    gps.OnHeaderClicked(ColumnOf(kColRecvTime));
    EXPECT_FALSE(gps.IsAscending());
    EXPECT_EQ(RowIds(), QStringList({"t1", "t2", "t3"}));

    // Names have no number: every row counts as 0 and keeps its place.
    gps.OnHeaderClicked(ColumnOf(kColTargetName));
    EXPECT_EQ(RowIds(), QStringList({"t1", "t2", "t3"}));
    // Rows stay whole: each row's name still belongs to its target.
    EXPECT_EQ(Cell("t2", kColTargetName), "B");
}

TEST_F(GpsPaneTest, SearchHighlightsTheFirstTargetInIdOrderThatHasARow)
{
    AddTarget("a", "XABC1", "g1", false); // matches, but has no row
    AddTarget("b", "yABC2", "g1");
    AddTarget("c", "ABC3", "g1");
    CGpsPane& gps = MakePane();
    gps.UpdateRow("c");
    gps.UpdateRow("b");
    gps.SearchEdit()->setText("abc");
    EXPECT_TRUE(gps.List()->IsDropHighlighted(gps.FindRow("b")));
    EXPECT_FALSE(gps.List()->IsDropHighlighted(gps.FindRow("c")));
    gps.SearchEdit()->setText("abc3");
    EXPECT_FALSE(gps.List()->IsDropHighlighted(gps.FindRow("b")));
    EXPECT_TRUE(gps.List()->IsDropHighlighted(gps.FindRow("c")));
    gps.SearchEdit()->setText("");
    EXPECT_FALSE(gps.List()->IsDropHighlighted(gps.FindRow("c")));
}

TEST_F(GpsPaneTest, PlaceNamesOfAllRowsAskFirstAboveAHundredRows)
{
    CGpsPane& gps = MakePane(true);
    std::vector<std::size_t> selectedWhenRun;
    frame->SetCommandHandler(res::ID_LIST_PLACE_NAMES, [&] {
        std::vector<int> rows;
        gps.GetSelectedRows(rows);
        selectedWhenRun.push_back(rows.size());
    });
    for (int i = 0; i < 100; ++i) {
        const std::string id = "t" + std::to_string(1000 + i);
        AddTarget(id, id, "g1");
        gps.UpdateRow(id);
    }
    gps.OnPlaceNames();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(selectedWhenRun, (std::vector<std::size_t>{100}));
    std::vector<int> rows;
    gps.GetSelectedRows(rows);
    EXPECT_TRUE(rows.empty());

    AddTarget("t9999", "last", "g1");
    gps.UpdateRow("t9999");
    answer = IDNO;
    gps.OnPlaceNames();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], U("导入位置描述需要花费较长时间,是否继续?"));
    EXPECT_EQ(styles[0], MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(selectedWhenRun.size(), 1u);
    answer = IDYES;
    gps.OnPlaceNames();
    EXPECT_EQ(selectedWhenRun, (std::vector<std::size_t>{100, 101}));
}

// The place-name cell of an alarmed row is drawn at once, empty while the service is asked on the
// pane's worker, and shows the name when it arrives; a position with a name of its own or without
// an alarm is not asked about.
TEST_F(GpsPaneTest, AnAlarmedRowShowsItsPlaceNameWhenItArrives)
{
    const std::vector<GpsColumn> columns = {{0, G("名称"), 1, 120}, {10, G("位置描述"), 1, 200}};
    ASSERT_TRUE(SaveGpsColumns(ColumnsPath(), columns));
    std::atomic<bool> answer{false};
    std::atomic<int> asked{0};
    CGpsPane& gps = MakePane(false, [&](std::string& name, double longitude, double) {
        ++asked;
        while (!answer && !TransferAbort::OfThisThread()->Aborted())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        name = G("西湖区") + std::to_string(static_cast<int>(longitude));
        return true;
    });
    for (const char* id : {"alarmed", "named", "quiet"}) {
        AddTarget(id, id, "g1");
        AddPosition(id, 0);
    }
    Gpsinfo position;
    ASSERT_TRUE(positions.Get("alarmed", &position));
    position.alarmCode = 2;
    positions.Update(&position);
    ASSERT_TRUE(positions.Get("named", &position));
    position.alarmCode = 2;
    position.placeName = G("拱墅区");
    positions.Update(&position);

    for (const char* id : {"alarmed", "named", "quiet"})
        ASSERT_TRUE(gps.UpdateRow(id));
    EXPECT_EQ(Cell("alarmed", kColLocation), "");
    EXPECT_EQ(Cell("named", kColLocation), U("拱墅区"));
    EXPECT_EQ(Cell("quiet", kColLocation), "");
    ASSERT_TRUE(WaitFor([&] { return asked == 1; }));
    ASSERT_TRUE(gps.UpdateRow("alarmed")); // drawn again while the service thinks
    EXPECT_EQ(Cell("alarmed", kColLocation), "");

    answer = true;
    ASSERT_TRUE(WaitFor([&] { return Cell("alarmed", kColLocation) == U("西湖区120"); }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Cell("quiet", kColLocation), "");
}

// The pane goes while its worker waits on the service: the lookup is abandoned, nothing reaches
// the pane afterwards, and the pane does not wait for the service.
TEST_F(GpsPaneTest, ThePaneGoesWhileALookupIsInHand)
{
    std::atomic<bool> inHand{false};
    CGpsPane& gps = MakePane(false, [&](std::string& name, double, double) {
        inHand = true;
        while (!TransferAbort::OfThisThread()->Aborted())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        name = "too late";
        return true; // an answer after the abort still arrives at the stopping pane's queue
    });
    AddTarget("t1", "t1", "g1");
    AddPosition("t1", 0);
    Gpsinfo position;
    ASSERT_TRUE(positions.Get("t1", &position));
    position.alarmCode = 2;
    positions.Update(&position);
    ASSERT_TRUE(gps.UpdateRow("t1"));
    EXPECT_TRUE(gps.RunPlaceNameLookup([] {})); // the place-name command's lookup waits behind it
    EXPECT_EQ(gps.List()->cursor().shape(), Qt::BusyCursor);
    ASSERT_TRUE(WaitFor([&] { return inHand.load(); }));
    pane.reset();
    ProcessPending();
    EXPECT_EQ(pane, nullptr);
}

TEST_F(GpsPaneTest, TheTargetMenuGoesToTheFrame)
{
    AddTarget("t1", "A", "g1");
    AddTarget("t2", "B", "g1");
    CGpsPane& gps = MakePane(true);
    gps.UpdateRow("t1");
    gps.UpdateRow("t2");
    EXPECT_EQ(gps.MakeContextMenu(), nullptr); // nothing selected
    frame->SetCommandHandler(res::ID_LIST_LOCK, [] {});
    gps.List()->selectRow(1);
    std::unique_ptr<QMenu> menu = gps.MakeContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(frame->ContextTargetId(), "t2");
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        if (!action->isSeparator()) {
            EXPECT_EQ(action->isEnabled(), CommandIdOf(action) == res::ID_LIST_LOCK) << action->text().toStdString();
        }
    }
    EXPECT_EQ(texts, QStringList({U("取消监控"), U("取消全部监控"), U("锁定目标"), "-", U("查看轨迹"), U("位置描述"), "-",
                                  U("发送短信"), U("设备指令"), "-", U("规则"), U("图标")}));
}

TEST_F(GpsPaneTest, DoubleClickLocatesAndShowsTheTarget)
{
    AddTarget("t1", "A", "g1");
    AddPosition("t1", 1);
    CGpsPane& gps = MakePane(true);
    gps.UpdateRow("t1");
    ASSERT_NE(map, nullptr);
    gps.OnRowDoubleClicked(0);
    EXPECT_EQ(map->calls, (std::vector<std::string>{"centre", "circle t1", "draw t1", "draw t1"}));
}

TEST_F(GpsPaneTest, ExportWritesTheListAsShown)
{
    AddTarget("t1", G("浙A,1"), "g1");
    AddPosition("t1", 9.5, "2026-12-26 09:00:00");
    std::ofstream(ColumnsPath()) << "<GpsParams><名称 id=\"0\"/><速度 id=\"11\"/></GpsParams>";
    CGpsPane& gps = MakePane();
    QString proposed;
    const auto path = dir_ / "out.csv";
    SetSaveFileDialogHook([&](const QString& name) {
        proposed = name;
        return QString::fromStdString(path.string());
    });
    gps.OnExport();
    EXPECT_EQ(proposed, U("监控列表") + ExportDateText());
    EXPECT_EQ(ExportDateText().size(), 8);
    EXPECT_EQ(ReadFile(path), G("名称,速度,\r\n"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], U("操作成功."));
    EXPECT_EQ(styles[0], 0);

    gps.UpdateRow("t1");
    gps.OnExport();
    EXPECT_EQ(ReadFile(path), G("名称,速度,\r\n\"浙A,1\",9.50,\r\n"));

    // A cancelled dialog writes nothing and says nothing.
    SetSaveFileDialogHook([](const QString&) { return QString(); });
    messages.clear();
    gps.OnExport();
    EXPECT_TRUE(messages.empty());
}

TEST_F(GpsPaneTest, ExportAfterSortingWritesTheRowsInTheSortedOrder)
{
    std::ofstream(ColumnsPath()) << "<GpsParams><名称 id=\"0\"/><速度 id=\"11\"/></GpsParams>";
    AddTarget("t1", "A", "g1");
    AddTarget("t2", "B", "g1");
    AddTarget("t3", "C", "g1");
    AddPosition("t1", 10);
    AddPosition("t2", 100);
    AddPosition("t3", 9.5);
    CGpsPane& gps = MakePane();
    for (const char* id : {"t1", "t2", "t3"})
        gps.UpdateRow(id);
    gps.OnHeaderClicked(ColumnOf(kColSpeed));
    const auto path = dir_ / "sorted.csv";
    SetSaveFileDialogHook([&](const QString&) { return QString::fromStdString(path.string()); });
    gps.OnExport();
    EXPECT_EQ(ReadFile(path), G("名称,速度,\r\nC,9.50,\r\nA,10.00,\r\nB,100.00,\r\n"));
}

TEST_F(GpsPaneTest, ExportRefusalsAndFailures)
{
    CGpsPane& gps = MakePane();
    bool asked = false;
    SetSaveFileDialogHook([&](const QString&) {
        asked = true;
        return QString::fromStdString((dir_ / "missing" / "out.csv").string());
    });
    ExportListToCsv(gps.List(), "x", true);
    EXPECT_FALSE(asked);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], U("数据为空"));
    EXPECT_EQ(styles[0], MB_ICONEXCLAMATION);

    messages.clear();
    ExportListToCsv(gps.List(), "x", false);
    EXPECT_TRUE(asked);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], U("保存失败."));
}

TEST_F(GpsPaneTest, LongCaptionsAreCutInTheHeaderLine)
{
    const std::string longCaption(70, 'c');
    ASSERT_TRUE(SaveGpsColumns(ColumnsPath(), {{0, longCaption, 1, 100}}));
    CGpsPane& gps = MakePane();
    const auto path = dir_ / "out.csv";
    SetSaveFileDialogHook([&](const QString&) { return QString::fromStdString(path.string()); });
    gps.OnExport();
    EXPECT_EQ(ReadFile(path), std::string(62, 'c') + ",\r\n");
}

TEST_F(GpsPaneTest, NewColumnSettingsAreSavedAndTheListRebuilt)
{
    AddTarget("t1", "A", "g1");
    AddTarget("t2", "B", "g2");
    AddPosition("t1", 5);
    CGpsPane& gps = MakePane();
    gps.UpdateRow("t1");
    std::size_t offered = 0;
    gps.SetColumnEditor([&](std::vector<GpsColumn>& columns) {
        offered = columns.size();
        columns = {{11, G("车速"), 1, 90}, {0, G("车辆"), 1, 100}, {4, G("分组"), 0, 100}};
        return true;
    });
    gps.OnColumnSettings();
    EXPECT_EQ(offered, 22u);
    ASSERT_EQ(gps.List()->ColumnCount(), 2);
    EXPECT_EQ(gps.List()->ColumnCaption(0), U("车速"));
    // The refill takes every monitored target of the chosen group.
    EXPECT_EQ(RowIds(), QStringList({"t1", "t2"}));
    EXPECT_EQ(Cell("t1", kColSpeed), "5.00");
    std::vector<GpsColumn> saved;
    LoadGpsColumns(saved, ColumnsPath());
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[2].visible, 0);

    gps.SetColumnEditor([](std::vector<GpsColumn>& columns) {
        columns.clear();
        return false;
    });
    gps.OnColumnSettings();
    EXPECT_EQ(gps.List()->ColumnCount(), 2);
    LoadGpsColumns(saved, ColumnsPath());
    EXPECT_EQ(saved.size(), 3u);
}

} // namespace
