// The video worker: the platform's slow calls in order on one thread, a bounded queue, and a stop
// that drops what waits and returns once the call in hand has.

#include "ui/model/VideoWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A gate the first call waits at until the test opens it.
struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    bool reached = false;

    void Wait()
    {
        std::unique_lock<std::mutex> guard(lock);
        reached = true;
        changed.notify_all();
        changed.wait(guard, [this] { return open; });
    }
    void WaitReached()
    {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [this] { return reached; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> guard(lock);
        open = true;
        changed.notify_all();
    }
};

} // namespace

TEST(VideoWorker, RunsCallsInOrderOffTheCallersThreadAndRefusesWhenFullOrStopped)
{
    VideoWorker worker(3);
    EXPECT_FALSE(worker.Post([] {})) << "not started";
    ASSERT_TRUE(worker.Start());
    EXPECT_FALSE(worker.Start());

    Gate gate;
    std::mutex lock;
    std::vector<int> order;
    std::thread::id ranOn;
    ASSERT_TRUE(worker.Post([&] {
        ranOn = std::this_thread::get_id();
        gate.Wait();
    }));
    gate.WaitReached();
    EXPECT_TRUE(worker.IsBusy());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(worker.Post([&, i] {
            std::lock_guard<std::mutex> guard(lock);
            order.push_back(i);
        }));
    EXPECT_FALSE(worker.Post([] {})) << "three wait already";
    EXPECT_EQ(worker.WaitingCount(), 3u);
    // A call that throws ends itself only.
    gate.Open();
    while (worker.IsBusy())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_NE(ranOn, std::this_thread::get_id());
    ASSERT_TRUE(worker.Post([] { throw std::runtime_error("refused"); }));
    std::atomic<bool> after{false};
    ASSERT_TRUE(worker.Post([&] { after = true; }));
    while (!after)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(VideoWorker, AStopDropsTheWaitingCallsAndWaitsForTheOneInHand)
{
    VideoWorker worker;
    ASSERT_TRUE(worker.Start());
    Gate gate;
    std::atomic<bool> handDone{false};
    std::atomic<int> dropped{0};
    ASSERT_TRUE(worker.Post([&] {
        gate.Wait();
        handDone = true;
    }));
    gate.WaitReached();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(worker.Post([&] { ++dropped; }));
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.Open();
    });
    worker.Stop();
    EXPECT_TRUE(handDone) << "the call in hand returned before the stop did";
    EXPECT_EQ(dropped, 0);
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_FALSE(worker.Post([] {}));
    opener.join();
    // It starts again.
    ASSERT_TRUE(worker.Start());
    std::atomic<bool> ran{false};
    ASSERT_TRUE(worker.Post([&] { ran = true; }));
    while (!ran)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
