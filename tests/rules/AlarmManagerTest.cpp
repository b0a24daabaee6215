#include "FakeAlarmSources.h"
#include "TempFolder.h"

#include "util/TextHelpers.h"
#include "rules/AlarmDisplay.h"
#include "rules/AlarmManager.h"
#include "rules/RecordDbStore.h"
#include "rules/SmsTriggerManager.h"
#include "storage/alarm/DbRecord.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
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
    void UpdatePlaceName(const std::string& recordId, const std::string& placeName) override
    {
        std::lock_guard guard(mutex);
        names.push_back(recordId + "=" + placeName);
    }
    void ReportStoreFailure() override { ++failuresReported; }
    std::size_t Count() const
    {
        std::lock_guard guard(mutex);
        return shown.size();
    }
    std::vector<std::string> Names() const
    {
        std::lock_guard guard(mutex);
        return names;
    }
    mutable std::mutex mutex;
    std::vector<AlarmRecord> shown;
    std::vector<std::string> names;
    std::atomic<int> failuresReported{0};
};

// Record.db that refuses every write while `failing` is set, as a full disk does.
class FailingStore : public AlarmStore {
public:
    explicit FailingStore(const std::string& folder) { real.SetFolder(folder); }
    bool Write(const std::vector<AlarmRecord>& records, const std::vector<PlaceNameChange>& names) override
    {
        ++tries;
        return !failing.load() && real.Write(records, names);
    }
    RecordDbStore real;
    std::atomic<bool> failing{true};
    std::atomic<int> tries{0};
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

    std::vector<std::string> StoredNames() const
    {
        std::vector<std::string> names;
        for (const AlarmRecord& r : Stored())
            names.push_back(r.alarmName + "@" + r.placeName);
        return names;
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

TEST_F(AlarmPipeline, APlaceNameThatComesLaterReachesTheRecordQueuedOrStoredAndTheDisplay)
{
    Gpsinfo p = Position();
    p.placeName.clear();
    // Queued: the record takes the name before it is stored and shown.
    const std::string queued = manager.Push(p, "queued");
    ASSERT_EQ(queued.size(), 36u);
    manager.SetPlaceName(queued, "Q-place");
    ASSERT_TRUE(manager.Start());
    ASSERT_TRUE(WaitFor([&] { return display.Count() == 1; }));
    EXPECT_EQ(display.shown[0].placeName, "Q-place");

    // Stored and shown: the stored row changes and the display is told.
    const std::string stored = manager.Push(p, "stored");
    ASSERT_TRUE(WaitFor([&] { return Stored().size() == 2 && display.Count() == 2; }));
    EXPECT_TRUE(display.shown[1].placeName.empty());
    manager.SetPlaceName(stored, "S-place");
    ASSERT_TRUE(WaitFor([&] { return display.Names().size() == 1; }));
    EXPECT_EQ(display.Names(), std::vector<std::string>{stored + "=S-place"});
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"queued@Q-place", "stored@S-place"}));

    // A name for a record that was never stored, or an empty one, changes nothing.
    manager.SetPlaceName("00000000-0000-4000-8000-000000000000", "nowhere");
    manager.SetPlaceName(stored, "");
    manager.Stop();
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"queued@Q-place", "stored@S-place"}));
}

TEST_F(AlarmPipeline, ARefusedStoreKeepsTheRecordsInOrderRetriesAndTellsTheOperatorOnce)
{
    FailingStore store(folder.path);
    AlarmManager pipeline(5ms, 20ms);
    pipeline.SetSources(&sources);
    pipeline.SetDisplay(&display);
    pipeline.SetLinkage(&linkage);
    pipeline.SetStore(&store);
    ASSERT_TRUE(pipeline.Start());

    Gpsinfo p = Position();
    p.placeName.clear();
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(pipeline.Push(p, ("a" + std::to_string(i)).c_str()));
    ASSERT_TRUE(WaitFor([&] { return store.tries.load() >= 4; })); // refused again and again
    EXPECT_EQ(pipeline.QueuedCount(), 3u);
    EXPECT_EQ(display.failuresReported.load(), 1);
    EXPECT_EQ(display.Count(), 3u); // shown once each, while the store refuses them
    EXPECT_TRUE(Stored().empty());

    // What comes meanwhile queues behind them; a name reaches a refused record too.
    pipeline.Push(p, "a3");
    pipeline.SetPlaceName(ids[1], "late");
    ASSERT_TRUE(WaitFor([&] { return display.Names().size() == 1; }));

    store.failing.store(false);
    ASSERT_TRUE(WaitFor([&] { return Stored().size() == 4; }));
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"a0@", "a1@late", "a2@", "a3@"}));
    EXPECT_EQ(display.Count(), 4u);
    EXPECT_EQ(display.failuresReported.load(), 1);

    // A new failure after a success is told again, once.
    store.failing.store(true);
    const int before = store.tries.load();
    pipeline.Push(p, "b0");
    ASSERT_TRUE(WaitFor([&] { return store.tries.load() >= before + 3; }));
    EXPECT_EQ(display.failuresReported.load(), 2);
    pipeline.Stop(); // its last try is refused too: the record stays queued
    EXPECT_EQ(pipeline.QueuedCount(), 1u);
    store.failing.store(false);
    pipeline.Stop();
    EXPECT_EQ(Stored().size(), 5u);
}

TEST_F(AlarmPipeline, ARefusingStoreHoldsAtMostTheQueuesWorth)
{
    FailingStore store(folder.path);
    AlarmManager pipeline(5ms, 10ms);
    pipeline.SetLinkage(&linkage);
    pipeline.SetStore(&store);
    ASSERT_TRUE(pipeline.Start());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < AlarmManager::kMaxQueued + 50; ++i)
        kept += pipeline.Push(Position(), "r").empty() ? 0 : 1;
    ASSERT_TRUE(WaitFor([&] { return store.tries.load() >= 3; }));
    EXPECT_EQ(kept, AlarmManager::kMaxQueued + 1);
    EXPECT_EQ(pipeline.QueuedCount(), AlarmManager::kMaxQueued + 1);
    store.failing.store(false);
    ASSERT_TRUE(WaitFor([&] { return pipeline.QueuedCount() == 0; }));
    EXPECT_EQ(Stored().size(), AlarmManager::kMaxQueued + 1);
}

TEST_F(AlarmPipeline, ARecordDbThatCannotBeOpenedKeepsTheRecordsUntilItCan)
{
    AlarmManager pipeline(5ms, 10ms);
    pipeline.SetDisplay(&display);
    pipeline.SetLinkage(&linkage);
    TempFolder blocked("-blocked");
    // A folder where the file should be: SQLite cannot open it, whoever runs the test.
    std::filesystem::create_directory(blocked.Root() / DbRecord::kFileName);
    pipeline.SetDataFolder(blocked.path);
    ASSERT_TRUE(pipeline.Start());
    pipeline.Push(Position(), "kept");
    ASSERT_TRUE(WaitFor([&] { return display.failuresReported.load() == 1; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(pipeline.QueuedCount(), 1u);

    std::filesystem::remove(blocked.Root() / DbRecord::kFileName);
    {
        DbRecord fresh;
        ASSERT_TRUE(fresh.Open(blocked.path));
        ASSERT_TRUE(fresh.CreateTable());
    }
    ASSERT_TRUE(WaitFor([&] { return pipeline.QueuedCount() == 0; }));
    DbRecord reader;
    std::vector<AlarmRecord> records;
    ASSERT_TRUE(reader.Open(blocked.path));
    ASSERT_TRUE(reader.Select("", "", "", "", records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].alarmName, "kept");
    EXPECT_EQ(display.failuresReported.load(), 1);
}

TEST(RecordDbStore, ARecordStoredAlreadyCountsAsStoredAndOneRefusalUndoesTheWrite)
{
    TempFolder folder;
    {
        DbRecord store;
        ASSERT_TRUE(store.Open(folder.path));
        ASSERT_TRUE(store.CreateTable());
    }
    RecordDbStore store;
    store.SetFolder(folder.path);
    AlarmRecord first;
    first.recordId = "11111111-1111-4111-8111-111111111111";
    first.alarmName = "first";
    AlarmRecord second = first;
    second.recordId = "22222222-2222-4222-8222-222222222222";
    ASSERT_TRUE(store.Write({first}, {}));
    // The first is there already (a try whose success was not seen): the write still succeeds.
    ASSERT_TRUE(store.Write({first, second}, {{second.recordId, "named"}}));

    auto stored = [&] {
        DbRecord reader;
        std::vector<AlarmRecord> records;
        reader.Open(folder.path);
        reader.Select("", "", "", "", records);
        std::vector<std::string> out;
        for (const auto& r : records)
            out.push_back(r.recordId.substr(0, 1) + ":" + r.placeName);
        return out;
    };
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:", "2:named"}));

    // A store without its table refuses every record: nothing of the write stays.
    TempFolder empty("-empty");
    RecordDbStore bare;
    bare.SetFolder(empty.path);
    EXPECT_FALSE(bare.Write({first}, {}));
    EXPECT_TRUE(bare.Write({}, {})); // nothing to write is no failure
}

} // namespace
