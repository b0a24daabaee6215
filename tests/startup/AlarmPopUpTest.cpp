#include "AppTestSupport.h"

#include "../rules/FakeAlarmSources.h"
#include "startup/AlarmTipDisplay.h"
#include "util/TextHelpers.h"
#include "rules/AlarmManager.h"
#include "rules/AlarmStore.h"
#include "rules/SmsTriggerManager.h"
#include "rules/ui/CAlarmTipDlg.h"
#include "rules/ui/CHideFrameDlg.h"
#include "storage/ProgramFolders.h"
#include "storage/alarm/DbRecord.h"
#include "ui/base/MessageBox.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class AlarmPopUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        CHideFrameDlg::Instance();
        CAlarmTipDlg::Instance();
        TargetInfo target;
        target.id = "t1";
        target.name = Utf8ToAnsi("京A12345");
        target.groupId = "000100010001";
        sources.targets["t1"] = target;
        sources.groups["000100010001"] = GroupInfo{"000100010001", Utf8ToAnsi("一车队")};
        auto rule = std::make_shared<SpeedRule>();
        rule->id = std::string("r1");
        rule->name = Utf8ToAnsi("超速80");
        rule->limit = 80;
        rule->spans = {RuleTimeSpan{0, 0, 0, 23, 59, 59}};
        sources.registry.SetRule(rule);
        ASSERT_TRUE(sources.registry.BindRule("r1", "t1"));
        alarms.SetSources(&sources);
        alarms.SetDisplay(&display);
        alarms.SetLinkage(&linkage);
        alarms.SetDataFolder(GetDataDir());
        // As the login makes it.
        DbRecord store;
        ASSERT_TRUE(store.Open(GetDataDir()));
        ASSERT_TRUE(store.CreateTable());
    }
    void TearDown() override
    {
        alarms.Stop();
        CAlarmTipDlg::DestroyInstance();
        CHideFrameDlg::DestroyInstance();
    }

    // What the live road does with a position: the rule check, then the first fired rule's alarm.
    bool Feed(double speed)
    {
        Gpsinfo position;
        position.targetId = "t1";
        position.gpsTime = "2026-12-26 11:00:00";
        position.longitude = 116.39;
        position.latitude = 39.9;
        position.speed = speed;
        std::vector<std::string> fired;
        if (!sources.registry.CheckPosition(position, fired))
            return false;
        position.brokenRule = fired.front();
        alarms.Push(position, sources.registry.FindRule(fired.front())->name.c_str());
        return true;
    }

    ProgramFolder home;
    FakeAlarmSources sources;
    AlarmTipDisplay display;
    SmsTriggerManager linkage;
    AlarmManager alarms{std::chrono::milliseconds(5)};
};

TEST_F(AlarmPopUpTest, AFiredRuleIsStoredAndPoppedUp)
{
    ASSERT_TRUE(alarms.Start());
    EXPECT_FALSE(Feed(60));
    ASSERT_TRUE(Feed(95));

    CAlarmTipDlg& tip = CAlarmTipDlg::Instance();
    ASSERT_TRUE(WaitFor([&] { return tip.isVisible() && !tip.AlarmText().isEmpty(); }));
    EXPECT_EQ(tip.windowTitle(), QString::fromUtf8("京A12345"));
    EXPECT_TRUE(tip.AlarmText().startsWith(QString::fromUtf8("报警类型:规则报警\r\n违反规则:超速80\r\n报警时速度:95.00 km/h\r\n")));
    EXPECT_TRUE(tip.AlarmText().contains(QString::fromUtf8("所在分组:一车队\r\n")));
    EXPECT_FALSE(tip.NextButton()->isVisible());

    DbRecord store;
    ASSERT_TRUE(store.Open(GetDataDir()));
    std::vector<AlarmRecord> stored;
    ASSERT_TRUE(WaitFor([&] { return store.Select("", "", "", "", stored) && stored.size() == 1; }));
    EXPECT_EQ(stored[0].alarmType, 1);
    EXPECT_EQ(stored[0].alarmName, Utf8ToAnsi("超速80"));
}

TEST_F(AlarmPopUpTest, ShutDownStoresEveryAlarmStillQueued)
{
    // Pushed while the thread is not running: they wait, as they would behind a slow store.
    Gpsinfo position;
    position.targetId = "t1";
    position.gpsTime = "2026-12-26 11:00:00";
    for (int i = 0; i < 25; ++i)
        alarms.Push(position, i % 2 ? "r" : nullptr);
    EXPECT_EQ(alarms.QueuedCount(), 25u);
    ASSERT_TRUE(alarms.Start());
    alarms.Stop();
    EXPECT_FALSE(alarms.IsRunning());
    EXPECT_EQ(alarms.QueuedCount(), 0u);
    DbRecord store;
    ASSERT_TRUE(store.Open(GetDataDir()));
    std::vector<AlarmRecord> stored;
    ASSERT_TRUE(store.Select("", "", "", "", stored));
    EXPECT_EQ(stored.size(), 25u);
}

TEST_F(AlarmPopUpTest, APlaceNameThatComesLaterShowsInThePopUpStillShowingTheAlarm)
{
    ASSERT_TRUE(alarms.Start());
    Gpsinfo position;
    position.targetId = "t1";
    position.gpsTime = "2026-12-26 11:00:00";
    position.speed = 95;
    const std::string id = alarms.Push(position, "r");
    CAlarmTipDlg& tip = CAlarmTipDlg::Instance();
    ASSERT_TRUE(WaitFor([&] { return tip.isVisible() && !tip.AlarmText().isEmpty(); }));
    EXPECT_FALSE(tip.AlarmText().contains(QString::fromUtf8("报警位置:")));

    alarms.SetPlaceName(id, Utf8ToAnsi("北京市东城区"));
    ASSERT_TRUE(WaitFor([&] { return tip.AlarmText().contains(QString::fromUtf8("报警位置:北京市东城区\r\n")); }));
    // A name for an alarm the pop-up no longer holds changes nothing shown.
    tip.OnCloseTip();
    alarms.SetPlaceName(id, Utf8ToAnsi("别处"));
    ASSERT_TRUE(WaitFor([&] {
        DbRecord store;
        std::vector<AlarmRecord> stored;
        return store.Open(GetDataDir()) && store.Select("", "", "", "", stored) && stored.size() == 1 &&
               stored[0].placeName == Utf8ToAnsi("别处");
    }));
    EXPECT_EQ(tip.QueueSize(), 0u);
    EXPECT_FALSE(tip.AlarmText().contains(QString::fromUtf8("别处")));
}

TEST_F(AlarmPopUpTest, AStoreThatRefusesTheAlarmsIsToldOnceInAMessageBox)
{
    class RefusingStore : public AlarmStore {
    public:
        bool Write(const std::vector<AlarmRecord>&, const std::vector<PlaceNameChange>&) override
        {
            ++tries;
            return false;
        }
        std::atomic<int> tries{0};
    } refusing;
    std::vector<QString> messages;
    SetMessageBoxHook([&](const QString&, const QString& text, int) {
        messages.push_back(text);
        return IDOK;
    });
    AlarmManager pipeline(std::chrono::milliseconds(5), std::chrono::milliseconds(10));
    pipeline.SetSources(&sources);
    pipeline.SetDisplay(&display);
    pipeline.SetLinkage(&linkage);
    pipeline.SetStore(&refusing);
    ASSERT_TRUE(pipeline.Start());
    Gpsinfo position;
    position.targetId = "t1";
    for (int i = 0; i < 3; ++i)
        pipeline.Push(position, "r");
    ASSERT_TRUE(WaitFor([&] { return refusing.tries.load() >= 5 && !messages.empty(); }));
    WaitFor([] { return false; }, 100); // later refusals post nothing more
    pipeline.Stop();
    SetMessageBoxHook(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8("报警记录无法写入数据库")));
    // The alarms were still shown while the store refused them.
    EXPECT_EQ(CAlarmTipDlg::Instance().QueueSize(), 3u);
}

} // namespace
