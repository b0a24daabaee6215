// The live road end to end against the simulators: pushed positions into the cache, a speed rule
// into Record.db, a text message and a sound, alarms stored at once while the place-name service
// stalls and named when it answers, a stop that does not wait for it, the re-subscription of many
// targets while positions keep flowing, a push server that dies and comes back, and alarms still
// queued at exit.

#include "HttpSims.h"
#include "LiveRoadSupport.h"
#include "PushTestSupport.h"

#include "live/CDataManager.h"
#include "push/TcpCommand.h"
#include "util/GuidHelpers.h"
#include "util/TextHelpers.h"
#include "rules/SmsTriggerManager.h"
#include "rules/SpeedRule.h"
#include "rules/StopAlarmCheck.h"
#include "sim/push/PushServer.h"
#include "storage/ProgramFolders.h"
#include "storage/alarm/DbRecord.h"
#include "../storage/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace liveroad;
using pushtest::WaitFor;

class LiveRoad : public HttpSims {
protected:
    void SetUp() override
    {
        HttpSims::SetUp();
        push = std::make_unique<sim::PushServer>(DemoFixture());
        ASSERT_TRUE(push->Start(0));
        push->SetPushRate(0); // only the positions a test pushes
        MakeManager(5ms);
    }
    void TearDown() override
    {
        manager.reset();
        SmsTriggerManager::DestroyInstance();
        push->Stop();
        HttpSims::TearDown();
    }

    void MakeManager(std::chrono::milliseconds alarmIdleWait)
    {
        manager = std::make_unique<CDataManager>(CDataManager::Timing{pushtest::kTick, 5ms, alarmIdleWait});
        manager->Profile().SetServerList(LocalUrl(location->Port()));
        manager->Profile().SetText(kPlaceNameUrl, LocalUrl(place->Port(), "/geo/desc.ashx"));
        manager->Profile().SetTimeout(2s);
        ASSERT_TRUE(manager->Login("demo", "demo123"));
        ASSERT_TRUE(manager->DownloadAll());
        ASSERT_TRUE(manager->DownloadDefinitions());
        ASSERT_TRUE(manager->PurgeOldAlarms()); // creates alarm_record, as at every login
        manager->SetAlertSound(&sound);
        manager->SetStopAlarmCheck(&stopCheck);
    }

    // Monitors the targets, starts the link and waits until the server has their subscriptions.
    void StartLink(const std::vector<std::string>& targets)
    {
        for (const auto& t : targets)
            manager->Live().monitored.Add(t);
        ASSERT_TRUE(manager->Start("127.0.0.1", push->Port(), "demo", "demo123"));
        ASSERT_TRUE(WaitFor([&] { return push->Received().OfKind("subscribe").size() >= targets.size(); }));
    }

    void BindSpeedRule(int alarmCount)
    {
        auto rule = std::make_shared<SpeedRule>();
        rule->id = kRuleId;
        rule->name = Utf8ToAnsi("限速70");
        rule->limit = 70;
        rule->alarmCount = alarmCount;
        rule->spans = {RuleTimeSpan{0, 0, 0, 23, 59, 59}};
        manager->Rules().SetRule(rule);
        ASSERT_TRUE(manager->Rules().BindRule(kRuleId, kCar));
    }

    std::unique_ptr<sim::PushServer> push;
    ProgramHome home;
    CountingSound sound;
    StopAlarmCheck stopCheck;
    std::unique_ptr<CDataManager> manager;
};

TEST_F(LiveRoad, PushedPositionsReachTheCacheWithTheirExactValues)
{
    StartLink({kCar});
    std::vector<Gpsinfo> taken;
    manager->Live().positions.TakeChanged(taken); // whatever came before the test's own position
    taken.clear();

    ASSERT_EQ(push->PushPosition(Pushed(kCar, kMay25, 45.5)), 1);
    ASSERT_TRUE(WaitFor([&] {
        manager->Live().positions.TakeChanged(taken);
        return !taken.empty();
    }));
    ASSERT_EQ(taken.size(), 1u);
    const Gpsinfo& p = taken[0];
    EXPECT_EQ(p.targetId, kCar);
    EXPECT_EQ(p.gpsTime, "2021-05-25 00:00:00");
    EXPECT_EQ(p.receiveTime, "2021-05-25 00:00:02");
    EXPECT_DOUBLE_EQ(p.longitude, 120.282908);
    EXPECT_DOUBLE_EQ(p.latitude, 30.123456);
    EXPECT_DOUBLE_EQ(p.speed, 45.5);
    EXPECT_EQ(p.direction, 90);
    EXPECT_EQ(p.pushValue, 7);
    EXPECT_DOUBLE_EQ(p.mileage, 12345);
    EXPECT_EQ(p.pushCommand, static_cast<std::int32_t>(CmdPositionPush));
    EXPECT_EQ(p.returnType, 2);
    EXPECT_EQ(p.returnChannel, 3);
    ASSERT_EQ(p.statusBytes.size(), 20u);
    EXPECT_EQ(p.statusBytes[2], 17);
    EXPECT_EQ(p.satellites, 9);
    EXPECT_EQ(p.fuel, 300);
    EXPECT_EQ(p.alarmCode, 0);
    EXPECT_TRUE(manager->Live().positions.Get(kCar, nullptr));

    // A time before the first file time cannot be read: that position is not taken, the next is.
    taken.clear();
    ASSERT_EQ(push->PushPosition(Pushed(kCar, 1000, 12)), 1);
    ASSERT_EQ(push->PushPosition(Pushed(kCar, kMay25 + kSecond, 13)), 1);
    ASSERT_TRUE(WaitFor([&] {
        manager->Live().positions.TakeChanged(taken);
        return !taken.empty();
    }));
    EXPECT_EQ(taken[0].gpsTime, "2021-05-25 00:00:01");
    EXPECT_DOUBLE_EQ(taken[0].speed, 13);
    EXPECT_EQ(sound.Count(), 0u);
}

TEST_F(LiveRoad, SpeedRuleAlarmIsStoredTextedAndSoundedAndDeviceAlarmsOnlyWithoutOne)
{
    BindSpeedRule(1); // an episode raises two alarms
    SmsTriggerManager* linkage = SmsTriggerManager::Instance();
    ASSERT_TRUE(linkage->Load(GetDataDir()));
    ASSERT_TRUE(linkage->SetTrigger({kRuleId, "13900000001,13900000002,"}));
    linkage->Sender().SetTimeout(2s);
    linkage->Sender().Start("demo", "demo123", LocalUrl(location->Port()));
    ASSERT_TRUE(manager->Alarms().Start());
    StartLink({kCar});

    ASSERT_EQ(push->PushPosition(Pushed(kCar, kMay25, 80)), 1);
    ASSERT_TRUE(WaitFor([&] { return StoredAlarms().size() == 1 && sound.Count() == 1; }));
    ASSERT_TRUE(WaitFor([&] { return web->Received().OfKind("ZRCSMSMT").size() == 1; }));
    // The place name comes after the record is stored, and reaches it and the cached position.
    std::string expectedPlace;
    ASSERT_TRUE(manager->GetAddressText(expectedPlace, 120.282908, 30.123456));
    ASSERT_FALSE(expectedPlace.empty());
    // A service that fails says so, and leaves the text as it was.
    place->SetFailure(sim::HttpFailure::Http500);
    std::string failed = "as it was";
    EXPECT_FALSE(manager->GetAddressText(failed, 120.282908, 30.123456));
    EXPECT_EQ(failed, "as it was");
    place->SetFailure(sim::HttpFailure::None);
    ASSERT_TRUE(WaitFor([&] { return StoredAlarms()[0].placeName == expectedPlace; }));
    Gpsinfo cached;
    ASSERT_TRUE(WaitFor([&] { return manager->Live().positions.Get(kCar, &cached) && !cached.placeName.empty(); }));
    EXPECT_EQ(cached.placeName, expectedPlace);
    EXPECT_EQ(cached.brokenRule, kRuleId);

    const AlarmRecord r = StoredAlarms()[0];
    EXPECT_EQ(r.recordId.size(), 36u);
    EXPECT_EQ(r.targetId, kCar);
    EXPECT_EQ(r.targetName, Utf8ToAnsi("京H98186"));
    EXPECT_EQ(r.alarmType, 1);
    EXPECT_EQ(r.alarmName, Utf8ToAnsi("限速70"));
    EXPECT_EQ(r.devNo, "D20260000");
    EXPECT_EQ(r.simNo, "13800000001");
    EXPECT_EQ(r.groupId, "0001000100010101");
    EXPECT_FALSE(r.groupName.empty());
    EXPECT_EQ(r.satellites, 9);
    EXPECT_FALSE(r.placeName.empty());
    EXPECT_EQ(r.placeName, expectedPlace);
    EXPECT_NEAR(r.longitude, 120.283, 1e-3); // six significant digits in the store
    EXPECT_NEAR(r.latitude, 30.1235, 1e-4);
    EXPECT_DOUBLE_EQ(r.speed, 80);
    EXPECT_EQ(r.statusText, Utf8ToAnsi("ACC开|重车|"));
    EXPECT_EQ(r.gpsTime, "2021-05-25 00:00:00");
    EXPECT_EQ(r.alarmTime, "2021-05-25 00:00:02");
    EXPECT_EQ(r.alarmFlag, 0);
    EXPECT_EQ(sound.files[0], GetAppDir() + "sound/alert.wav");

    const std::string content =
        Utf8ToAnsi("Lumora电子提醒您:京H98186 违反规则:限速70 当前速度:80.00 km/h.");
    EXPECT_EQ(web->Received().OfKind("ZRCSMSMT")[0].raw,
              "/?ACCOUNT=demo&PASSWORD=demo123&CMDID=ZRCSMSMT&SMSTYPE=0&MSGFMT=15"
              "&SIMNOS=13900000001,13900000002,&MSGCONTENT=" +
                  UrlEncodeGbk(content));

    // The episode counter: of three more violations only one raises an alarm.
    for (int i = 1; i <= 3; ++i)
        push->PushPosition(Pushed(kCar, kMay25 + i * kSecond, 81));
    // A position within the limit ends the episode; the next violation carries a device alarm
    // code too and raises only the rule alarm.
    push->PushPosition(Pushed(kCar, kMay25 + 10 * kSecond, 50));
    push->PushPosition(Pushed(kCar, kMay25 + 11 * kSecond, 90, 2));
    // Without a rule firing: a known code raises a device alarm, an unknown one nothing.
    push->PushPosition(Pushed(kCar, kMay25 + 20 * kSecond, 50, 99));
    push->PushPosition(Pushed(kCar, kMay25 + 21 * kSecond, 50, 2));
    ASSERT_TRUE(WaitFor([&] { return StoredAlarms().size() == 4 && sound.Count() == 4; }));
    std::this_thread::sleep_for(100ms);
    const auto stored = StoredAlarms();
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[1].gpsTime, "2021-05-25 00:00:01");
    EXPECT_EQ(stored[2].gpsTime, "2021-05-25 00:00:11");
    EXPECT_EQ(stored[2].alarmType, 1);
    EXPECT_EQ(stored[2].alarmFlag, 2);
    EXPECT_EQ(stored[3].gpsTime, "2021-05-25 00:00:21");
    EXPECT_EQ(stored[3].alarmType, 2);
    EXPECT_EQ(stored[3].alarmName, Utf8ToAnsi("超速报警"));
    EXPECT_EQ(sound.Count(), 4u);
    // Rule alarms reach the numbers; the device alarm carries no rule and reaches none.
    ASSERT_TRUE(WaitFor([&] { return web->Received().OfKind("ZRCSMSMT").size() == 3; }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(web->Received().OfKind("ZRCSMSMT").size(), 3u);
}

TEST_F(LiveRoad, WithThePlaceNameServiceStalledEveryAlarmIsStoredWithinTwoSeconds)
{
    manager->Profile().SetTimeout(120s); // the program's time-out: the first lookup hangs throughout
    ASSERT_TRUE(manager->Alarms().Start());
    StartLink({kCar});
    place->SetFailure(sim::HttpFailure::Stall); // never answers while the mode holds

    // Device alarms, each its own; the first one's lookup hangs on the service.
    constexpr int kAlarms = 40;
    const auto firstPush = std::chrono::steady_clock::now();
    for (int i = 0; i < kAlarms; ++i)
        ASSERT_EQ(push->PushPosition(Pushed(kCar, kMay25 + i * kSecond, 50, 1)), 1);
    ASSERT_TRUE(WaitFor([&] { return StoredAlarms().size() == static_cast<std::size_t>(kAlarms); }, 2s));
    EXPECT_LT(std::chrono::steady_clock::now() - firstPush, 2s + 500ms);
    EXPECT_GE(place->Received().Count(), 1u);
    const auto stored = StoredAlarms();
    for (int i = 0; i < kAlarms; ++i) { // in the order they were raised, without names as yet
        EXPECT_EQ(stored[i].gpsTime, "2021-05-25 00:00:" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        EXPECT_TRUE(stored[i].placeName.empty());
    }
    EXPECT_EQ(sound.Count(), static_cast<std::size_t>(kAlarms));
    // Positions went on reaching the cache, on the link of the start.
    Gpsinfo cached;
    ASSERT_TRUE(manager->Live().positions.Get(kCar, &cached));
    EXPECT_EQ(cached.gpsTime, "2021-05-25 00:00:39");
    EXPECT_EQ(push->AcceptedCount(), 1u);

    // The service answers again: the names follow, to the records and to the cached position
    // (the lookup that hung gets the stalled request's empty answer and leaves its record unnamed).
    place->SetFailure(sim::HttpFailure::None);
    ASSERT_TRUE(WaitFor([&] {
        const auto named = StoredAlarms();
        return std::all_of(named.begin() + 1, named.end(), [](const AlarmRecord& r) { return !r.placeName.empty(); });
    }));
    ASSERT_TRUE(WaitFor([&] { return manager->Live().positions.Get(kCar, &cached) && !cached.placeName.empty(); }));
    EXPECT_EQ(cached.placeName, StoredAlarms().back().placeName);
}

TEST_F(LiveRoad, TheStopTakesUnderTwoSecondsWhileAPlaceNameLookupStalls)
{
    manager->Profile().SetTimeout(120s); // the program's time-out: only the stop's abort ends the wait
    ASSERT_TRUE(manager->Alarms().Start());
    StartLink({kCar});
    place->SetFailure(sim::HttpFailure::Stall);
    for (int i = 0; i < 5; ++i)
        push->PushPosition(Pushed(kCar, kMay25 + i * kSecond, 50, 1));
    ASSERT_TRUE(WaitFor([&] { return place->Received().Count() >= 1 && sound.Count() == 5; }));

    const auto before = std::chrono::steady_clock::now();
    manager.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    EXPECT_EQ(StoredAlarms().size(), 5u);
    place->SetFailure(sim::HttpFailure::None);
}

TEST_F(LiveRoad, StoppingWithAlarmsStillQueuedStoresEveryOne)
{
    // The alarm thread is not running (as before the main window starts it, or after it stopped):
    // every alarm raised waits in the queue when the program ends.
    StartLink({kCar});
    constexpr int kAlarms = 30;
    for (int i = 0; i < kAlarms; ++i)
        push->PushPosition(Pushed(kCar, kMay25 + i * kSecond, 50, 1));
    ASSERT_TRUE(WaitFor([&] { return sound.Count() == kAlarms; }));
    EXPECT_EQ(manager->Alarms().QueuedCount(), static_cast<std::size_t>(kAlarms));
    EXPECT_TRUE(StoredAlarms().empty());
    manager.reset();
    const auto stored = StoredAlarms();
    ASSERT_EQ(stored.size(), static_cast<std::size_t>(kAlarms));
    for (int i = 0; i < kAlarms; ++i)
        EXPECT_EQ(stored[i].alarmName, Utf8ToAnsi("紧急报警"));
}

TEST_F(LiveRoad, ThePushServerDiesAndComesBack)
{
    StartLink({kCar});
    const std::uint16_t port = push->Port();
    push->Stop();
    push = std::make_unique<sim::PushServer>(DemoFixture());
    ASSERT_TRUE(push->Start(port));
    push->SetPushRate(0);
    ASSERT_TRUE(WaitFor([&] { return push->LoggedInCount() == 1; }));
    ASSERT_TRUE(WaitFor([&] { return push->Received().OfKind("subscribe").size() == 1; }));
    EXPECT_EQ(GuidToText(push->Received().OfKind("subscribe")[0].raw.substr(44, 16)), kCar);
    EXPECT_EQ(manager->LastPushLoginResult(), 0);

    std::vector<Gpsinfo> taken;
    manager->Live().positions.TakeChanged(taken);
    taken.clear();
    ASSERT_EQ(push->PushPosition(Pushed(kCar, kMay25 + 99 * kSecond, 33)), 1);
    ASSERT_TRUE(WaitFor([&] {
        manager->Live().positions.TakeChanged(taken);
        return !taken.empty();
    }));
    EXPECT_EQ(taken[0].gpsTime, "2021-05-25 00:01:39");
}

TEST_F(LiveRoad, TheFirstPushLoginQueriesEveryCachedTargetOnceAndLaterLoginsNone)
{
    manager->Config().DownLastGps = true;
    std::size_t cached = 0;
    {
        std::shared_lock guard(manager->Account().targets.lock);
        cached = manager->Account().targets.map.size();
    }
    ASSERT_GT(cached, 0u);
    StartLink({kCar});
    ASSERT_TRUE(WaitFor([&] { return manager->PositionQueryDone(); }));
    EXPECT_EQ(push->Received().OfKind("query-position").size(), cached);
    EXPECT_EQ(push->Received().OfKind("subscribe").size(), 1u);
    // The answers only fill the cache: a target that is not monitored has its position now.
    ASSERT_TRUE(
        WaitFor([&] { return manager->Live().positions.Get("f4d8e38d-6d36-5cfe-a205-21b93e79e7cf", nullptr); }));

    push->CloseConnections();
    ASSERT_TRUE(WaitFor([&] { return push->Received().OfKind("login").size() == 2; }));
    ASSERT_TRUE(WaitFor([&] { return push->Received().OfKind("subscribe").size() == 2; }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(push->Received().OfKind("query-position").size(), cached);
}

// Five hundred monitored targets: the re-subscription outlasts the link's silence limit, so the
// frame reader must go on reading while it runs.
TEST(LiveRoadResubscription, FiveHundredTargetsPacedWhilePositionsKeepFlowing)
{
    std::string targets;
    std::vector<std::string> ids;
    for (int i = 0; i < 500; ++i) {
        char id[40];
        std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", i);
        ids.push_back(id);
        targets += std::string(i ? "," : "") + "{\"id\":\"" + id + "\"}";
    }
    sim::Fixture fixture;
    std::string error;
    ASSERT_TRUE(sim::Fixture::LoadText(
        R"({"accounts":[{"user":"demo","password":"demo123"}],"targets":[)" + targets + "]}", fixture, &error))
        << error;
    sim::PushServer push(fixture);
    ASSERT_TRUE(push.Start(0));
    push.SetPushRate(400);

    // 500 targets in batches of ten take 2 s; the silence limit is 60 ticks = 1.5 s.
    constexpr auto kPace = 40ms;
    StopAlarmCheck stopCheck; // outlives the manager, whose frame reader feeds it
    CDataManager::Timing timing{pushtest::kTick, kPace, 5ms};
    timing.subscribeBatch = 10;
    CDataManager manager(timing);
    manager.SetStopAlarmCheck(&stopCheck);
    for (const auto& id : ids) {
        TargetInfo target; // as the account's target download leaves them
        target.id = id;
        manager.Account().targets.Set(id, target, true);
        manager.Live().monitored.Add(id);
    }
    ASSERT_TRUE(manager.Start("127.0.0.1", push.Port(), "demo", "demo123"));

    std::size_t readDuringResubscription = 0;
    std::vector<Gpsinfo> taken;
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::size_t subscribed = push.Received().OfKind("subscribe").size();
            taken.clear();
            manager.Live().positions.TakeChanged(taken);
            if (subscribed < 500)
                readDuringResubscription += taken.size();
            return subscribed == 500;
        },
        30s));
    EXPECT_GT(readDuringResubscription, 0u);

    const auto frames = push.Received().OfKind("subscribe");
    std::vector<std::string> order;
    for (const auto& f : frames)
        order.push_back(GuidToText(f.raw.substr(44, 16)));
    std::vector<std::string> sorted = ids; // the monitored list's order
    EXPECT_EQ(order, sorted);
    EXPECT_GE(frames.back().at - frames.front().at, 49 * kPace); // a pause after each of the first 49 batches
    EXPECT_EQ(push.AcceptedCount(), 1u);
    EXPECT_EQ(push.Received().OfKind("login").size(), 1u);
    push.Stop();
}

} // namespace
