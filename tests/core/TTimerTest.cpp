#include "util/TTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

using namespace std::chrono;

namespace {

constexpr milliseconds kTick(40);

// Records the tick index (elapsed time in ticks, rounded) of every call.
struct CallLog {
    steady_clock::time_point start = steady_clock::now();
    std::mutex mutex;
    std::vector<double> ticks;
    void operator()()
    {
        std::lock_guard guard(mutex);
        ticks.push_back(duration<double, std::milli>(steady_clock::now() - start).count() / kTick.count());
    }
    std::vector<double> Snapshot()
    {
        std::lock_guard guard(mutex);
        return ticks;
    }
};

} // namespace

// (period, initial count) -> first call after N ticks, then every M ticks.
TEST(TTimer, FirstCallAndPeriodTable)
{
    struct Case {
        int period, initial;
        double first, every;
    } cases[] = {{20, 20, 1, 21}, {10, 0, 11, 11}, {0, 0, 1, 1}, {5, 9, 0, 6}};
    for (const auto& c : cases) {
        CallLog log;
        TTimer timer(kTick);
        ASSERT_TRUE(timer.Start(c.period, c.initial, [&log] { log(); }));
        const double total = c.first + 2 * c.every + 0.5;
        std::this_thread::sleep_for(duration<double, std::milli>(total * kTick.count()));
        timer.Stop();
        const auto calls = log.Snapshot();
        ASSERT_GE(calls.size(), 2u) << c.period << "," << c.initial;
        // Sleeps only ever run late, so a call never comes early; lateness adds up over the
        // ticks of a busy machine, so the upper bound grows with the count.
        EXPECT_GE(calls[0], c.first - 0.3) << c.period << "," << c.initial;
        EXPECT_LE(calls[0], c.first * 1.1 + 0.6) << c.period << "," << c.initial;
        EXPECT_GE(calls[1] - calls[0], c.every - 0.3) << c.period << "," << c.initial;
        EXPECT_LE(calls[1] - calls[0], c.every * 1.1 + 0.6) << c.period << "," << c.initial;
    }
}

TEST(TTimer, SecondStartFailsAndFirstCallbackKeepsRunning)
{
    std::atomic<int> first{0}, second{0};
    TTimer timer(milliseconds(5));
    ASSERT_TRUE(timer.Start(0, 0, [&] { ++first; }));
    EXPECT_FALSE(timer.Start(0, 0, [&] { ++second; }));
    std::this_thread::sleep_for(milliseconds(60));
    timer.Stop();
    EXPECT_GT(first.load(), 2);
    EXPECT_EQ(second.load(), 0);
    EXPECT_FALSE(timer.IsRunning());
}

TEST(TTimer, StopReturnsPromptlyWithTheDefaultOneSecondTick)
{
    auto timer = std::make_unique<TTimer>(); // one-second tick
    ASSERT_TRUE(timer->Start(20, 0, [] {}));
    const auto start = steady_clock::now();
    timer.reset();
    EXPECT_LT(steady_clock::now() - start, milliseconds(1100));
}

TEST(TTimer, StopFromItsOwnCallbackDoesNotDeadlock)
{
    std::atomic<int> calls{0};
    TTimer timer(milliseconds(5));
    ASSERT_TRUE(timer.Start(0, 1, [&] {
        ++calls;
        timer.Stop();
    }));
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(calls.load(), 1);
    EXPECT_FALSE(timer.IsRunning());
}
