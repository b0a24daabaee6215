#pragma once
// A media library with short timings, one registered unit (index 0) and the relay simulator.

#include "FakeCms.h"
#include "../support/ReadFile.h"

#include "motrak/media/MediaLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

namespace media_test {

inline motrak::MediaTiming TestTiming()
{
    motrak::MediaTiming t;
    t.requestWaitMs = 300;
    t.relayConnectMs = 500;
    t.transportIdleMs = 1500;
    t.upgradeIdleMs = 1500;
    t.pollMs = 20;
    t.downloadPollMs = 20;
    t.streamIdlePolls = 15;
    t.snapshotIdlePolls = 15;
    t.downloadIdlePolls = 15;
    t.upgradeIdlePolls = 15;
    t.upgradeDonePolls = 25;
    t.snapshotWaitMs = 4000;
    return t;
}

// Bytes whose value depends on their position, so that a lost or reordered piece shows.
inline std::string Pattern(std::size_t size, unsigned seed = 1)
{
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>((i * 131 + seed * 7 + (i >> 10)) % 251);
    return s;
}

// Polls until the condition holds or about five seconds passed.
inline bool WaitFor(const std::function<bool()>& condition, int waitMs = 5000)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// What a stream callback received.
struct StreamSink {
    std::mutex mutex;
    std::vector<std::pair<int, std::string>> calls;
    std::string data;

    static void Callback(void* user, int, int dataType, const char* bytes, int len)
    {
        auto* self = static_cast<StreamSink*>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->calls.emplace_back(dataType, std::string(bytes, static_cast<std::size_t>(len)));
        if (dataType == 1)
            self->data.append(bytes, static_cast<std::size_t>(len));
    }
    std::size_t DataSize()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return data.size();
    }
};

class MediaFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(relay.Start(0));
        host.AddUnit(0, &cms);
        library = std::make_unique<motrak::MediaLibrary>(host, TestTiming(), [this] { return clock; });
        clock.tm_year = 2011 - 1900;
        clock.tm_mon = 0;
        clock.tm_mday = 19;
        clock.tm_hour = 6;
        clock.tm_min = 50;
        clock.tm_sec = 30;
    }
    void TearDown() override
    {
        library.reset();
        relay.Stop();
    }

    sim::VideoRelay relay;
    FakeHost host;
    FakeCms cms{relay};
    std::tm clock{};
    std::unique_ptr<motrak::MediaLibrary> library;
};

} // namespace media_test
