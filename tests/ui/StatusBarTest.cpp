#include "GuiTestSupport.h"

#include "ui/CBCGPStatusBarEx.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        bar = std::make_unique<CBCGPStatusBarEx>();
        bar->SetIndicators(6);
        bar->SetPaneWidth(1, 400);
        bar->MarqueeTimer().stop(); // the tests step the marquee themselves
    }
    std::unique_ptr<CBCGPStatusBarEx> bar;
};

TEST_F(StatusBarTest, MarqueeEntersBehindFortyIdeographicSpacesLeavesAndStartsOver)
{
    const QString welcome = QString::fromUtf8("欢迎使用Lumora位置服务监控平台！");
    bar->OnMarqueeTick();
    EXPECT_TRUE(bar->PaneText(1).isEmpty()) << "empty until the welcome is handled";

    ASSERT_TRUE(bar->ShowWelcome());
    EXPECT_TRUE(bar->MarqueeText().isEmpty()) << "the text arrives by a posted message";
    ProcessPending();
    const QString leadIn(40, QChar(0x3000));
    ASSERT_EQ(bar->RunningText(), leadIn + welcome);

    bar->OnMarqueeTick();
    EXPECT_EQ(bar->PaneText(1), QString(39, QChar(0x3000)) + welcome);
    const int remaining = static_cast<int>((leadIn + welcome).size()) - 1;
    for (int step = 0; step < remaining; ++step)
        bar->OnMarqueeTick();
    EXPECT_TRUE(bar->PaneText(1).isEmpty()) << "the last character has left the pane";
    bar->OnMarqueeTick();
    EXPECT_EQ(bar->PaneText(1), QString(39, QChar(0x3000)) + welcome) << "and it starts over";
}

TEST_F(StatusBarTest, MarqueeStepsEvery350Milliseconds)
{
    bar->OnSetMarquee(QStringLiteral("text"), true);
    bar->MarqueeTimer().start();
    EXPECT_EQ(bar->MarqueeTimer().interval(), 350);
    EXPECT_TRUE(WaitFor([this] { return !bar->PaneText(1).isEmpty(); }));
}

TEST_F(StatusBarTest, MarqueeThatDoesNotScrollKeepsPaneOneEmpty)
{
    bar->OnSetMarquee(QStringLiteral("text"), true);
    bar->OnMarqueeTick();
    ASSERT_FALSE(bar->PaneText(1).isEmpty());
    bar->OnSetMarquee(QStringLiteral("text"), false);
    bar->OnMarqueeTick();
    EXPECT_TRUE(bar->PaneText(1).isEmpty());
}

TEST_F(StatusBarTest, MarqueeTextPostedFromAnotherThreadArrives)
{
    std::thread sender([this] { EXPECT_TRUE(bar->PostMarquee(QStringLiteral("from a thread"), true)); });
    sender.join();
    EXPECT_TRUE(WaitFor([this] { return bar->MarqueeText() == QStringLiteral("from a thread"); }));
    EXPECT_TRUE(bar->IsScrolling());
}

} // namespace
