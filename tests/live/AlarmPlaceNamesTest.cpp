#include "LiveTestSupport.h"

#include "live/AlarmPlaceNames.h"
#include "net/HttpClient.h"
#include "support/MuteServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Found {
    std::string recordId;
    std::string gpsTime;
    std::string placeName;
};

class Recorder {
public:
    AlarmPlaceNames::NameFound Sink()
    {
        return [this](const std::string& recordId, const Gpsinfo& p) {
            std::lock_guard guard(mutex);
            got.push_back({recordId, p.gpsTime, p.placeName});
        };
    }
    std::vector<Found> All()
    {
        std::lock_guard guard(mutex);
        return got;
    }
    std::mutex mutex;
    std::vector<Found> got;
};

Gpsinfo At(int second, double lon = 120.5)
{
    Gpsinfo p;
    p.targetId = "v1";
    p.gpsTime = "2021-05-25 00:00:" + std::to_string(10 + second);
    p.longitude = lon;
    p.latitude = 30.25;
    return p;
}

// A place-name service that answers only when the test lets it.
class Gate {
public:
    std::string Lookup(double lon, double lat)
    {
        std::unique_lock lock(mutex);
        ++asked;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
        return "near " + std::to_string(lon) + "," + std::to_string(lat);
    }
    void Open()
    {
        std::lock_guard guard(mutex);
        open = true;
        changed.notify_all();
    }
    int Asked()
    {
        std::lock_guard guard(mutex);
        return asked;
    }
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int asked = 0;
};

TEST(AlarmPlaceNames, NamesAreLookedUpOffTheCallerAndHandedOnWithTheirRecords)
{
    Gate gate;
    Recorder out;
    AlarmPlaceNames names([&](double lon, double lat) { return gate.Lookup(lon, lat); }, out.Sink());
    ASSERT_TRUE(names.Start());

    // The service stalls; the caller (the frame reader) still returns at once for every alarm.
    const auto start = std::chrono::steady_clock::now();
    names.Request("rec-1", At(1));
    names.Request("rec-2", At(2, 121.0));
    names.Request("rec-3", At(3));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    ASSERT_TRUE(livetest::WaitFor([&] { return gate.Asked() == 1; }));
    EXPECT_TRUE(out.All().empty());
    EXPECT_EQ(names.WaitingCount(), 2u);

    gate.Open();
    ASSERT_TRUE(livetest::WaitFor([&] { return out.All().size() == 3; }));
    const auto got = out.All();
    EXPECT_EQ(got[0].recordId, "rec-1");
    EXPECT_EQ(got[0].gpsTime, "2021-05-25 00:00:11");
    EXPECT_EQ(got[0].placeName, "near 120.500000,30.250000");
    EXPECT_EQ(got[1].recordId, "rec-2");
    EXPECT_EQ(got[1].placeName, "near 121.000000,30.250000");
    EXPECT_EQ(got[2].recordId, "rec-3");
}

TEST(AlarmPlaceNames, AnEmptyNameIsNotHandedOnAndStoppedNothingIsAsked)
{
    std::atomic<int> asked{0};
    Recorder out;
    AlarmPlaceNames names(
        [&](double, double) {
            ++asked;
            return std::string();
        },
        out.Sink());
    names.Request("before-start", At(1));
    ASSERT_TRUE(names.Start());
    names.Request("rec-1", At(1));
    ASSERT_TRUE(livetest::WaitFor([&] { return asked.load() == 1; }));
    names.Stop();
    names.Request("after-stop", At(2));
    EXPECT_EQ(asked.load(), 1);
    EXPECT_TRUE(out.All().empty());
}

TEST(AlarmPlaceNames, StopGivesUpTheRequestInHandAndDropsTheWaitingOnes)
{
    MuteServer mute;
    ASSERT_FALSE(mute.Url().empty());
    Recorder out;
    std::atomic<int> asked{0};
    std::atomic<int> result{-1};
    AlarmPlaceNames names(
        [&](double, double) {
            ++asked;
            std::string reply;
            result.store(HttpClient(std::chrono::seconds(120)).Post(mute.Url().c_str(), "<x/>", reply));
            return std::string("never shown");
        },
        out.Sink());
    ASSERT_TRUE(names.Start());
    for (int i = 0; i < 5; ++i)
        names.Request("rec-" + std::to_string(i), At(i));
    ASSERT_TRUE(livetest::WaitFor([&] { return asked.load() == 1; }));
    std::this_thread::sleep_for(50ms); // the request is out and waits for its answer

    const auto before = std::chrono::steady_clock::now();
    names.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1500ms); // not the two minutes
    EXPECT_EQ(result.load(), 42); // aborted by the stop
    EXPECT_EQ(asked.load(), 1);
    EXPECT_TRUE(out.All().empty());
    EXPECT_EQ(names.WaitingCount(), 0u);
}

TEST(AlarmPlaceNames, AFullBacklogGivesWayAtItsOldestEnd)
{
    Gate gate;
    Recorder out;
    AlarmPlaceNames names([&](double lon, double lat) { return gate.Lookup(lon, lat); }, out.Sink());
    ASSERT_TRUE(names.Start());
    names.Request("in-hand", At(0));
    ASSERT_TRUE(livetest::WaitFor([&] { return gate.Asked() == 1; }));
    const std::size_t extra = 5;
    for (std::size_t i = 0; i < AlarmPlaceNames::kMaxWaiting + extra; ++i)
        names.Request(std::to_string(i), At(1));
    EXPECT_EQ(names.WaitingCount(), AlarmPlaceNames::kMaxWaiting);

    gate.Open();
    const std::size_t total = 1 + AlarmPlaceNames::kMaxWaiting;
    ASSERT_TRUE(livetest::WaitFor([&] { return out.All().size() == total; }));
    const auto got = out.All();
    EXPECT_EQ(got[0].recordId, "in-hand");
    EXPECT_EQ(got[1].recordId, std::to_string(extra)); // the first five gave way
    EXPECT_EQ(got.back().recordId, std::to_string(AlarmPlaceNames::kMaxWaiting + extra - 1));
}

} // namespace
