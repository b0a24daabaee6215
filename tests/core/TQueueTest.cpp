#include "util/TQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

using namespace std::chrono;

TEST(TQueue, HandlesItemsInOrderThenIdles)
{
    TQueue<int> queue(milliseconds(5));
    std::mutex m;
    std::vector<int> seen;
    std::atomic<int> idles{0};
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(queue.Push(i));
    ASSERT_TRUE(queue.Start(
        [&](const int& v) {
            std::lock_guard g(m);
            seen.push_back(v);
        },
        [&] { ++idles; }));
    EXPECT_FALSE(queue.Start([](const int&) {}, nullptr));
    for (int i = 0; i < 200 && idles.load() < 3; ++i)
        std::this_thread::sleep_for(milliseconds(5));
    queue.Stop();
    std::lock_guard g(m);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_GE(idles.load(), 3);
    EXPECT_FALSE(queue.IsRunning());
}

TEST(TQueue, StopJoinsPromptlyAndDropsNothingItDidNotTake)
{
    auto queue = std::make_unique<TQueue<std::string>>(); // the default one-second idle wait
    ASSERT_TRUE(queue->Start([](const std::string&) {}, nullptr));
    std::this_thread::sleep_for(milliseconds(20)); // the worker is asleep now
    const auto start = steady_clock::now();
    queue->Stop();
    EXPECT_LT(steady_clock::now() - start, milliseconds(500));
    queue->Push("left");
    std::string out;
    EXPECT_TRUE(queue->Pop(out));
    EXPECT_EQ(out, "left");
    EXPECT_FALSE(queue->Pop(out));
}
