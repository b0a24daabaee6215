#include "ReportTestTargets.h"

#include "history/ui/CAlarmRecordFilterDlg.h"
#include "history/ui/CTabAlarmRecordView.h"
#include "history/ui/ExportListToCsv.h"
#include "history/ui/ReportTableModel.h"
#include "rules/RecordDbStore.h"
#include "storage/alarm/DbRecord.h"
#include "ui/base/MessageBox.h"
#include "util/TimeHelpers.h"
#include "../storage/TempFolder.h"
#include "../support/NarrowText.h"
#include "../support/ZoneGuard.h"
#include "../ui/GuiTestSupport.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

AlarmRecord Record(const std::string& id, const std::string& target, const std::string& alarm,
                   const std::string& gpsTime, int type = 2)
{
    AlarmRecord r;
    r.recordId = id;
    r.targetId = "id-" + target;
    r.targetName = target;
    r.alarmType = type;
    r.alarmName = alarm;
    r.devNo = "D-" + id;
    r.simNo = "139";
    r.groupName = G("冷链车队");
    r.satellites = 7;
    r.speed = 88.5;
    r.statusText = G("ACC开");
    r.gpsTime = gpsTime;
    r.alarmTime = gpsTime;
    return r;
}

class AlarmTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        DbRecord db;
        ASSERT_TRUE(db.Open(folder.path));
        ASSERT_TRUE(db.CreateTable());
        SetMessageBoxHook([this](const QString&, const QString& text, int style) {
            messages.push_back(text);
            styles.push_back(style);
            return IDOK;
        });
        SetSaveFileDialogHook([this](const QString& name) {
            proposed = name;
            return QString::fromStdString(folder.File("alarms.csv"));
        });
        caches.Add({"1", G("浙A00001"), "", "g", "D1"});
        caches.Add({"2", G("浙A00002"), "", "g", "null"});
        caches.Add({"3", "Truck_7", "", "g", "D3"});
    }
    void TearDown() override
    {
        SetMessageBoxHook(nullptr);
        SetSaveFileDialogHook(nullptr);
    }
    void Store(const std::vector<AlarmRecord>& records)
    {
        RecordDbStore store;
        store.SetFolder(folder.path);
        ASSERT_TRUE(store.Write(records, {}));
    }
    AlarmReportSources Sources(const std::string& dataFolder)
    {
        AlarmReportSources sources;
        sources.caches = caches.Caches();
        sources.dataFolder = dataFolder;
        sources.clock = [] { return ParseTimeText("2026-12-25 12:00:00"); };
        return sources;
    }
    static QStringList Items(const QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.push_back(box->itemText(i));
        return items;
    }
    static std::vector<std::string> Ids(const CTabAlarmRecordView& view)
    {
        std::vector<std::string> ids;
        for (int row = 0; row < view.Model()->rowCount(); ++row)
            ids.push_back(view.Model()->ItemData(row));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static bool Run(CTabAlarmRecordView& view, QPushButton* button)
    {
        button->click();
        return WaitFor([&] { return !view.IsQuerying(); }, 10000);
    }

    ZoneGuard zone{"CST-8"};
    TempFolder folder;
    TestCaches caches;
    std::vector<QString> messages;
    std::vector<int> styles;
    QString proposed;
};

TEST_F(AlarmTab, TheBoxesOfferTargetsWithDevicesAndTheStoredAlarmNames)
{
    Store({Record("a", "A", G("超速报警"), "2026-12-25 08:00:00"),
           Record("b", "B", G("区域报警"), "2026-12-25 09:00:00"), Record("c", "C", "", "2026-12-25 09:00:00"),
           Record("d", "D", "null", "2026-12-25 09:00:00")});
    CTabAlarmRecordView view(Sources(folder.path));
    ASSERT_TRUE(WaitFor([&] { return view.AlarmNamesRead(); }));
    EXPECT_EQ(Items(view.Bar()->TargetBox()), (QStringList{U("Truck_7"), U("浙A00001")}));
    EXPECT_EQ(Items(view.Bar()->AlarmBox()), (QStringList{U("区域报警"), U("超速报警")}));
    EXPECT_EQ(view.Bar()->TargetBox()->currentText(), U(""));
    EXPECT_EQ(view.Bar()->StartPicker()->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
              QStringLiteral("2026-12-25 00:00:00"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(AlarmTab, QueriesByPeriodAndNamePartsAndTheLatestOfEveryTarget)
{
    Store({Record("1", G("浙A00001"), G("超速报警"), "2026-12-25 08:00:00", 1),
           Record("2", G("浙A00001"), G("区域报警"), "2026-12-25 10:00:00"),
           Record("3", "Truck_7", G("超速报警"), "2026-12-25 11:00:00"),
           Record("4", "TruckX7", "50%", "2026-12-24 23:59:59"),
           Record("5", "Truck_7", G("超速报警"), "2026-12-26 00:00:00")});
    CTabAlarmRecordView view(Sources(folder.path));
    view.show();
    ASSERT_TRUE(WaitFor([&] { return view.AlarmNamesRead(); }));

    ASSERT_TRUE(Run(view, view.Bar()->QueryButton())); // the whole day, any target, any alarm
    EXPECT_EQ(Ids(view), (std::vector<std::string>{"1", "2", "3"}));
    std::vector<QString> first;
    for (int column = 0; column < 12; ++column)
        first.push_back(view.Model()->CellText(0, column));
    EXPECT_EQ(first, (std::vector<QString>{U("浙A00001"), U("本地报警"), U("超速报警"), U("D-1"), U("139"),
                                           U("冷链车队"), U("7"), U(""), U("88.50"), U("ACC开"),
                                           U("2026-12-25 08:00:00"), U("2026-12-25 08:00:00")}));
    EXPECT_EQ(view.Model()->CellText(1, 1), U("设备报警"));

    view.Bar()->TargetBox()->setEditText(U("k_7")); // "_" is itself, not any character
    view.Bar()->StartPicker()->setDateTime(QDateTime(QDate(2026, 12, 24), QTime(0, 0)));
    view.Bar()->EndPicker()->setDateTime(QDateTime(QDate(2026, 12, 26), QTime(0, 0)));
    ASSERT_TRUE(Run(view, view.Bar()->QueryButton()));
    EXPECT_EQ(Ids(view), (std::vector<std::string>{"3", "5"}));

    view.Bar()->TargetBox()->setEditText(U(""));
    view.Bar()->AlarmBox()->setEditText(U("%"));
    ASSERT_TRUE(Run(view, view.Bar()->QueryButton()));
    EXPECT_EQ(Ids(view), (std::vector<std::string>{"4"}));

    // The start after the end: an empty list, no message.
    view.Bar()->AlarmBox()->setEditText(U(""));
    view.Bar()->StartPicker()->setDateTime(QDateTime(QDate(2026, 12, 26), QTime(0, 0)));
    view.Bar()->EndPicker()->setDateTime(QDateTime(QDate(2026, 12, 24), QTime(0, 0)));
    ASSERT_TRUE(Run(view, view.Bar()->QueryButton()));
    EXPECT_EQ(view.Model()->rowCount(), 0);
    EXPECT_TRUE(messages.empty());

    // The latest alarm of every target ignores the period and the target text.
    view.Bar()->TargetBox()->setEditText(U("nobody"));
    ASSERT_TRUE(Run(view, view.Bar()->LatestButton()));
    EXPECT_EQ(Ids(view), (std::vector<std::string>{"2", "4", "5"}));
    view.Bar()->AlarmBox()->setEditText(U("超速"));
    ASSERT_TRUE(Run(view, view.Bar()->LatestButton()));
    EXPECT_EQ(Ids(view), (std::vector<std::string>{"1", "5"}));

    view.Bar()->ExportButton()->click();
    EXPECT_EQ(proposed, U("报警记录") + ExportDateText());
    const std::string text = folder.Read("alarms.csv");
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              G("目标名称,报警类型,报警描述,设备号,SIM卡号,组名称,星数,位置描述,速度,状态,定位时间,接收时间,"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST_F(AlarmTab, AStoreThatCannotBeOpenedOrReadSaysSoAndLeavesTheListEmpty)
{
    {
        // No Record.db folder: the alarm box stays empty without a word, a query says the open failed.
        CTabAlarmRecordView view(Sources(folder.path + "missing/"));
        ASSERT_TRUE(WaitFor([&] { return view.AlarmNamesRead(); }));
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(view.Bar()->AlarmBox()->count(), 0);
        ASSERT_TRUE(Run(view, view.Bar()->QueryButton()));
        EXPECT_EQ(messages, std::vector<QString>{U("打开数据库文件失败")});
        EXPECT_EQ(styles.back(), MB_ICONSTOP);
        // An empty list exports its header line alone.
        view.Bar()->ExportButton()->click();
        EXPECT_EQ(folder.Read("alarms.csv"),
                  G("目标名称,报警类型,报警描述,设备号,SIM卡号,组名称,星数,位置描述,速度,状态,定位时间,接收时间,") +
                      "\r\n");
    }
    messages.clear();
    {
        // A store without the table: the names and the query cannot be read.
        TempFolder empty("-empty");
        CTabAlarmRecordView view(Sources(empty.path));
        ASSERT_TRUE(WaitFor([&] { return view.AlarmNamesRead(); }));
        ASSERT_TRUE(Run(view, view.Bar()->LatestButton()));
        EXPECT_EQ(messages, (std::vector<QString>{U("读取数据库失败."), U("读取数据库失败.")}));
        EXPECT_EQ(view.Model()->rowCount(), 0);
    }
}

TEST_F(AlarmTab, QueriesWhileTheAlarmThreadStoresSeeWholeBatches)
{
    CTabAlarmRecordView view(Sources(folder.path));
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        RecordDbStore store;
        store.SetFolder(folder.path);
        for (int batch = 0; batch < 40; ++batch) {
            std::vector<AlarmRecord> records;
            for (int i = 0; i < 4; ++i)
                records.push_back(Record(std::to_string(batch) + "." + std::to_string(i), "T" + std::to_string(i),
                                         G("超速报警"), "2026-12-25 08:00:00"));
            store.Write(records, {});
        }
        writing = false;
    });
    int queries = 0;
    int previous = 0;
    while (writing || queries < 2) {
        ASSERT_TRUE(Run(view, view.Bar()->QueryButton()));
        ++queries;
        const int rows = view.Model()->rowCount();
        EXPECT_EQ(rows % 4, 0);
        EXPECT_GE(rows, previous);
        previous = rows;
    }
    writer.join();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(previous, 160);
}

} // namespace
