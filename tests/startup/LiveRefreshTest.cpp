#include "AppTestSupport.h"

#include "live/MonitorList.h"
#include "live/PositionCache.h"
#include "ui/CBCGPStatusBarEx.h"
#include "ui/CMainFrame.h"
#include "ui/GpsViewQueues.h"
#include "ui/LiveRefresh.h"
#include "ui/base/MessageBox.h"

#include <QStatusBar>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Built up in steps: GCC 12 warns wrongly about "x" + std::to_string(i) at -O3.
std::string ExtraId(int index)
{
    std::string id(1, 'x');
    id += std::to_string(index);
    return id;
}

class LiveRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        AddTarget("t1", "000100010001");
        AddTarget("t2", "000100010002");
        AddTarget("t3", "00010001000101"); // a sub-group of t1's group
    }

    void AddTarget(const std::string& id, const std::string& group)
    {
        TargetInfo target;
        target.id = id;
        target.groupId = group;
        targets.Set(id, target, true);
    }
    void Report(const std::string& id, double longitude = 116.3)
    {
        Gpsinfo position;
        position.targetId = id;
        position.longitude = longitude;
        position.latitude = 39.9;
        position.gpsTime = "2026-12-26 10:00:00";
        positions.Update(&position);
    }

    PositionCache positions;
    LiveRefresh::TargetCache targets;
    MonitorList monitored;
    std::string locked;
    LiveRefresh refresh{positions, targets, monitored, [this] { return locked; }};
    MapUpdateQueue mapQueue;
    GpsTargetQueue listQueue;
};

TEST_F(LiveRefreshTest, ChangedPositionsOfKnownTargetsAreMonitoredAndQueuedForTheirViews)
{
    refresh.SetMapQueue(&mapQueue);
    refresh.SetListQueue(&listQueue);
    monitored.SetGroupFilter("000100010001");
    locked = "t2";
    Report("t1");
    Report("t2");
    Report("t3");
    Report("unknown");

    refresh.OnGpsRefreshTimer();

    std::vector<std::string> all;
    monitored.GetAll(all);
    EXPECT_EQ(all, (std::vector<std::string>{"t1", "t2", "t3"})); // the unknown one is dropped
    // Only the locked target goes to the map view, whatever the group filter.
    const std::vector<MapUpdate> updates = mapQueue.Drain();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].target.id, "t2");
    EXPECT_TRUE(updates[0].locked);
    // The list takes the filter's group exactly: not t2's group, not t1's sub-group.
    EXPECT_EQ(listQueue.Drain(), std::vector<std::string>{"t1"});

    // Marks are cleared: a cycle without news queues nothing; the next position comes back.
    refresh.OnGpsRefreshTimer();
    EXPECT_EQ(listQueue.Size(), 0u);
    Report("t1", 116.4);
    monitored.SetGroupFilter("");
    refresh.OnGpsRefreshTimer();
    EXPECT_EQ(listQueue.Drain(), std::vector<std::string>{"t1"});

    // A target the operator took out is not brought back by a position that was on its way, on
    // the list or on the map, until the operator monitors it again.
    monitored.Remove("t1");
    locked = "t1";
    Report("t1", 116.5);
    refresh.OnGpsRefreshTimer();
    EXPECT_FALSE(monitored.Contains("t1"));
    EXPECT_EQ(listQueue.Size(), 0u);
    EXPECT_EQ(mapQueue.Size(), 0u);
    monitored.Add("t1");
    Report("t1", 116.6);
    refresh.OnGpsRefreshTimer();
    EXPECT_EQ(listQueue.Drain(), std::vector<std::string>{"t1"});
    EXPECT_EQ(mapQueue.Drain().size(), 1u);
}

// However long the window is busy, a target waits once: its row is rebuilt from its latest
// position, so a newer report takes the older one's place (in its turn), and the queue never
// grows past the number of targets. Only the push into an empty queue asks the view to drain.
TEST_F(LiveRefreshTest, TheListQueueHoldsEachTargetOnceAndAsksItsViewOncePerDrain)
{
    QObject view;
    auto post = std::make_shared<WindowPost>(&view);
    std::atomic<int> drains{0};
    listQueue.PushTarget("early"); // before the view exists
    listQueue.SetView(post, [&] { ++drains; });
    ProcessPending();
    EXPECT_EQ(drains.load(), 1); // the view hears of what waited for it

    for (int cycle = 0; cycle < 3; ++cycle) {
        listQueue.PushTargets({"t1", "t2", "t3"});
        listQueue.PushTarget("t2");
    }
    EXPECT_EQ(listQueue.Size(), 4u);
    ProcessPending();
    EXPECT_EQ(drains.load(), 1); // nobody drained yet: no second ask
    EXPECT_EQ(listQueue.Drain(), (std::vector<std::string>{"early", "t1", "t2", "t3"}));

    listQueue.PushTarget("t3");
    listQueue.PushTarget("t1");
    ProcessPending();
    EXPECT_EQ(drains.load(), 2);
    EXPECT_EQ(listQueue.Drain(), (std::vector<std::string>{"t3", "t1"}));
    EXPECT_EQ(listQueue.Size(), 0u);
}

TEST_F(LiveRefreshTest, TheMapQueueTakesAtMostOneMoreThanItsLimitAndPostsToItsView)
{
    QObject view;
    auto post = std::make_shared<WindowPost>(&view);
    std::atomic<int> drains{0};
    mapQueue.SetView(post, [&] { ++drains; });
    TargetInfo target;
    Gpsinfo position;
    for (std::size_t i = 0; i <= MapUpdateQueue::kMaxWaiting; ++i)
        ASSERT_TRUE(mapQueue.PushGps(target, position, true));
    EXPECT_FALSE(mapQueue.PushGps(target, position, true));
    EXPECT_EQ(mapQueue.Size(), MapUpdateQueue::kMaxWaiting + 1);
    ProcessPending();
    EXPECT_EQ(drains.load(), static_cast<int>(MapUpdateQueue::kMaxWaiting + 1));
    post->Detach();
    EXPECT_TRUE(mapQueue.Drain().size() == MapUpdateQueue::kMaxWaiting + 1);
    EXPECT_TRUE(mapQueue.PushGps(target, position, true)); // a detached view just hears nothing
}

TEST_F(LiveRefreshTest, TheFrameShowsTheCountsAtOnceAndAfterEveryCycle)
{
    for (int i = 0; i < 117; ++i)
        AddTarget(ExtraId(i), "000100010003");
    for (int i = 0; i < 75; ++i)
        Report(ExtraId(i));
    // The frame's live part on the refresh, as the program's.
    struct RefreshCounts : NullFrameLiveData {
        explicit RefreshCounts(LiveRefresh& refresh) : refresh(refresh) {}
        std::uint32_t TargetCount() const override { return refresh.TargetCount(); }
        std::uint32_t LocatedCount() const override { return refresh.LocatedCount(); }
        void OnGpsRefreshTimer() override { refresh.OnGpsRefreshTimer(); }
        LiveRefresh& refresh;
    };
    FrameServices services;
    services.timerTick = std::chrono::milliseconds(5);
    services.live = std::make_shared<RefreshCounts>(refresh);
    SetMessageBoxHook([](const QString&, const QString&, int) { return IDYES; });
    auto frame = std::make_unique<CMainFrame>(std::move(services));
    ASSERT_TRUE(frame->Create());
    ProcessPending();
    // 120 targets, 75 located: shown through the refresh the frame's creation posts.
    EXPECT_EQ(frame->StatusBarEx()->PaneText(3), QString::fromUtf8("全部:120;已定位:75;未定位:45"));

    Report("t1");
    Report("t2");
    ASSERT_TRUE(WaitFor([&] { return frame->StatusBarEx()->PaneText(3) == QString::fromUtf8("全部:120;已定位:77;未定位:43"); }));
    EXPECT_TRUE(monitored.Contains("t1"));
    frame->close();
    EXPECT_FALSE(frame->IsGpsRefreshRunning());
    SetMessageBoxHook(nullptr);
}

} // namespace
