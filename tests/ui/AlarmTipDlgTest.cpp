#include "GuiTestSupport.h"

#include "util/TextHelpers.h"
#include "rules/ui/CAlarmTipDlg.h"
#include "rules/ui/CHideFrameDlg.h"
#include "rules/ui/CPopMessageDlg.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>
#include <thread>

namespace {

AlarmRecord RuleAlarm(const char* target, const char* rule)
{
    AlarmRecord record;
    record.targetName = Utf8ToAnsi(target);
    record.alarmType = 1;
    record.alarmName = Utf8ToAnsi(rule);
    record.speed = 85.5;
    record.gpsTime = "2026-12-26 10:00:00";
    record.placeName = Utf8ToAnsi("杭州市西湖区");
    record.groupName = Utf8ToAnsi("一组");
    return record;
}

class AlarmTipDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        tip = std::make_unique<CAlarmTipDlg>(&CHideFrameDlg::Instance());
    }
    bool Hidden() { return WaitFor([this] { return !tip->isVisible(); }); }

    std::unique_ptr<CAlarmTipDlg> tip;
};

TEST_F(AlarmTipDlgTest, FirstAlarmShowsThePopUpASecondOneAddsNextAndKeepsTheFront)
{
    EXPECT_TRUE(tip->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_FALSE(tip->isVisible());
    tip->PushAlarm(RuleAlarm("浙A12345", "超速"));
    ProcessPending();
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->windowTitle(), U("浙A12345"));
    EXPECT_TRUE(tip->NextButton()->isHidden());
    EXPECT_TRUE(tip->AlarmText().contains(U("违反规则:超速")));

    tip->PushAlarm(RuleAlarm("浙B00001", "进区域"));
    ProcessPending();
    EXPECT_FALSE(tip->NextButton()->isHidden());
    EXPECT_EQ(tip->windowTitle(), U("浙A12345")) << "the front is shown again";

    tip->NextButton()->click();
    EXPECT_EQ(tip->windowTitle(), U("浙B00001"));
    EXPECT_TRUE(tip->AlarmText().contains(U("违反规则:进区域")));
    EXPECT_TRUE(tip->NextButton()->isHidden());
    EXPECT_EQ(tip->QueueSize(), 1u);

    tip->OnNextAlarm(); // the last one: nothing left to show
    EXPECT_EQ(tip->QueueSize(), 0u);
    EXPECT_EQ(tip->windowTitle(), U("浙B00001"));
    EXPECT_FALSE(tip->StopButton()->isEnabled());
}

TEST_F(AlarmTipDlgTest, CloseDiscardsTheQueueAndTheNextAlarmFadesTheWindowInAgain)
{
    for (const char* target : {"a", "b", "c"})
        tip->PushAlarm(RuleAlarm(target, "r"));
    ProcessPending();
    ASSERT_TRUE(tip->isVisible());

    tip->CloseButton()->click();
    EXPECT_EQ(tip->QueueSize(), 0u);
    EXPECT_TRUE(Hidden()) << "faded out";

    tip->PushAlarm(RuleAlarm("d", "r"));
    ProcessPending();
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->windowTitle(), QStringLiteral("d"));
    EXPECT_TRUE(tip->NextButton()->isHidden());

    tip->close(); // the close box behaves like "关闭"
    EXPECT_EQ(tip->QueueSize(), 0u);
    EXPECT_TRUE(Hidden());
}

TEST_F(AlarmTipDlgTest, AnAlarmArrivingWhileTheWindowFadesOutKeepsItShown)
{
    tip->PushAlarm(RuleAlarm("a", "r"));
    ProcessPending();
    tip->OnCloseTip();
    ASSERT_TRUE(tip->IsFading());
    tip->PushAlarm(RuleAlarm("b", "r"));
    ProcessPending();
    WaitFor([this] { return !tip->IsFading(); });
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->windowTitle(), QStringLiteral("b"));
}

TEST_F(AlarmTipDlgTest, TextLinesOfRuleAndDeviceAlarms)
{
    EXPECT_EQ(CAlarmTipDlg::BuildAlarmText(RuleAlarm("t", "超速")),
              U("报警类型:规则报警\r\n违反规则:超速\r\n报警时速度:85.50 km/h\r\n报警时间:2026-12-26 10:00:00\r\n"
                "报警位置:杭州市西湖区\r\n所在分组:一组\r\n"));

    AlarmRecord device = RuleAlarm("t", "紧急报警");
    device.alarmType = 2;
    device.placeName.clear();
    device.speed = 0;
    EXPECT_EQ(CAlarmTipDlg::BuildAlarmText(device),
              U("报警类型:设备报警\r\n报警:紧急报警\r\n报警时速度:0.00 km/h\r\n报警时间:2026-12-26 10:00:00\r\n"
                "所在分组:一组\r\n"));
}

TEST_F(AlarmTipDlgTest, AlarmThreadCanQueueAtMost1001Records)
{
    std::thread alarmThread([this] {
        for (int i = 0; i < 1100; ++i)
            tip->PushAlarm(RuleAlarm("t", "r"));
    });
    alarmThread.join();
    EXPECT_EQ(tip->QueueSize(), 1001u);
    ProcessPending();
    EXPECT_TRUE(tip->isVisible());
    EXPECT_FALSE(tip->NextButton()->isHidden());
}

TEST(AlarmTipPlacementTest, BottomRightOfTheWorkAreaWhereverTheTaskBarIs)
{
    const QSize window(268, 156);
    struct Case {
        const char* taskBar;
        QRect workArea;
        QPoint expected;
    } cases[] = {
        {"bottom", QRect(0, 0, 1920, 1040), QPoint(1652, 884)},
        {"top", QRect(0, 40, 1920, 1040), QPoint(1652, 924)},
        {"left", QRect(60, 0, 1860, 1080), QPoint(1652, 924)},
        {"right", QRect(0, 0, 1860, 1080), QPoint(1592, 924)},
        {"second screen", QRect(1920, 0, 1280, 984), QPoint(2932, 828)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BottomRightPlacement(c.workArea, window), c.expected) << c.taskBar;
}

TEST_F(AlarmTipDlgTest, PopUpStartsInTheBottomRightCornerOfThePrimaryScreen)
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = tip->frameGeometry();
    EXPECT_EQ(frame.x() + frame.width(), work.x() + work.width());
    EXPECT_EQ(frame.y() + frame.height(), work.y() + work.height());
}

TEST(PopMessageDlgTest, OpensAtTheMainWindowsTopRightWithThePlaceNameBoxTickedAndCancelHides)
{
    GuiApp();
    QWidget mainWindow;
    mainWindow.setGeometry(100, 50, 1000, 700);
    CPopMessageDlg dialog(&mainWindow);
    EXPECT_EQ(dialog.windowTitle(), U("信息"));
    EXPECT_EQ(dialog.x() + dialog.width(), mainWindow.frameGeometry().x() + mainWindow.frameGeometry().width());
    EXPECT_EQ(dialog.y(), mainWindow.frameGeometry().y());
    EXPECT_TRUE(dialog.IsPlaceNameWanted());

    dialog.SetText(U("目标:<b>浙A</b>\n所属分组:一组\n"));
    EXPECT_EQ(dialog.Text(), U("目标:<b>浙A</b>\n所属分组:一组\n"));
    dialog.show();
    ProcessPending();
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("Button2"));
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
