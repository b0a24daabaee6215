#pragma once
// Shared set-up of the library's tests: a log file of the test's own, a short timing profile,
// the library started and ended around each test.

#include "Motrak.h"
#include "Timing.h"
#include "../support/ReadFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

namespace motrak_test {

inline motrak::TimingProfile ShortTiming()
{
    motrak::TimingProfile t;
    // Short, yet with room for a loaded machine running the tests under sanitizers.
    t.connectTimeoutMs = 3000;
    t.replyWaitMs = 3000;
    t.heartbeatAfterMs = 100;
    t.socketWaitMs = 50;
    t.silenceLimitMs = 1000;
    t.retryMs = 100;
    t.dispatchIdleMs = 20;
    t.alarmOutCacheMs = 1500;
    t.storeRetryMs = 2;
    t.media.requestWaitMs = 3000;
    t.media.relayConnectMs = 1000;
    t.media.transportIdleMs = 1500;
    t.media.upgradeIdleMs = 1500;
    t.media.pollMs = 20;
    t.media.downloadPollMs = 20;
    t.media.streamIdlePolls = 15;
    t.media.snapshotIdlePolls = 15;
    t.media.downloadIdlePolls = 50;
    t.media.upgradeIdlePolls = 25;
    t.media.upgradeDonePolls = 40;
    t.media.snapshotWaitMs = 5000;
    return t;
}

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        logPath_ = (std::filesystem::temp_directory_path() /
                    ("motrak-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log"))
                       .string();
        std::filesystem::remove(logPath_);
        ::setenv("MOTRAK_LOG_FILE", logPath_.c_str(), 1);
        motrak::SetTiming(ShortTiming());
        ASSERT_EQ(Vehicle_ClientInit(), 0);
    }
    void TearDown() override
    {
        Vehicle_ClientFini();
        std::filesystem::remove(logPath_);
    }
    std::string Log() const { return ReadFile(logPath_); }
    // True when the log holds a line whose message is exactly text.
    bool Logged(const std::string& text) const { return Log().find("\t" + text + " \n") != std::string::npos; }

    std::string logPath_;
};

// Polls until done() holds or ms pass.
inline bool Eventually(const std::function<bool()>& done, int ms = 10000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

} // namespace motrak_test
