#include "history/AlarmRecordReport.h"

#include "rules/RecordDbStore.h"
#include "storage/alarm/DbRecord.h"
#include "../storage/TempFolder.h"
#include "ReportTestTargets.h"
#include "../support/NarrowText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using ::testing::UnorderedElementsAreArray;

namespace {

AlarmRecord Record(const std::string& id, const std::string& target, const std::string& alarm,
                   const std::string& gpsTime)
{
    AlarmRecord r;
    r.recordId = id;
    r.targetId = "id-" + target;
    r.targetName = target;
    r.alarmName = alarm;
    r.devNo = "D1";
    r.gpsTime = gpsTime;
    r.alarmTime = gpsTime;
    return r;
}

class AlarmRecordReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbRecord db;
        ASSERT_TRUE(db.Open(folder.path));
        ASSERT_TRUE(db.CreateTable());
    }
    void Store(const std::vector<AlarmRecord>& records)
    {
        RecordDbStore store;
        store.SetFolder(folder.path);
        ASSERT_TRUE(store.Write(records, {}));
    }
    static std::vector<std::string> IdsOf(const std::vector<AlarmReportRow>& rows)
    {
        std::vector<std::string> ids;
        for (const AlarmReportRow& row : rows)
            ids.push_back(row.recordId);
        return ids;
    }
    std::vector<std::string> Ids(const AlarmRecordFilter& filter)
    {
        std::vector<AlarmReportRow> rows;
        EXPECT_EQ(QueryAlarmRows(folder.path, filter, types, rows), AlarmQueryResult::Done);
        return IdsOf(rows);
    }
    std::vector<std::string> LatestIds(const std::string& alarmName)
    {
        std::vector<AlarmReportRow> rows;
        EXPECT_EQ(QueryLatestAlarmRows(folder.path, alarmName, types, rows), AlarmQueryResult::Done);
        return IdsOf(rows);
    }
    const AlarmTypeTexts types{G("本地报警"), G("设备报警")};
    TempFolder folder;
};

TEST_F(AlarmRecordReportTest, ContainsFiltersTakeEveryCharacterAsItStands)
{
    // 0x5C ("\") and 0x5F ("_") are also second bytes of two-byte characters: "乗" is 81 5C.
    const std::string backslashTrail = "\x81\x5C";
    Store({Record("1", G("浙A0001"), G("超速报警"), "2026-12-01 08:00:00"),
           Record("2", "Truck_7", G("区域报警"), "2026-12-02 08:00:00"),
           Record("3", "truckX7", G("超速"), "2026-12-03 08:00:00"),
           Record("4", "100%full", "50% over", "2026-12-04 08:00:00"),
           Record("5", "a\\b", "it's \"quoted\"", "2026-12-05 08:00:00"),
           Record("6", G("京") + backslashTrail + "9", G("超速"), "2026-12-06 08:00:00"),
           Record("7", "100Xfull", "50X over", "2026-12-07 08:00:00")});

    struct Case {
        const char* what;
        AlarmRecordFilter filter;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"no filter: everything", {}, {"1", "2", "3", "4", "5", "6", "7"}},
        {"a part of several names", {"ruck", "", "", ""}, {"2", "3"}},
        {"ASCII letters ignore case", {"TRUCK", "", "", ""}, {"2", "3"}},
        {"an underscore is no wildcard", {"k_7", "", "", ""}, {"2"}},
        {"a percent sign is no wildcard", {"100%", "", "", ""}, {"4"}},
        {"in the alarm name too", {"", "", "", "50%"}, {"4"}},
        {"a backslash is itself", {"a\\b", "", "", ""}, {"5"}},
        {"a lone backslash", {"\\", "", "", ""}, {"5"}},
        {"quotation marks are ordinary", {"", "", "", "'s \"quoted"}, {"5"}},
        {"a character whose second byte is a backslash", {G("京") + backslashTrail, "", "", ""}, {"6"}},
        {"Chinese text", {G("浙A"), "", "", ""}, {"1"}},
        {"both ends of the span included", {"", "2026-12-02 08:00:00", "2026-12-03 08:00:00", ""}, {"2", "3"}},
        {"one end only: no span", {"", "2026-12-02 00:00:00", "", ""}, {"1", "2", "3", "4", "5", "6", "7"}},
        {"start after end: nothing", {"", "2026-12-05 00:00:00", "2026-12-01 00:00:00", ""}, {}},
        {"all together", {"truck", "2026-12-01 00:00:00", "2026-12-02 23:59:59", G("区域")}, {"2"}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(Ids(c.filter), UnorderedElementsAreArray(c.ids)) << c.what;
}

TEST_F(AlarmRecordReportTest, TheLatestOfEveryTargetIgnoresSpanAndTarget)
{
    AlarmRecord noDevice = Record("b2", "B", G("超速"), "2026-12-01 10:00:00");
    noDevice.devNo.clear();
    Store({Record("a1", "A", G("超速"), "2026-12-01 08:00:00"), Record("a2", "A", "50%_x", "2026-12-01 09:00:00"),
           Record("b1", "B", G("超速"), "2026-12-01 07:00:00"), noDevice,
           Record("c1", "", G("超速"), "2026-12-01 11:00:00")});
    EXPECT_EQ(LatestIds(""), std::vector<std::string>{"a2"}); // B's latest lacks a device number, C's a name
    EXPECT_EQ(LatestIds(G("超速")), std::vector<std::string>{"a1"});
    EXPECT_EQ(LatestIds("0%_"), std::vector<std::string>{"a2"});
    EXPECT_TRUE(LatestIds("0X_").empty());

    std::vector<std::string> names;
    Store({Record("n1", "A", "", "2026-12-01 01:00:00"), Record("n2", "A", "null", "2026-12-01 01:00:00")});
    ASSERT_EQ(QueryAlarmNames(folder.path, names), AlarmQueryResult::Done);
    EXPECT_THAT(names, UnorderedElementsAreArray({G("超速"), std::string("50%_x")}));
}

TEST_F(AlarmRecordReportTest, AStoreThatCannotBeReadSaysWhichStepFailed)
{
    std::vector<AlarmReportRow> rows(2);
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(QueryAlarmRows(folder.path + "missing/", {}, types, rows), AlarmQueryResult::OpenFailed);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(QueryAlarmNames(folder.path + "missing/", names), AlarmQueryResult::OpenFailed);
    TempFolder empty("-empty");
    rows.resize(2);
    EXPECT_EQ(QueryAlarmRows(empty.path, {}, types, rows), AlarmQueryResult::ReadFailed); // no table
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(QueryLatestAlarmRows(empty.path, "", types, rows), AlarmQueryResult::ReadFailed);
    EXPECT_EQ(QueryAlarmNames(empty.path, names), AlarmQueryResult::ReadFailed);
}

// The alarm thread stores batches and fills in place names later while the report reads: every
// read succeeds and shows whole batches, each record as it was stored.
TEST_F(AlarmRecordReportTest, QueriesWhileAnotherThreadWritesSeeWholeBatches)
{
    constexpr int kBatches = 60;
    constexpr int kPerBatch = 5;
    std::atomic<bool> writing{true};
    std::atomic<int> failedWrites{0};
    std::thread writer([&] {
        RecordDbStore store;
        store.SetFolder(folder.path);
        for (int b = 0; b < kBatches; ++b) {
            std::vector<AlarmRecord> batch;
            std::vector<PlaceNameChange> names;
            for (int i = 0; i < kPerBatch; ++i) {
                const std::string id = std::to_string(b) + "-" + std::to_string(i);
                batch.push_back(Record(id, "T" + std::to_string(i), G("超速报警"), "2026-12-25 08:00:00"));
                if (b > 0)
                    names.push_back({std::to_string(b - 1) + "-" + std::to_string(i), G("东城区/长安街附近")});
            }
            if (!store.Write(batch, names))
                ++failedWrites;
        }
        writing = false;
    });
    int reads = 0;
    std::size_t seen = 0;
    bool failed = false;
    while (writing || reads < 3) {
        std::vector<AlarmReportRow> records;
        const AlarmRecordFilter filter{"T", "2026-12-25 00:00:00", "2026-12-25 23:59:59", G("超速")};
        if (QueryAlarmRows(folder.path, filter, types, records) != AlarmQueryResult::Done) {
            failed = true;
            break;
        }
        std::vector<AlarmReportRow> latest;
        if (QueryLatestAlarmRows(folder.path, G("报警"), types, latest) != AlarmQueryResult::Done) {
            failed = true;
            break;
        }
        ++reads;
        EXPECT_EQ(records.size() % kPerBatch, 0u) << "a batch seen in part";
        EXPECT_GE(records.size(), seen) << "a read saw fewer records than the one before";
        seen = records.size();
        EXPECT_LE(latest.size(), static_cast<std::size_t>(kPerBatch));
        for (const AlarmReportRow& r : records) {
            EXPECT_EQ(r.cells.At(2), G("超速报警"));
            EXPECT_TRUE(r.cells.At(7).empty() || r.cells.At(7) == G("东城区/长安街附近")) << r.cells.At(7);
        }
    }
    writer.join();
    EXPECT_FALSE(failed);
    EXPECT_EQ(failedWrites, 0);
    EXPECT_EQ(Ids({}).size(), static_cast<std::size_t>(kBatches * kPerBatch));
}

TEST_F(AlarmRecordReportTest, TwelveCellsAsTheListShowsThem)
{
    AlarmRecord r = Record("c1", G("浙A12345"), G("超速"), "2026-12-01 08:30:00");
    r.alarmType = 1;
    r.devNo = "D1";
    r.simNo = "139";
    r.groupName = G("杭州车队");
    r.satellites = 8;
    r.placeName = G("西湖区");
    r.speed = 65.576;
    r.statusText = G("ACC开");
    r.alarmTime = "2026-12-01 08:30:02";
    AlarmRecord device = r;
    device.recordId = "c2";
    device.alarmType = 2;
    device.speed = 1e300; // a speed no field can hold still gives a text
    AlarmRecord other = r;
    other.recordId = "c3";
    other.alarmType = 0;
    Store({r, device, other});
    std::vector<AlarmReportRow> rows;
    ASSERT_EQ(QueryAlarmRows(folder.path, {}, types, rows), AlarmQueryResult::Done);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells.ToVector(), (std::vector<std::string>{G("浙A12345"), G("本地报警"), G("超速"), "D1", "139",
                                                                  G("杭州车队"), "8", G("西湖区"), "65.58", G("ACC开"),
                                                                  "2026-12-01 08:30:00", "2026-12-01 08:30:02"}));
    EXPECT_EQ(rows[1].cells.At(1), G("设备报警"));
    EXPECT_EQ(rows[1].cells.At(8).substr(0, 4), "1000");
    EXPECT_EQ(rows[2].cells.At(1), G("设备报警"));
}

TEST(AlarmRecordCellsTest, TheTargetBoxNamesTargetsWithADeviceNumber)
{
    TestCaches test;
    test.Add({"1", "A", "", "", "D1"});
    test.Add({"2", "B", "", "", ""});
    test.Add({"3", "C", "", "", "null"});
    test.Add({"4", "D", "x", "", "D4", true});
    EXPECT_EQ(AlarmReportTargetNames(test.Caches()), (std::vector<std::string>{"A", "D"}));
    EXPECT_TRUE(AlarmReportTargetNames({}).empty());
}

} // namespace
