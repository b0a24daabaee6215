// The live-position handlers fed frames directly, without a link: an alarm is queued on the caller's
// thread, so each case sees its alarms at once in the pipeline's queue (without place names: no
// lookups run before Start).

#include "live/CDataManager.h"
#include "push/TcpCommand.h"
#include "push/TcpHeader.h"
#include "util/GuidHelpers.h"
#include "util/TextHelpers.h"
#include "rules/SmsTriggerManager.h"
#include "rules/SpeedRule.h"
#include "rules/StopAlarmCheck.h"
#include "storage/ProgramFolders.h"
#include "storage/rules/DbRelation.h"
#include "storage/rules/DbRule.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kCar = "6f1c2a9e-0d3b-4c55-9a7e-1b2c3d4e5f60";
constexpr std::uint64_t kMay25 = 637574976000000000ULL;

void PutBig(std::string& body, std::size_t at, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        body[at + i] = static_cast<char>(value >> (8 * (bytes - 1 - i)));
}

// What a pushed position carries, as the test sets it.
struct Pushed {
    double speed = 50;
    std::uint32_t alarm = 0;
    std::uint64_t ticks = kMay25;
    std::uint32_t longitude = 120282908; // millionths of a degree
    std::uint32_t latitude = 30123456;
    std::string target = kCar;
    std::size_t bodySize = 85;
};

TcpHeader FrameOf(std::uint32_t command, const Pushed& pos)
{
    TcpHeader frame;
    frame.command = command;
    frame.body.assign(pos.bodySize, '\x5A');
    frame.body.replace(0, 16, TextToGuid(pos.target));
    frame.body[16] = 9;
    PutBig(frame.body, 17, pos.ticks, 8);
    PutBig(frame.body, 25, pos.ticks, 8);
    PutBig(frame.body, 33, pos.longitude, 4);
    PutBig(frame.body, 37, pos.latitude, 4);
    PutBig(frame.body, 41, static_cast<std::uint64_t>(pos.speed * 100), 2);
    for (int i = 53; i < 73; ++i)
        frame.body[i] = 0;
    PutBig(frame.body, 73, pos.alarm, 8);
    return frame;
}

TcpHeader Frame(std::uint32_t command, double speed, std::uint32_t alarm = 0, std::size_t bodySize = 85)
{
    Pushed pos;
    pos.speed = speed;
    pos.alarm = alarm;
    pos.bodySize = bodySize;
    return FrameOf(command, pos);
}

class CountingSound : public AlertSound {
public:
    void Play(const std::string&) override { ++plays; }
    int plays = 0;
};

class LiveHandlers : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager.SetStopAlarmCheck(&stopCheck);
        manager.SetAlertSound(&sound);
        TargetInfo car; // positions of the account's targets only are taken
        car.id = kCar;
        manager.Account().targets.Set(kCar, car, true);
        manager.Codes().Alarm.Set(2, CodeText{2, Utf8ToAnsi("超速报警")}, true);
        manager.Codes().Alarm.Set(3, CodeText{3, ""}, true);
        for (const char* id : {"rule-a", "rule-b"}) {
            auto rule = std::make_shared<SpeedRule>();
            rule->id = id;
            rule->name = std::string("name of ") + id;
            rule->limit = id[5] == 'a' ? 70 : 60;
            rule->spans = {RuleTimeSpan{0, 0, 0, 23, 59, 59}};
            manager.Rules().SetRule(rule);
        }
    }
    void TearDown() override { SmsTriggerManager::DestroyInstance(); }

    std::vector<AlarmRecord> Raised()
    {
        std::vector<AlarmRecord> records;
        AlarmRecord r;
        while (manager.Alarms().Pop(r))
            records.push_back(r);
        return records;
    }

    StopAlarmCheck stopCheck;
    CountingSound sound;
    CDataManager manager;
};

TEST_F(LiveHandlers, ShortBodiesChangeNothingAndLongOnesAreReadFromTheirFirst85Bytes)
{
    manager.OnLiveGps(Frame(CmdPositionPush, 50, 0, 84));
    manager.OnGps(Frame(CmdQueryPosition, 50, 0, 84));
    EXPECT_FALSE(manager.Live().positions.Get(kCar, nullptr));

    manager.OnLiveGps(Frame(CmdPositionPush, 50, 0, 90));
    Gpsinfo cached;
    ASSERT_TRUE(manager.Live().positions.Get(kCar, &cached));
    EXPECT_DOUBLE_EQ(cached.speed, 50);
    EXPECT_DOUBLE_EQ(cached.longitude, 120.282908);
    EXPECT_EQ(cached.gpsTime, "2021-05-25 00:00:00");
    EXPECT_EQ(cached.fuel, 0x5A5A);
}

TEST_F(LiveHandlers, OnePositionRaisesAtMostOneAlarmTheRuleBeforeTheDevice)
{
    struct Case {
        const char* bound;   // rules bound to the car, in order
        double speed;
        std::uint32_t alarm;
        int alarmType;       // 0: none raised
        const char* name;
        const char* brokenRule;
    } cases[] = {
        {"ab", 80, 0, 1, "name of rule-a", "rule-a"}, // two rules fire: one alarm, the first rule's
        {"ba", 80, 0, 1, "name of rule-b", "rule-b"},
        {"a", 80, 2, 1, "name of rule-a", "rule-a"},  // rule and device code: the rule only
        {"a", 50, 2, 2, "超速报警", ""},              // no rule fired: the device alarm
        {"a", 50, 7, 0, "", ""},                      // a code the Alarm table does not know
        {"a", 50, 3, 0, "", ""},                      // a code whose text is empty
        {"", 50, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        manager.Rules().ClearBindings();
        for (const char* r = c.bound; *r; ++r)
            manager.Rules().BindRule(std::string("rule-") + *r, kCar);
        manager.Live().positions.Remove(kCar);
        const int playsBefore = sound.plays;

        manager.OnLiveGps(Frame(CmdPositionPush, c.speed, c.alarm));

        const auto raised = Raised();
        SCOPED_TRACE(std::string(c.bound) + " " + std::to_string(c.speed) + " " + std::to_string(c.alarm));
        Gpsinfo cached;
        ASSERT_TRUE(manager.Live().positions.Get(kCar, &cached)); // cached in every case
        if (c.alarmType == 0) {
            EXPECT_TRUE(raised.empty());
            EXPECT_EQ(sound.plays, playsBefore);
            continue;
        }
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0].alarmType, c.alarmType);
        EXPECT_EQ(raised[0].alarmName, Utf8ToAnsi(c.name));
        EXPECT_EQ(raised[0].alarmFlag, static_cast<std::int32_t>(c.alarm));
        EXPECT_EQ(cached.brokenRule, c.brokenRule);
        EXPECT_EQ(sound.plays, playsBefore + 1);
    }
}

TEST_F(LiveHandlers, AnswersToQueriesAndNotificationsOnlyUpdateTheCache)
{
    manager.Rules().BindRule("rule-a", kCar);
    for (std::uint32_t command : {static_cast<std::uint32_t>(CmdQueryPosition),
                                  static_cast<std::uint32_t>(CmdPositionNotify)}) {
        manager.Live().positions.Remove(kCar);
        manager.OnGps(Frame(command, 80, 2));
        Gpsinfo cached;
        ASSERT_TRUE(manager.Live().positions.Get(kCar, &cached));
        EXPECT_EQ(cached.pushCommand, static_cast<std::int32_t>(command));
        EXPECT_EQ(cached.alarmCode, 2);
    }
    EXPECT_TRUE(Raised().empty());
    EXPECT_EQ(sound.plays, 0);
    // The rule's checker never saw those positions: the next live one still opens its episode.
    manager.OnLiveGps(Frame(CmdPositionPush, 80));
    EXPECT_EQ(Raised().size(), 1u);
}

TEST_F(LiveHandlers, OnlyLivePositionsReachTheStopAlarmCheck)
{
    StopAlarmSettings settings;
    settings.TimeSpans = {{0, 86399}};
    stopCheck.Config().Set(settings);
    // Answers to queries and notifications only refresh the cache: they begin no stop.
    manager.OnGps(Frame(CmdQueryPosition, 0));
    manager.OnGps(Frame(CmdPositionNotify, 0));
    EXPECT_FALSE(stopCheck.IsStopped(kCar));

    manager.OnLiveGps(Frame(CmdPositionPush, 0));
    Gpsinfo first;
    ASSERT_TRUE(stopCheck.IsStopped(kCar, &first));
    EXPECT_EQ(first.gpsTime, "2021-05-25 00:00:00");
    manager.OnLiveGps(Frame(CmdPositionPush, 30));
    EXPECT_FALSE(stopCheck.IsStopped(kCar));
}

TEST_F(LiveHandlers, StrayAndBrokenPositionsAreNeitherCheckedNorAlarmedNorCached)
{
    manager.Rules().BindRule("rule-a", kCar);
    StopAlarmSettings settings;
    settings.TimeSpans = {{0, 86399}};
    stopCheck.Config().Set(settings);
    constexpr std::uint64_t kYear10000 = 3155378976000000000ULL; // 10000-01-01 00:00:00
    struct Case {
        const char* what;
        Pushed pos;
    };
    std::vector<Case> cases(6);
    cases[0].what = "a target the account does not have";
    cases[0].pos.target = "99999999-9999-4999-8999-999999999999";
    cases[1].what = "a longitude past 180 degrees";
    cases[1].pos.longitude = 180000001;
    cases[2].what = "a latitude past 90 degrees";
    cases[2].pos.latitude = 95000000;
    cases[3].what = "a GPS time before the first file time";
    cases[3].pos.ticks = 1000;
    cases[4].what = "a GPS time of 0";
    cases[4].pos.ticks = 0;
    cases[5].what = "a GPS time past the year 9999";
    cases[5].pos.ticks = kYear10000;
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.pos.speed = 0; // would begin a stop
        manager.OnLiveGps(FrameOf(CmdPositionPush, c.pos));
        c.pos.speed = 95; // would break the rule
        c.pos.alarm = 2;  // and carries a known device alarm
        manager.OnLiveGps(FrameOf(CmdPositionPush, c.pos));
        manager.OnGps(FrameOf(CmdQueryPosition, c.pos));
        manager.OnGps(FrameOf(CmdPositionNotify, c.pos));
        std::vector<Gpsinfo> all;
        manager.Live().positions.GetAll(all);
        EXPECT_TRUE(all.empty());
        EXPECT_TRUE(Raised().empty());
        EXPECT_EQ(sound.plays, 0);
        EXPECT_FALSE(stopCheck.IsStopped(kCar));
        EXPECT_FALSE(stopCheck.IsStopped(c.pos.target));
    }
    // At the edges of the earth a position is taken.
    Pushed edge;
    edge.longitude = 180000000;
    edge.latitude = 90000000;
    manager.OnGps(FrameOf(CmdQueryPosition, edge));
    EXPECT_TRUE(manager.Live().positions.Get(kCar, nullptr));
}

TEST_F(LiveHandlers, AnOlderPositionLeavesTheCachedOneButIsStillChecked)
{
    manager.Rules().BindRule("rule-a", kCar);
    Pushed later;
    later.ticks = kMay25 + 60 * 10000000ULL;
    manager.OnLiveGps(FrameOf(CmdPositionPush, later));
    std::vector<Gpsinfo> changed;
    manager.Live().positions.TakeChanged(changed);
    ASSERT_EQ(changed.size(), 1u);

    Pushed earlier; // a minute before, speeding
    earlier.speed = 95;
    manager.OnLiveGps(FrameOf(CmdPositionPush, earlier));
    manager.OnGps(FrameOf(CmdQueryPosition, earlier));
    Gpsinfo cached;
    ASSERT_TRUE(manager.Live().positions.Get(kCar, &cached));
    EXPECT_EQ(cached.gpsTime, "2021-05-25 00:01:00");
    changed.clear();
    manager.Live().positions.TakeChanged(changed);
    EXPECT_TRUE(changed.empty()); // nothing for the map and the list to redraw
    EXPECT_EQ(Raised().size(), 1u); // a late report of a real violation is still an alarm

    manager.OnGps(FrameOf(CmdQueryPosition, later)); // the same time again replaces it
    manager.Live().positions.TakeChanged(changed);
    EXPECT_EQ(changed.size(), 1u);
}

TEST_F(LiveHandlers, FailedPushLoginIsOnlyRecordedAndZeroCoordinatesAskNoPlaceName)
{
    manager.Live().monitored.Add(kCar);
    manager.OnLoginResult(3);
    EXPECT_EQ(manager.LastPushLoginResult(), 3);
    EXPECT_FALSE(manager.PositionQueryDone());

    std::string text = "stale";
    text.clear();
    EXPECT_FALSE(manager.GetAddressText(text, 0, 30.5));
    EXPECT_TRUE(text.empty());

    manager.SetLockedTarget(kCar);
    EXPECT_EQ(manager.GetLockedTarget(), kCar);
}

TEST_F(LiveHandlers, RulesAndBindingsLoadedAtLoginAreChecked)
{
    const auto home = std::filesystem::temp_directory_path() / ("corvane-live-login-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    ::setenv("CORVANE_HOME", (home.string() + "/").c_str(), 1);
    {
        SpeedRule rule;
        rule.id = "stored-rule";
        rule.name = "stored";
        rule.limit = 90;
        rule.alarmCount = 3;
        rule.spans = {RuleTimeSpan{0, 0, 0, 23, 59, 59}};
        DbRule ruleStore;
        ASSERT_TRUE(ruleStore.Open(GetDataDir()));
        ASSERT_TRUE(ruleStore.CreateTables());
        ASSERT_TRUE(ruleStore.SaveSpeedRule(rule));
        DbRelation relationStore;
        ASSERT_TRUE(relationStore.Open(GetDataDir()));
        ASSERT_TRUE(relationStore.CreateTable());
        ASSERT_TRUE(relationStore.Save(kCar, "stored-rule"));
    }
    TargetInfo car;
    car.id = kCar;
    manager.Account().targets.Set(kCar, car, true);

    EXPECT_TRUE(manager.LoadRules());
    EXPECT_TRUE(manager.LoadRuleBindings());
    manager.OnLiveGps(Frame(CmdPositionPush, 95));
    const auto raised = Raised();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].alarmName, "stored");

    ::unsetenv("CORVANE_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}

} // namespace
