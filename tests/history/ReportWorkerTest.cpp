#include "history/ReportWorker.h"

#include "net/HttpClient.h"
#include "support/MuteServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(ReportWorkerTest, JobsRunInTurnAndAThrowingJobEndsOnlyItself)
{
    ReportWorker worker;
    EXPECT_FALSE(worker.Post([](const TransferAbort&) {})); // not running
    ASSERT_TRUE(worker.Start());
    EXPECT_FALSE(worker.Start());
    std::mutex mutex;
    std::vector<int> order;
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> offCaller{true};
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(worker.Post([&, i](const TransferAbort&) {
            if (std::this_thread::get_id() == caller)
                offCaller = false;
            if (i == 7)
                throw std::runtime_error("lost");
            std::lock_guard guard(mutex);
            order.push_back(i);
        }));
    }
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard guard(mutex);
        return order.size() == 19;
    }));
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i)
        if (i != 7)
            expected.push_back(i);
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(offCaller);
    EXPECT_FALSE(worker.Post(nullptr));
}

// The report's query waits on a server that accepted and never answers; the tab closes.
TEST(ReportWorkerTest, AStopEndsTheTransferInHandAndDropsTheWaitingJobs)
{
    MuteServer mute;
    ASSERT_FALSE(mute.Url().empty());
    ReportWorker worker;
    ASSERT_TRUE(worker.Start());
    std::atomic<bool> inTransfer{false};
    std::atomic<bool> sawStop{false};
    std::atomic<int> later{0};
    std::promise<int> result;
    ASSERT_TRUE(worker.Post([&](const TransferAbort& stopping) {
        inTransfer = true;
        std::string reply;
        result.set_value(HttpClient(120s).Post(mute.Url().c_str(), "<x/>", reply));
        sawStop = stopping.Aborted();
    }));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(worker.Post([&](const TransferAbort&) { ++later; }));
    ASSERT_TRUE(WaitUntil([&] { return inTransfer.load(); }));
    std::this_thread::sleep_for(50ms); // the request is out
    EXPECT_EQ(worker.WaitingCount(), 3u);
    const auto stopAt = std::chrono::steady_clock::now();
    worker.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopAt, 5s); // not the two minutes
    EXPECT_NE(result.get_future().get(), 0);
    EXPECT_TRUE(sawStop);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_FALSE(worker.Post([](const TransferAbort&) {}));

    // Started again, it runs jobs with a fresh abort.
    ASSERT_TRUE(worker.Start());
    std::atomic<bool> clear{false};
    ASSERT_TRUE(worker.Post([&](const TransferAbort& stopping) { clear = !stopping.Aborted(); }));
    EXPECT_TRUE(WaitUntil([&] { return clear.load(); }));
}

TEST(ReportWorkerTest, PostsFromManyThreadsWhileItStops)
{
    for (int round = 0; round < 20; ++round) {
        ReportWorker worker;
        ASSERT_TRUE(worker.Start());
        std::atomic<int> ran{0};
        std::vector<std::thread> posters;
        for (int t = 0; t < 4; ++t)
            posters.emplace_back([&] {
                for (int i = 0; i < 50; ++i)
                    worker.Post([&](const TransferAbort&) { ++ran; });
            });
        std::this_thread::sleep_for(std::chrono::microseconds(200 * round));
        worker.Stop();
        for (auto& t : posters)
            t.join();
        const int atStop = ran.load();
        std::this_thread::sleep_for(5ms);
        EXPECT_EQ(ran.load(), atStop); // nothing runs after the stop
    }
}

} // namespace
