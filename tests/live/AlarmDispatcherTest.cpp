#include "LiveTestSupport.h"

#include "live/AlarmDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct HandedOver {
    std::string target;
    std::string gpsTime;
    std::string placeName;
    std::string ruleName; // "-" for a device alarm
};

class Recorder {
public:
    AlarmDispatcher::HandOver Sink()
    {
        return [this](const Gpsinfo& p, const std::string* ruleName) {
            std::lock_guard guard(mutex);
            got.push_back({p.targetId, p.gpsTime, p.placeName, ruleName ? *ruleName : "-"});
        };
    }
    std::vector<HandedOver> All()
    {
        std::lock_guard guard(mutex);
        return got;
    }
    std::mutex mutex;
    std::vector<HandedOver> got;
};

Gpsinfo At(const std::string& target, int second, double lon = 120.5)
{
    Gpsinfo p;
    p.targetId = target;
    p.gpsTime = "2021-05-25 00:00:0" + std::to_string(second);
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

TEST(AlarmDispatcher, PlaceNameIsLookedUpOffTheCallerAndAlarmsKeepTheirOrder)
{
    Gate gate;
    Recorder out;
    AlarmDispatcher dispatcher([&](double lon, double lat) { return gate.Lookup(lon, lat); }, out.Sink());
    ASSERT_TRUE(dispatcher.Start());

    // The service stalls; the caller (the frame reader) still returns at once for every alarm.
    const auto start = std::chrono::steady_clock::now();
    dispatcher.Dispatch(At("v1", 1), std::string("speed"));
    dispatcher.Dispatch(At("v2", 1, 121.0), std::nullopt);
    dispatcher.Dispatch(At("v1", 2), std::string("speed"));
    dispatcher.Dispatch(At("v1", 3), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    ASSERT_TRUE(livetest::WaitFor([&] { return gate.Asked() == 1; }));
    EXPECT_TRUE(out.All().empty());

    gate.Open();
    ASSERT_TRUE(livetest::WaitFor([&] { return out.All().size() == 4; }));
    const auto got = out.All();
    EXPECT_EQ(got[0].target, "v1");
    EXPECT_EQ(got[0].gpsTime, "2021-05-25 00:00:01");
    EXPECT_EQ(got[0].ruleName, "speed");
    EXPECT_EQ(got[0].placeName, "near 120.500000,30.250000");
    EXPECT_EQ(got[1].target, "v2");
    EXPECT_EQ(got[1].ruleName, "-");
    EXPECT_EQ(got[1].placeName, "near 121.000000,30.250000");
    EXPECT_EQ(got[2].gpsTime, "2021-05-25 00:00:02");
    EXPECT_EQ(got[3].gpsTime, "2021-05-25 00:00:03");
    EXPECT_EQ(got[3].ruleName, "-");
}

TEST(AlarmDispatcher, StopHandsOverWhatWaitsWithoutAskingTheService)
{
    Gate gate;
    Recorder out;
    AlarmDispatcher dispatcher([&](double lon, double lat) { return gate.Lookup(lon, lat); }, out.Sink());
    ASSERT_TRUE(dispatcher.Start());
    for (int i = 1; i <= 5; ++i)
        dispatcher.Dispatch(At("v1", i), std::string("r"));
    ASSERT_TRUE(livetest::WaitFor([&] { return gate.Asked() == 1; }));

    std::thread stopper([&] { dispatcher.Stop(); });
    std::this_thread::sleep_for(20ms);
    gate.Open(); // the lookup in hand finishes; the rest are not looked up
    stopper.join();
    const auto got = out.All();
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(gate.Asked(), 1);
    EXPECT_FALSE(got[0].placeName.empty());
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(got[i].gpsTime, "2021-05-25 00:00:0" + std::to_string(i + 1));
        EXPECT_TRUE(got[i].placeName.empty());
    }

    // Stopped, an alarm is handed over on the caller's thread.
    dispatcher.Dispatch(At("v9", 9), std::nullopt);
    EXPECT_EQ(out.All().size(), 6u);
}

TEST(AlarmDispatcher, ABacklogIsHandedOverWithoutLookupsInOrder)
{
    Gate gate;
    Recorder out;
    std::atomic<int> lookups{0};
    AlarmDispatcher dispatcher(
        [&](double lon, double lat) {
            if (lookups++ == 0)
                return gate.Lookup(lon, lat);
            return std::string("fast");
        },
        out.Sink());
    ASSERT_TRUE(dispatcher.Start());
    const int total = static_cast<int>(AlarmDispatcher::kMaxWaiting) + 10;
    for (int i = 0; i < total; ++i) {
        Gpsinfo p = At("v1", 0);
        p.gpsTime = std::to_string(100000 + i);
        dispatcher.Dispatch(p, std::string("r"));
    }
    gate.Open();
    ASSERT_TRUE(livetest::WaitFor([&] { return out.All().size() == static_cast<std::size_t>(total); }));
    const auto got = out.All();
    for (int i = 0; i < total; ++i)
        ASSERT_EQ(got[i].gpsTime, std::to_string(100000 + i));
    // Alarms taken while the backlog was full went on without a name; the rest were looked up.
    EXPECT_LT(lookups.load(), total);
    EXPECT_EQ(got.back().placeName, "fast");
}

TEST(AlarmDispatcher, AnAlarmTakenWithTheMaximumWaitingGoesWithoutAName)
{
    Gate gate;
    Recorder out;
    AlarmDispatcher dispatcher([&](double lon, double lat) { return gate.Lookup(lon, lat); }, out.Sink());
    ASSERT_TRUE(dispatcher.Start());
    dispatcher.Dispatch(At("v1", 0), std::string("r"));
    ASSERT_TRUE(livetest::WaitFor([&] { return gate.Asked() == 1; })); // taken, its lookup stalls
    // Exactly the maximum waits behind it: the next one taken finds a full backlog, the one after
    // that one fewer.
    for (std::size_t i = 1; i <= AlarmDispatcher::kMaxWaiting; ++i) {
        Gpsinfo p = At("v1", 0);
        p.gpsTime = std::to_string(i);
        dispatcher.Dispatch(p, std::string("r"));
    }
    gate.Open();
    const std::size_t total = AlarmDispatcher::kMaxWaiting + 1;
    ASSERT_TRUE(livetest::WaitFor([&] { return out.All().size() == total; }));
    const auto got = out.All();
    EXPECT_FALSE(got[0].placeName.empty());
    EXPECT_EQ(got[1].gpsTime, "1");
    EXPECT_TRUE(got[1].placeName.empty());
    EXPECT_EQ(got[2].gpsTime, "2");
    EXPECT_FALSE(got[2].placeName.empty());
    EXPECT_EQ(gate.Asked(), static_cast<int>(total - 1));
}

} // namespace
