#include "ProgramHarness.h"

#include "live/AlertSound.h"
#include "util/TextHelpers.h"
#include "rules/SpeedRule.h"
#include "sim/push/PushWire.h"
#include "rules/ui/CAlarmTipDlg.h"
#include "storage/ProgramFolders.h"
#include "storage/alarm/DbRecord.h"
#include "storage/login/DbCorvane.h"
#include "storage/rules/DbRelation.h"
#include "storage/rules/DbRule.h"
#include "storage/ui/CCfgServerDlg.h"
#include "storage/ui/CConfigDlg.h"
#include "ui/CBCGPStatusBarEx.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/CToolbarLabel.h"
#include "ui/gps/CGpsListCtrl.h"
#include "ui/gps/CGpsPane.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"

#include <QDockWidget>
#include <QElapsedTimer>
#include <QItemSelectionModel>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

class CountingSound : public AlertSound {
public:
    void Play(const std::string&) override { ++plays; }
    std::atomic<int> plays{0};
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        ASSERT_TRUE(sims.started);
        SetMessageBoxHook([this](const QString&, const QString& text, int) {
            messages.push_back(text);
            return answer;
        });
    }
    void TearDown() override
    {
        app.reset();
        backend.reset();
        SetMessageBoxHook(nullptr);
    }

    void MakeApp(std::function<bool(CCorvaneApp&)> login)
    {
        ProgramBackend::Options options = sims.BackendOptions();
        options.sound = &sound;
        backend = std::make_unique<ProgramBackend>(options);
        CCorvaneApp::Options appOptions;
        appOptions.runLogin = std::move(login);
        app = std::make_unique<CCorvaneApp>(*backend, video, history, appOptions);
    }

    std::string TargetId(int index) const { return DemoFixture().root["targets"][index]["id"].asString(); }
    CDataManager& Data() const { return *backend->DataManager(); }
    QString CountsPane() const { return app->MainFrame()->StatusBarEx()->PaneText(3); }

    ProgramHarness sims;
    CountingSound sound;
    NullVideoLibrary video;
    NullHistoryStore history;
    std::unique_ptr<ProgramBackend> backend;
    std::unique_ptr<CCorvaneApp> app;
    std::vector<QString> messages;
    int answer = IDYES;
};

TEST_F(ProgramTest, AWrongPasswordIsRefusedThenTheLoginOpensTheMainWindow)
{
    std::vector<QString> failures;
    MakeApp([&](CCorvaneApp& a) {
        return ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("wrong"), QStringLiteral("demo123")},
                                                  [&](CLoginDlg& dialog) {
                                                      failures.push_back(dialog.StatusLabel()->text());
                                                      EXPECT_TRUE(dialog.LoginButton()->isEnabled());
                                                  });
    });
    ASSERT_TRUE(app->InitInstance());
    EXPECT_EQ(failures, std::vector<QString>{U("登录失败")});
    ASSERT_NE(app->MainFrame(), nullptr);
    EXPECT_TRUE(app->MainFrame()->isVisible());

    // The account's targets are downloaded; none located yet.
    const int targets = static_cast<int>(DemoFixture().root["targets"].size());
    EXPECT_TRUE(WaitFor([&] { return CountsPane() == QString::fromUtf8("全部:%1;已定位:0;未定位:%1").arg(targets); }))
        << CountsPane().toStdString();
    // The push link logs in; the failure pane stays empty.
    ASSERT_TRUE(WaitFor([&] { return sims.push->LoggedInCount() == 1 && Data().LastPushLoginResult() == 0; }));
    EXPECT_TRUE(WaitFor([&] { return app->MainFrame()->StatusBarEx()->PaneText(2).isEmpty(); }));
    EXPECT_EQ(app->MainFrame()->StatusBarEx()->PaneText(5), QStringLiteral("5.0.0.227"));

    DbCorvane store;
    ASSERT_TRUE(store.Open(GetDataDir()));
    UserLoginInfo saved;
    ASSERT_TRUE(store.Find("demo", saved));
    // "记住密码" was left unticked: the account is remembered, its password is not.
    EXPECT_EQ(saved.savePassword, 0);
    EXPECT_EQ(saved.password, "");
}

TEST_F(ProgramTest, TheSettingsCommandAppliesTheServerListAtOnce)
{
    MakeApp([](CCorvaneApp& a) { return ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")}); });
    ASSERT_TRUE(app->InitInstance());
    const std::string backup = LocalUrl(sims.location->Port());
    QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<CConfigDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        sheet->ServerPage()->HostEdit()->setText(QString::fromStdString("http://127.0.0.1:1;" + backup));
        sheet->OkButton()->click();
    });
    ASSERT_TRUE(app->MainFrame()->RunCommand(res::ID_SYS_CONFIG));
    EXPECT_EQ(Data().Profile().Text(kPrimaryServer), "http://127.0.0.1:1");
    EXPECT_EQ(Data().Profile().Text(kBackupServer), backup);
    ConfigData written;
    ASSERT_TRUE(written.Load(sims.home.Config()));
    EXPECT_EQ(written.Host, "http://127.0.0.1:1;" + backup);
}

TEST_F(ProgramTest, PushedPositionsMoveTheCountsRaiseAlarmsAndNoneIsLostAtExit)
{
    // A rule every moving vehicle breaks, bound to the first three targets.
    {
        DbRule rules;
        ASSERT_TRUE(rules.Open(GetDataDir()));
        ASSERT_TRUE(rules.CreateTables());
        SpeedRule rule;
        rule.id = std::string("7a1e7c55-0000-4000-8000-000000000001");
        rule.name = Utf8ToAnsi("超速测试");
        rule.limit = 1;
        rule.alarmCount = 1000000;
        rule.spans = {RuleTimeSpan{0, 0, 0, 23, 59, 59}};
        ASSERT_TRUE(rules.SaveSpeedRule(rule));
        DbRelation relations;
        ASSERT_TRUE(relations.Open(GetDataDir()));
        ASSERT_TRUE(relations.CreateTable());
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(relations.Save(TargetId(i), rule.id));
    }
    MakeApp([&](CCorvaneApp& a) {
        if (!ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")}))
            return false;
        // Monitored before the push link logs in, so its login subscribes them.
        for (int i = 0; i < 3; ++i)
            Data().Live().monitored.Add(TargetId(i));
        return true;
    });
    sims.push->SetPushRate(60);
    ASSERT_TRUE(app->InitInstance());
    const int targets = static_cast<int>(DemoFixture().root["targets"].size());

    ASSERT_TRUE(WaitFor([&] { return CountsPane() == QString::fromUtf8("全部:%1;已定位:3;未定位:%2").arg(targets).arg(targets - 3); }, 10000))
        << CountsPane().toStdString();
    CAlarmTipDlg& tip = CAlarmTipDlg::Instance();
    ASSERT_TRUE(WaitFor([&] { return tip.isVisible() && tip.AlarmText().contains(U("违反规则:超速测试")); }, 10000));
    EXPECT_GT(sound.plays.load(), 0);

    // The exit question: No keeps everything running.
    answer = IDNO;
    app->MainFrame()->close();
    ProcessPending();
    EXPECT_TRUE(app->MainFrame()->isVisible());
    EXPECT_TRUE(app->MainFrame()->IsGpsRefreshRunning());
    EXPECT_EQ(messages.back(), U("确定要退出吗?"));

    // Yes while positions and alarms still stream in: every thread is joined, every alarm raised
    // is stored.
    answer = IDYES;
    app->MainFrame()->close();
    EXPECT_FALSE(app->MainFrame()->IsGpsRefreshRunning());
    EXPECT_FALSE(Data().Alarms().IsRunning());
    app->ExitInstance();
    EXPECT_EQ(backend->DataManager(), nullptr);
    const int raised = sound.plays.load();
    sims.push->SetPushRate(0);
    DbRecord store;
    ASSERT_TRUE(store.Open(GetDataDir()));
    std::vector<AlarmRecord> stored;
    ASSERT_TRUE(store.Select("", "", "", "", stored));
    EXPECT_EQ(static_cast<int>(stored.size()), raised);
    EXPECT_EQ(sound.plays.load(), raised); // nothing raised after the shut-down
}

TEST_F(ProgramTest, TheLiveListShowsTheMonitoredTargetsAsTheirPositionsArrive)
{
    MakeApp([&](CCorvaneApp& a) {
        if (!ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")}))
            return false;
        for (int i = 0; i < 3; ++i)
            Data().Live().monitored.Add(TargetId(i));
        return true;
    });
    sims.push->SetPushRate(60);
    ASSERT_TRUE(app->InitInstance());
    QDockWidget* dock = app->MainFrame()->Pane(res::ID_GPS_PANE);
    ASSERT_NE(dock, nullptr);
    auto* pane = qobject_cast<CGpsPane*>(dock->widget());
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(WaitFor([&] { return pane->List()->ItemCount() == 3; }, 10000)) << pane->List()->ItemCount();
    ASSERT_TRUE(WaitFor([&] { return pane->CountLabel()->Text() == U("当前监控数:3      "); }, 10000));
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(pane->FindRow(TargetId(i)), 0) << i;
    sims.push->SetPushRate(0);
    answer = IDYES;
    app->MainFrame()->close();
    app->ExitInstance();
}

} // namespace

namespace {

TEST_F(ProgramTest, AStopAlarmMarksTheCachedPositionAndIsStored)
{
    MakeApp([](CCorvaneApp& a) { return ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")}); });
    ASSERT_TRUE(app->InitInstance());
    Gpsinfo stopped;
    stopped.targetId = TargetId(5);
    stopped.gpsTime = "2026-12-26 08:00:00";
    stopped.longitude = 116.3;
    stopped.latitude = 39.9;
    Data().Live().positions.Update(&stopped);
    std::vector<Gpsinfo> drained;
    Data().Live().positions.TakeChanged(drained);
    Poi near;
    near.name = Utf8ToAnsi("北门");

    app->MainFrame()->OnParkingAlarm(&stopped, &near);

    Gpsinfo cached;
    ASSERT_TRUE(Data().Live().positions.Get(stopped.targetId, &cached));
    EXPECT_EQ(cached.brokenRule, Utf8ToAnsi("停车超时 在[北门]附近"));
    std::vector<Gpsinfo> changed;
    Data().Live().positions.TakeChanged(changed);
    EXPECT_EQ(changed.size(), 1u); // marked changed, so the views redraw it
    answer = IDYES;
    app->MainFrame()->close();
    app->ExitInstance();
    DbRecord store;
    ASSERT_TRUE(store.Open(GetDataDir()));
    std::vector<AlarmRecord> stored;
    ASSERT_TRUE(store.Select("", "", "", "", stored));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].alarmName, Utf8ToAnsi("停车超时 在[北门]附近"));
    EXPECT_EQ(stored[0].alarmType, 1);
}

TEST_F(ProgramTest, TheTargetPaneShowsTheAccountsGroupsAndTargets)
{
    MakeApp([](CCorvaneApp& a) { return ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")}); });
    ASSERT_TRUE(app->InitInstance());
    auto* pane = qobject_cast<CTargetPane*>(app->MainFrame()->Pane(res::ID_TARGET_PANE)->widget());
    ASSERT_NE(pane, nullptr);
    CTargetTree& tree = *pane->Tree();
    std::vector<QTreeWidgetItem*> items;
    tree.CollectItems(tree.RootItem(), items);
    std::map<int, int> kinds;
    for (QTreeWidgetItem* item : items)
        ++kinds[CTargetTree::ItemData(item)->kind];
    EXPECT_EQ(kinds[kTreeGroupItem], static_cast<int>(DemoFixture().root["groups"].size()));
    EXPECT_EQ(kinds[kTreeTargetItem], static_cast<int>(DemoFixture().root["targets"].size()));
    EXPECT_GT(kinds[kTreeChannelItem], 0);

    // A target sits under its own group, named as the display-name switch says.
    const std::string id = TargetId(0);
    QTreeWidgetItem* target = tree.FindItem(tree.RootItem(), id, kTreeTargetItem);
    ASSERT_NE(target, nullptr);
    TargetInfo info;
    ASSERT_TRUE(Data().Account().targets.Find(id, &info));
    EXPECT_EQ(CTargetTree::ItemData(target->parent())->id, info.groupId);
    EXPECT_EQ(target->text(0), AnsiToQString(info.DisplayName()));
    answer = IDYES;
    app->MainFrame()->close();
}

} // namespace

namespace {

TEST_F(ProgramTest, TheMapTabDrawsTheMonitoredTargetsAtEveryRefreshAndFollowsTheLockedOne)
{
    RecordingMapCtrl* map = nullptr;
    ProgramBackend::Options options = sims.BackendOptions();
    options.makeMapCtrl = [&map](QWidget* parent) {
        map = new RecordingMapCtrl(parent);
        return map;
    };
    backend = std::make_unique<ProgramBackend>(options);
    CCorvaneApp::Options appOptions;
    appOptions.runLogin = [&](CCorvaneApp& a) {
        if (!ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")}))
            return false;
        for (int i = 0; i < 3; ++i)
            Data().Live().monitored.Add(TargetId(i));
        Data().SetLockedTarget(TargetId(1));
        return true;
    };
    app = std::make_unique<CCorvaneApp>(*backend, video, history, appOptions);
    {
        std::ofstream file(FsPath(GetConfigDir() + "Map.xml"));
        file << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Map><Source><MS id=\"0\" title=\"街道\" "
                "source=\"\\page\\index.html\"/></Source><CurMapID>0</CurMapID></Map>\n";
    }
    sims.push->SetPushRate(60);
    ASSERT_TRUE(app->InitInstance());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(app->MainFrame()->MapView()->windowTitle(), U("街道")) << "the title of the map source";
    EXPECT_EQ(map->source, GetAppDir() + "Map/page/index.html");
    map->screen = MapRect(90, -90, -180, 180);
    map->FireLoaded();

    ASSERT_TRUE(WaitFor([&] { return map->PointCount("GPS_LAYER") == 3; }, 10000));
    const NuvarMarker* marker = map->Point("GPS_LAYER", TargetId(0));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetImageSymbol().GetUrl().rfind(GetAppDir() + "Map/\\", 0), 0u)
        << marker->GetImageSymbol().GetUrl() << ": a state icon of the Map folder";
    ASSERT_TRUE(WaitFor([&] { return map->Line("HISTRACK_LINE", TargetId(1) + ".0") != nullptr; }, 10000))
        << "the locked target's updates reach the view's queue";
    EXPECT_NE(map->Point("GPS_LOCKED_LAYER", "LoakedTip"), nullptr);
    app->MainFrame()->close();
    app->ExitInstance();
}

} // namespace

TEST_F(ProgramTest, MonitoringAGroupFromTheTreeSubscribesItsVehiclesAndTheyMove)
{
    MakeApp([](CCorvaneApp& a) { return ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")}); });
    sims.push->SetPushRate(200);
    ASSERT_TRUE(app->InitInstance());
    ASSERT_TRUE(WaitFor([&] { return Data().Live().pushLink.IsLoggedIn(); }, 10000));
    auto* pane = qobject_cast<CTargetPane*>(app->MainFrame()->Pane(res::ID_TARGET_PANE)->widget());
    ASSERT_NE(pane, nullptr);
    CTargetTree& tree = *pane->Tree();

    // A department: two teams of twenty vehicles.
    std::vector<std::string> ids;
    for (const Json::Value& t : DemoFixture().root["targets"])
        if (t["groupId"].asString().rfind("00010001000101", 0) == 0)
            ids.push_back(t["id"].asString());
    ASSERT_EQ(ids.size(), 40u);
    QTreeWidgetItem* department = tree.FindItem(tree.RootItem(), "00010001000101", kTreeGroupItem);
    ASSERT_NE(department, nullptr);
    tree.SelectItem(department);
    CommandState state;
    ASSERT_TRUE(app->MainFrame()->UpdateCommand(res::ID_TREE_MONITOR, state));
    EXPECT_TRUE(state.enabled);
    ASSERT_TRUE(app->MainFrame()->RunCommand(res::ID_TREE_MONITOR));
    std::vector<std::string> monitored;
    Data().Live().monitored.GetAll(monitored);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(monitored, ids);

    ASSERT_TRUE(WaitFor([&] { return sims.push->Received().OfKind("subscribe").size() >= 40; }, 5000));
    const std::string watched = ids.front();
    Gpsinfo first;
    ASSERT_TRUE(WaitFor([&] { return Data().Live().positions.Get(watched, &first); }, 10000));
    ASSERT_TRUE(WaitFor(
        [&] {
            Gpsinfo now;
            return Data().Live().positions.Get(watched, &now) &&
                   (now.longitude != first.longitude || now.latitude != first.latitude);
        },
        10000))
        << "the vehicle moves along its road";

    // Locking one of them from the tree, then removing the department from monitoring: the
    // locked vehicle may not be removed through the pop-ups, the tree's command takes them all.
    QTreeWidgetItem* vehicle = tree.FindItem(tree.RootItem(), watched, kTreeTargetItem);
    ASSERT_NE(vehicle, nullptr);
    tree.SelectItem(vehicle);
    ASSERT_TRUE(app->MainFrame()->RunCommand(res::ID_TREE_LOCK));
    EXPECT_EQ(Data().GetLockedTarget(), watched);
    ASSERT_TRUE(app->MainFrame()->UpdateCommand(res::ID_TREE_LOCK, state));
    EXPECT_EQ(state.text, U("解除锁定"));
    app->MainFrame()->SetContextTargetId(watched);
    for (const int id : {res::ID_TREE_UNMONITOR, res::ID_LIST_UNMONITOR, res::ID_MAPMENU_UNMONITOR}) {
        CommandState removal;
        ASSERT_TRUE(app->MainFrame()->UpdateCommand(id, removal)) << id;
        EXPECT_FALSE(removal.enabled) << id;
    }

    // The live list shows the department's forty vehicles; three rows taken off forget their
    // positions, the rest go with "取消全部监控", and the lock stays.
    auto* gps = qobject_cast<CGpsPane*>(app->MainFrame()->Pane(res::ID_GPS_PANE)->widget());
    ASSERT_NE(gps, nullptr);
    CGpsListCtrl& list = *gps->List();
    ASSERT_TRUE(WaitFor([&] { return list.ItemCount() == 40; }, 15000)) << list.ItemCount();
    // "一键位置描述": every row's position gets its place name from the place-name service.
    // With the vehicles standing still (positions that move meanwhile are looked up later).
    sims.push->SetPushRate(0);
    WaitFor([] { return false; }, 300);
    // The names are asked off the user-interface thread; the window goes on meanwhile.
    gps->OnPlaceNames();
    const auto allNamed = [&] {
        for (const std::string& id : ids) {
            Gpsinfo named;
            if (!Data().Live().positions.Get(id, &named) || named.placeName.empty())
                return false;
        }
        return true;
    };
    ASSERT_TRUE(WaitFor(allNamed, 10000));
    for (const std::string& id : ids) {
        Gpsinfo named;
        ASSERT_TRUE(Data().Live().positions.Get(id, &named));
        EXPECT_NE(named.placeName, Utf8ToAnsi("未找到匹配")) << id;
    }
    // A position already on its way when a target is removed brings it back into the monitored
    // list at the next refresh, as the refresh is meant to. So, the pushes stopped, the removals
    // start once no position has arrived for a while and every change has been taken.
    std::uint64_t pushed = sims.push->PushedCount();
    auto quietSince = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor(
        [&] {
            std::vector<Gpsinfo> changed;
            Data().Live().positions.TakeChanged(changed);
            if (sims.push->PushedCount() != pushed || !changed.empty()) {
                pushed = sims.push->PushedCount();
                quietSince = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - quietSince > std::chrono::milliseconds(300);
        },
        10000));
    std::vector<std::string> taken;
    list.clearSelection();
    for (int row = 0; row < list.ItemCount() && taken.size() < 3; ++row) {
        if (list.ItemData(row) == watched)
            continue;
        list.selectionModel()->select(list.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        taken.push_back(list.ItemData(row));
    }
    app->MainFrame()->SetContextTargetId(taken.front());
    ASSERT_TRUE(app->MainFrame()->UpdateCommand(res::ID_LIST_UNMONITOR, state));
    EXPECT_TRUE(state.enabled);
    ASSERT_TRUE(app->MainFrame()->RunCommand(res::ID_LIST_UNMONITOR));
    EXPECT_EQ(list.ItemCount(), 37);
    for (const std::string& id : taken) {
        EXPECT_EQ(gps->FindRow(id), -1);
        EXPECT_FALSE(Data().Live().monitored.Contains(id));
    }
    ASSERT_TRUE(app->MainFrame()->RunCommand(res::ID_LIST_UNMONITOR_ALL));
    EXPECT_EQ(list.ItemCount(), 0);
    Data().Live().monitored.GetAll(monitored);
    EXPECT_TRUE(monitored.empty());
    EXPECT_EQ(Data().GetLockedTarget(), watched);

    tree.SelectItem(department);
    const std::size_t unsubscribedBefore = sims.push->Received().OfKind("unsubscribe").size();
    ASSERT_TRUE(app->MainFrame()->RunCommand(res::ID_TREE_UNMONITOR));
    ASSERT_TRUE(WaitFor([&] { return sims.push->Received().OfKind("unsubscribe").size() >= unsubscribedBefore + 40; },
                        5000));

    answer = IDYES;
    app->MainFrame()->close();
    app->ExitInstance();
}

namespace {

// An alarmed position of a target at a point of its own: a device alarm code that no table knows,
// so the row is alarmed and no alarm pop-up asks the place-name service.
sim::push::Position AlarmedAt(const std::string& targetId, int point)
{
    sim::push::Position p;
    sim::push::GuidFromText(targetId, p.target);
    p.gpsTicks = sim::push::NowTicks();
    p.receiveTicks = p.gpsTicks;
    p.longitude = 116300000u + static_cast<std::uint32_t>(point) * 100u;
    p.latitude = 39900000u;
    p.alarm = 9999;
    return p;
}

// A place-name service that accepts and never answers. The live list's alarmed rows wait for
// their names off the user-interface thread: through refresh after refresh of alarmed rows at
// new points the window answers within 100 ms, and it closes without waiting for the service.
TEST_F(ProgramTest, WithAPlaceNameServiceThatNeverAnswersTheWindowStillAnswers)
{
    sims.place->SetFailure(sim::HttpFailure::Stall);
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(TargetId(i));
    MakeApp([&](CCorvaneApp& a) {
        if (!ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")}))
            return false;
        // A lookup made on the user-interface thread would hold the window up for this long.
        Data().Profile().SetTimeout(std::chrono::milliseconds(300));
        for (const std::string& id : ids)
            Data().Live().monitored.Add(id);
        return true;
    });
    sims.push->SetPushRate(0);
    ASSERT_TRUE(app->InitInstance());
    ASSERT_TRUE(WaitFor([&] { return sims.push->Received().OfKind("subscribe").size() >= ids.size(); }, 10000));
    auto* pane = qobject_cast<CGpsPane*>(app->MainFrame()->Pane(res::ID_GPS_PANE)->widget());
    ASSERT_NE(pane, nullptr);

    // A 50 ms timer on the user-interface thread while, as a busy link would, every 100 ms each
    // vehicle reports an alarm at a new point, for three seconds (about thirty refreshes; a window
    // that waits on the service has a bounded backlog to work off).
    std::vector<qint64> lateness;
    QElapsedTimer sinceLast;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] { lateness.push_back(sinceLast.restart() - 50); });
    QElapsedTimer measuring;
    measuring.start();
    sinceLast.start();
    ticker.start(50);
    std::atomic<bool> pushing{true};
    std::thread link([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        for (int point = 0; pushing && std::chrono::steady_clock::now() < until; ++point) {
            for (const std::string& id : ids)
                sims.push->PushPosition(AlarmedAt(id, point));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    WaitFor([&] { return measuring.elapsed() >= 3000; }, 120000);
    ticker.stop();
    const auto allAlarmedRows = [&] {
        for (const std::string& id : ids) {
            Gpsinfo position;
            if (pane->FindRow(id) < 0 || !Data().Live().positions.Get(id, &position) || position.alarmCode != 9999)
                return false;
        }
        return true;
    };
    const bool rowsShown = WaitFor(allAlarmedRows, 10000);
    pushing = false;
    link.join();

    ASSERT_TRUE(rowsShown);
    std::sort(lateness.begin(), lateness.end());
    ASSERT_GE(lateness.size(), 30u) << "the window stopped answering; the latest tick came "
                                    << (lateness.empty() ? 0 : lateness.back()) << " ms late";
    // One late tick is the machine's (a loaded test run), not the window's.
    EXPECT_LT(lateness[lateness.size() - 2], 100) << "the second latest tick, in ms";
    EXPECT_GE(sims.place->Received().OfKind("msnewgetdesc").size(), 1u); // the rows' names were asked for

    QElapsedTimer closing;
    closing.start();
    answer = IDYES;
    app->MainFrame()->close();
    app->ExitInstance();
    EXPECT_LT(closing.elapsed(), 3000) << "the close waited on the place-name service";
}

// A version service whose reply is no version: the start-up goes on to the login as after a failed
// version request, and no update is offered (a reply read only up to its NUL byte would offer one).
TEST_F(ProgramTest, AnUnreadableVersionReplyGoesOnToTheLogin)
{
    sims.WriteConfig(LocalUrl(sims.version->Port(), "/update"));
    for (const sim::ReplyFault fault : {sim::ReplyFault::DeepNesting, sim::ReplyFault::NulBytes, sim::ReplyFault::Oversize}) {
        sims.version->SetReplyFault(fault);
        const std::size_t asked = sims.version->Received().OfKind("213").size();
        bool loginShown = false;
        MakeApp([&](CCorvaneApp&) {
            loginShown = true;
            return false; // the operator cancels the login
        });
        EXPECT_FALSE(app->InitInstance());
        EXPECT_TRUE(loginShown) << static_cast<int>(fault);
        EXPECT_EQ(sims.version->Received().OfKind("213").size(), asked + 1) << static_cast<int>(fault);
        EXPECT_TRUE(messages.empty()) << static_cast<int>(fault);
        app->ExitInstance();
        app.reset();
        backend.reset();
    }
}

} // namespace
