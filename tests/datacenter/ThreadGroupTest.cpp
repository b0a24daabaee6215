#include "datacenter/ThreadGroup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <system_error>

namespace {

TEST(ThreadGroupTest, RunsEveryWorkerAndJoinsThem)
{
    std::atomic<int> done{0};
    std::vector<std::function<void()>> workers(4, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++done;
    });
    EXPECT_TRUE(RunThreadGroup(workers));
    EXPECT_EQ(done.load(), 4);
}

// A thread that cannot be started fails the group, but only after the workers already running
// have ended: they use their caller's object, which may be gone as soon as the call returns.
TEST(ThreadGroupTest, FailedStartJoinsTheStartedWorkers)
{
    std::atomic<int> done{0};
    std::vector<std::function<void()>> workers(4, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ++done;
    });
    int starts = 0;
    const ThreadStarter failThird = [&](std::function<void()> work) {
        if (++starts == 3)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(work));
    };
    EXPECT_FALSE(RunThreadGroup(workers, failThird));
    EXPECT_EQ(done.load(), 2);
}

} // namespace
