#include "FakeAlarmSources.h"
#include "TempFolder.h"

#include "util/TextHelpers.h"
#include "rules/AlarmDisplay.h"
#include "rules/AlarmManager.h"
#include "rules/SmsTriggerManager.h"
#include "storage/alarm/DbRecord.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr const char* kTarget = "6f1c2a9e-0d3b-4c55-9a7e-1b2c3d4e5f60";

class RecordingDisplay : public AlarmDisplay {
public:
    void PushAlarm(const AlarmRecord& record) override
    {
        std::lock_guard guard(mutex);
        shown.push_back(record);
    }
    std::size_t Count() const
    {
        std::lock_guard guard(mutex);
        return shown.size();
    }
    mutable std::mutex mutex;
    std::vector<AlarmRecord> shown;
};

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return done();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

Gpsinfo Position(std::int32_t alarmCode = 0)
{
    Gpsinfo p;
    p.targetId = kTarget;
    p.gpsTime = "2021-05-25 00:00:00";
    p.receiveTime = "2021-05-25 00:00:02";
    p.longitude = 120.282908;
    p.latitude = 30.5;
    p.speed = 82.5;
    p.satellites = 9;
    p.statusBytes = {3, 0, 7, 0, 9};
    p.alarmCode = alarmCode;
    p.placeName = Utf8ToAnsi("杭州市西湖区");
    return p;
}

class AlarmPipeline : public ::testing::Test {
protected:
    void SetUp() override
    {
        TargetInfo target;
        target.id = kTarget;
        target.name = Utf8ToAnsi("浙A12345");
        target.customName = "custom";
        target.devNo = "DEV-7";
        target.simNo = "13800000000";
        target.groupId = "g1";
        sources.targets[kTarget] = target;
        sources.groups["g1"] = GroupInfo{"g1", Utf8ToAnsi("车队一")};
        sources.codes[{CodeTable::Status, 3}] = Utf8ToAnsi("点火");
        sources.codes[{CodeTable::Status, 7}] = Utf8ToAnsi("门开");
        sources.codes[{CodeTable::Alarm, 4}] = Utf8ToAnsi("紧急报警");
        manager.SetSources(&sources);
        manager.SetDisplay(&display);
        manager.SetLinkage(&linkage);
        linkage.SetSources(&sources);
        manager.SetDataFolder(folder.path);
        DbRecord store;
        ASSERT_TRUE(store.Open(folder.path));
        ASSERT_TRUE(store.CreateTable());
    }

    std::vector<AlarmRecord> Stored() const
    {
        DbRecord store;
        std::vector<AlarmRecord> records;
        if (store.Open(folder.path))
            store.Select("", "", "", "", records);
        return records;
    }

    TempFolder folder;
    FakeAlarmSources sources;
    RecordingDisplay display;
    SmsTriggerManager linkage{10ms};
    AlarmManager manager{5ms};
};

TEST_F(AlarmPipeline, RuleAlarmIsStoredWithEveryColumnAndShown)
{
    ASSERT_TRUE(manager.Start());
    manager.Push(Position(4), Utf8ToAnsi("超速70").c_str());
    ASSERT_TRUE(WaitFor([&] { return display.Count() == 1; }));
    manager.Stop();

    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    const AlarmRecord& r = stored[0];
    EXPECT_EQ(r.recordId.size(), 36u);
    EXPECT_EQ(r.targetId, kTarget);
    EXPECT_EQ(r.targetName, Utf8ToAnsi("浙A12345")); // the name, not the custom name
    EXPECT_EQ(r.alarmType, 1);
    EXPECT_EQ(r.alarmName, Utf8ToAnsi("超速70"));
    EXPECT_EQ(r.devNo, "DEV-7");
    EXPECT_EQ(r.simNo, "13800000000");
    EXPECT_EQ(r.groupId, "g1");
    EXPECT_EQ(r.groupName, Utf8ToAnsi("车队一"));
    EXPECT_EQ(r.satellites, 9);
    EXPECT_EQ(r.placeName, Utf8ToAnsi("杭州市西湖区"));
    EXPECT_NEAR(r.longitude, 120.283, 1e-3);
    EXPECT_DOUBLE_EQ(r.latitude, 30.5);
    EXPECT_DOUBLE_EQ(r.speed, 82.5);
    // Byte 9 has no text and adds nothing; zeros are skipped.
    EXPECT_EQ(r.statusText, Utf8ToAnsi("点火|门开|"));
    EXPECT_EQ(r.gpsTime, "2021-05-25 00:00:00");
    EXPECT_EQ(r.alarmTime, "2021-05-25 00:00:02");
    EXPECT_EQ(r.alarmFlag, 4);
    EXPECT_EQ(display.shown.at(0).recordId, r.recordId);
}

TEST_F(AlarmPipeline, DeviceAlarmIsNamedByTheAlarmTable)
{
    struct Case {
        std::int32_t code;
        std::string name;
    };
    for (const Case& c : {Case{4, Utf8ToAnsi("紧急报警")}, Case{5, ""}}) {
        const AlarmRecord r = manager.BuildRecord(Position(c.code), nullptr);
        EXPECT_EQ(r.alarmType, 2) << c.code;
        EXPECT_EQ(r.alarmName, c.name) << c.code;
    }
    Gpsinfo unknown = Position(4);
    unknown.targetId = "not-in-the-cache";
    const AlarmRecord r = manager.BuildRecord(unknown, nullptr);
    EXPECT_TRUE(r.targetName.empty());
    EXPECT_TRUE(r.devNo.empty());
    EXPECT_TRUE(r.groupName.empty());
    EXPECT_EQ(r.targetId, "not-in-the-cache");
}

TEST_F(AlarmPipeline, PopUpSettingIsReadForEachRecord)
{
    sources.popUp = false;
    ASSERT_TRUE(manager.Start());
    manager.Push(Position(), "a");
    ASSERT_TRUE(WaitFor([&] { return Stored().size() == 1; }));
    EXPECT_EQ(display.Count(), 0u);

    sources.popUp = true;
    manager.Push(Position(), "b");
    ASSERT_TRUE(WaitFor([&] { return display.Count() == 1; }));
    EXPECT_EQ(display.shown[0].alarmName, "b");
}

TEST_F(AlarmPipeline, StopStoresEveryRecordStillQueued)
{
    // Never started: everything is still queued when the program stops.
    for (int i = 0; i < 40; ++i)
        manager.Push(Position(), "queued");
    manager.Stop();
    EXPECT_EQ(Stored().size(), 40u);
    EXPECT_EQ(manager.QueuedCount(), 0u);

    // Started: the worker is overtaken by a burst and stopped at once.
    AlarmManager second(500ms);
    second.SetDataFolder(folder.path);
    second.SetLinkage(&linkage);
    ASSERT_TRUE(second.Start());
    for (int i = 0; i < 300; ++i)
        second.Push(Position(), "burst");
    second.Stop();
    EXPECT_EQ(Stored().size(), 340u);
}

TEST_F(AlarmPipeline, QueueHoldsAtMostOneMoreThanTheLimitAndTheMessageStillGoes)
{
    std::mutex mutex;
    std::vector<SmsSender::Message> sent;
    linkage.Sender().SetRequest([&](const SmsSender::Message& m, const std::string&, const std::string&,
                                    const ServerProfile&) {
        std::lock_guard guard(mutex);
        sent.push_back(m);
        return 0;
    });
    for (std::size_t i = 0; i < AlarmManager::kMaxQueued + 1; ++i)
        manager.Push(Position(), "r");
    EXPECT_EQ(manager.QueuedCount(), AlarmManager::kMaxQueued + 1);

    sources.AddSpeedRule("rule-1", "r");
    ASSERT_TRUE(linkage.Load(folder.path));
    ASSERT_TRUE(linkage.SetTrigger({"rule-1", "13900000001,"}));
    linkage.Sender().Start("demo", "pw", "http://127.0.0.1:1");
    Gpsinfo broken = Position();
    broken.brokenRule = "rule-1";
    manager.Push(broken, "r");
    EXPECT_EQ(manager.QueuedCount(), AlarmManager::kMaxQueued + 1);
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard guard(mutex);
        return sent.size() == 1;
    }));
    EXPECT_EQ(sent[0].simNos, "13900000001,");
    AlarmRecord drained;
    while (manager.Pop(drained)) {
    }
}

} // namespace
