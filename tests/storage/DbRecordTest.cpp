#include "storage/alarm/DbRecord.h"

#include "StoreTestHelpers.h"
#include "TempFolder.h"
#include "util/TextHelpers.h"
#include "util/TimeHelpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

AlarmRecord MakeRecord(const std::string& id, const std::string& targetName, const std::string& alarmName,
                       const std::string& gpsTime)
{
    AlarmRecord r;
    r.recordId = id;
    r.targetId = "t-" + targetName;
    r.targetName = targetName;
    r.alarmName = alarmName;
    r.devNo = "dev";
    r.gpsTime = gpsTime;
    r.alarmTime = gpsTime;
    return r;
}

class AlarmStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbRecord db;
        ASSERT_TRUE(db.Open(folder.path));
        ASSERT_TRUE(db.CreateTable());
    }
    void Insert(const AlarmRecord& r)
    {
        DbRecord db;
        ASSERT_TRUE(db.Open(folder.path));
        ASSERT_TRUE(db.Insert(r));
    }
    std::vector<std::string> SelectIds(const std::string& target, const std::string& start, const std::string& end,
                                       const std::string& alarm)
    {
        DbRecord db;
        std::vector<AlarmRecord> records(1);
        std::vector<std::string> ids;
        if (db.Open(folder.path) && db.Select(target, start, end, alarm, records))
            for (const AlarmRecord& r : records)
                ids.push_back(r.recordId);
        return ids;
    }
    TempFolder folder;
};

} // namespace

TEST_F(AlarmStore, SchemaAsSQLiteReportsIt)
{
    EXPECT_THAT(TableColumns(folder.File("Record.db"), "alarm_record"),
                ElementsAre("id TEXT pk1", "target_id TEXT", "target_name TEXT", "alarm_type NUMBERIC",
                            "alarm_name TEXT", "dev_no TEXT", "sim_no TEXT", "group_id TEXT", "group_name TEXT",
                            "star_num NUMBERIC", "map_descr TEXT", "x NUMBERIC", "y NUMBERIC", "speed NUMBERIC",
                            "status TEXT", "gtime DATETIME", "atime DATETIME", "alarm NUMBERIC"));
}

TEST_F(AlarmStore, EveryFieldRoundTripsWithChineseText)
{
    AlarmRecord in;
    in.recordId = "4f3c2a10-0000-4000-8000-00000000abcd";
    in.targetId = "t1";
    in.targetName = Utf8ToAnsi("浙A12345");
    in.alarmType = 2;
    in.alarmName = Utf8ToAnsi("超速报警");
    in.devNo = "13800000000";
    in.simNo = "13900000000";
    in.groupId = "g1";
    in.groupName = Utf8ToAnsi("杭州车队");
    in.satellites = 8;
    in.placeName = Utf8ToAnsi("浙江省杭州市西湖区");
    in.longitude = 120.152086;
    in.latitude = 30.297688;
    in.speed = 65.57;
    in.statusText = Utf8ToAnsi("ACC开");
    in.gpsTime = "2026-12-01 08:30:00";
    in.alarmTime = "2026-12-01 08:30:02";
    in.alarmFlag = 1;
    Insert(in);

    // Free text is stored as UTF-8.
    EXPECT_THAT(Rows(folder.File("Record.db"), "SELECT target_name, alarm_name FROM alarm_record"),
                ElementsAre("超速报警|浙A12345"));

    DbRecord db;
    ASSERT_TRUE(db.Open(folder.path));
    std::vector<AlarmRecord> out;
    ASSERT_TRUE(db.Select("", "", "", "", out));
    ASSERT_EQ(out.size(), 1u);
    const AlarmRecord& r = out[0];
    EXPECT_EQ(r.recordId, in.recordId);
    EXPECT_EQ(r.targetId, in.targetId);
    EXPECT_EQ(r.targetName, in.targetName);
    EXPECT_EQ(r.alarmType, 2);
    EXPECT_EQ(r.alarmName, in.alarmName);
    EXPECT_EQ(r.devNo, in.devNo);
    EXPECT_EQ(r.simNo, in.simNo);
    EXPECT_EQ(r.groupId, in.groupId);
    EXPECT_EQ(r.groupName, in.groupName);
    EXPECT_EQ(r.satellites, 8);
    EXPECT_EQ(r.placeName, in.placeName);
    EXPECT_EQ(r.longitude, 120.152086); // full precision, not 120.152
    EXPECT_EQ(r.latitude, 30.297688);
    EXPECT_EQ(r.speed, 65.57);
    EXPECT_EQ(r.statusText, in.statusText);
    EXPECT_EQ(r.gpsTime, in.gpsTime);
    EXPECT_EQ(r.alarmTime, in.alarmTime);
    EXPECT_EQ(r.alarmFlag, 1);
}

TEST_F(AlarmStore, DuplicateIdIsRefusedAndTheStoredRowKept)
{
    Insert(MakeRecord("a", "first", "x", "2026-01-01 00:00:00"));
    DbRecord db;
    ASSERT_TRUE(db.Open(folder.path));
    EXPECT_FALSE(db.Insert(MakeRecord("a", "second", "x", "2026-01-01 00:00:00")));
    std::vector<AlarmRecord> out;
    ASSERT_TRUE(db.Select("", "", "", "", out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].targetName, "first");
}

TEST_F(AlarmStore, WithoutTheTableInsertAndSelectFail)
{
    TempFolder fresh;
    DbRecord db;
    ASSERT_TRUE(db.Open(fresh.path));
    EXPECT_FALSE(db.Insert(MakeRecord("a", "n", "x", "2026-01-01 00:00:00")));
    std::vector<AlarmRecord> out(2);
    EXPECT_FALSE(db.Select("", "", "", "", out));
    EXPECT_TRUE(out.empty());
}

TEST_F(AlarmStore, PurgeDeletesExactlyThirtyDaysOldAndKeepsOneSecondYounger)
{
    const std::int64_t now = 1798000000; // a fixed December 2026 instant
    const std::int64_t limit = now - 30 * 24 * 60 * 60;
    EXPECT_EQ(GetRecordRetentionSpan(), 30.0);
    EXPECT_EQ(RecordPurgeTime(now), TimeText(limit));
    Insert(MakeRecord("older", "n", "x", TimeText(limit - 1)));
    Insert(MakeRecord("exact", "n", "x", TimeText(limit)));
    Insert(MakeRecord("younger", "n", "x", TimeText(limit + 1)));
    Insert(MakeRecord("today", "n", "x", TimeText(now)));

    DbRecord db;
    ASSERT_TRUE(db.Open(folder.path));
    ASSERT_TRUE(db.DeleteBefore(RecordPurgeTime(now)));
    EXPECT_THAT(SelectIds("", "", "", ""), UnorderedElementsAre("younger", "today"));
}

TEST_F(AlarmStore, FiltersApplyOnlyWhenGiven)
{
    Insert(MakeRecord("1", Utf8ToAnsi("浙A0001"), Utf8ToAnsi("超速"), "2026-12-01 08:00:00"));
    Insert(MakeRecord("2", "Truck_7", Utf8ToAnsi("区域报警"), "2026-12-02 08:00:00"));
    Insert(MakeRecord("3", "truckX7", Utf8ToAnsi("超速"), "2026-12-03 08:00:00"));

    struct Case {
        std::string target, start, end, alarm;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {"", "", "", "", {"1", "2", "3"}},
        {Utf8ToAnsi("浙A"), "", "", "", {"1"}},
        {Utf8ToAnsi("浙A0001"), "", "", "", {"1"}},         // equal to the name
        {"TRUCK", "", "", "", {"2", "3"}},                   // ASCII letters ignore case
        {"k_7", "", "", "", {"2"}},                          // "_" is only itself, no wildcard
        {"", "2026-12-02 00:00:00", "2026-12-03 08:00:00", "", {"2", "3"}}, // both ends inclusive
        {"", "2026-12-02 00:00:00", "", "", {"1", "2", "3"}}, // one end only: no time condition
        {"", "", "", Utf8ToAnsi("超速"), {"1", "3"}},
        {"truck", "2026-12-01 00:00:00", "2026-12-02 23:59:59", Utf8ToAnsi("区域"), {"2"}},
        {"nobody", "", "", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(SelectIds(c.target, c.start, c.end, c.alarm), ::testing::UnorderedElementsAreArray(c.ids))
            << c.target << "/" << c.start << "/" << c.end << "/" << c.alarm;
}

TEST_F(AlarmStore, AlarmNamesAndLatestPerTarget)
{
    AlarmRecord a1 = MakeRecord("a1", "A", Utf8ToAnsi("超速"), "2026-12-01 08:00:00");
    AlarmRecord a2 = MakeRecord("a2", "A", Utf8ToAnsi("区域"), "2026-12-01 09:00:00");
    AlarmRecord b1 = MakeRecord("b1", "B", Utf8ToAnsi("超速"), "2026-12-01 07:00:00");
    AlarmRecord b2 = MakeRecord("b2", "B", Utf8ToAnsi("超速"), "2026-12-01 10:00:00");
    b2.devNo.clear(); // B's latest row lacks a device number: B is dropped though b1 has one
    for (const auto& r : {a1, a2, b1, b2})
        Insert(r);

    DbRecord db;
    ASSERT_TRUE(db.Open(folder.path));
    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(db.SelectAlarmNames(names));
    EXPECT_THAT(names, UnorderedElementsAre(Utf8ToAnsi("超速"), Utf8ToAnsi("区域")));

    std::vector<AlarmRecord> latest;
    ASSERT_TRUE(db.SelectLatestPerTarget("", latest));
    ASSERT_EQ(latest.size(), 1u);
    EXPECT_EQ(latest[0].recordId, "a2");

    ASSERT_TRUE(db.SelectLatestPerTarget(Utf8ToAnsi("超速"), latest));
    ASSERT_EQ(latest.size(), 1u); // A's latest speeding alarm; B's latest is still b2
    EXPECT_EQ(latest[0].recordId, "a1");
}

TEST_F(AlarmStore, ConcurrentWritersAndReaderLoseNothing)
{
    constexpr int kWriters = 2;
    constexpr int kPerWriter = 120;
    std::atomic<bool> done{false};
    std::atomic<int> failedReads{0};
    std::thread reader([&] {
        while (!done) {
            DbRecord db;
            std::vector<AlarmRecord> out;
            if (!db.Open(folder.path) || !db.Select("", "", "", "", out))
                ++failedReads;
        }
    });
    std::vector<std::thread> writers;
    std::atomic<int> failedWrites{0};
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < kPerWriter; ++i) {
                DbRecord db;
                const std::string id = std::to_string(w) + "-" + std::to_string(i);
                if (!db.Open(folder.path) || !db.Insert(MakeRecord(id, "n", "x", "2026-12-01 08:00:00")))
                    ++failedWrites;
            }
        });
    for (auto& t : writers)
        t.join();
    done = true;
    reader.join();
    EXPECT_EQ(failedWrites, 0);
    EXPECT_EQ(failedReads, 0);
    EXPECT_EQ(SelectIds("", "", "", "").size(), static_cast<std::size_t>(kWriters * kPerWriter));
}
