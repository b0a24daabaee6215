#include "net/TransferAbort.h"
#include "ui/model/PlaceNameWorker.h"
#include "ui/model/RowPlaceNames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

bool WaitUntil(const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

Gpsinfo Alarmed(const std::string& target, double longitude, double latitude = 30.25)
{
    Gpsinfo position;
    position.targetId = target;
    position.longitude = longitude;
    position.latitude = latitude;
    position.alarmCode = 2;
    return position;
}

// A place-name service the test answers by hand: each lookup waits until the test opens the gate
// (or the worker's owner aborts it, as a transfer would end), then gives the set answer.
class ScriptedService {
public:
    bool Look(std::string& name, double longitude, double)
    {
        std::unique_lock lock(mutex_);
        asked_.push_back(longitude);
        changed_.notify_all();
        while (!open_ && !TransferAbort::OfThisThread()->Aborted())
            changed_.wait_for(lock, 1ms);
        if (!answers_ || TransferAbort::OfThisThread()->Aborted())
            return false;
        name = "near " + std::to_string(static_cast<int>(longitude));
        return true;
    }
    void Open(bool answers = true)
    {
        std::lock_guard guard(mutex_);
        open_ = true;
        answers_ = answers;
        changed_.notify_all();
    }
    std::size_t Asked() const
    {
        std::lock_guard guard(mutex_);
        return asked_.size();
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<double> asked_;
    bool open_ = false;
    bool answers_ = true;
};

class RowPlaceNamesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(worker.Start()); }
    void TearDown() override { worker.Stop(); }

    // Kept by the fixture, so that the worker stops (TearDown) before the names go.
    RowPlaceNames* MakeNames(RowPlaceNameOptions options = {})
    {
        options.clock = [this] { return std::chrono::steady_clock::time_point(now.load()); };
        made = std::make_unique<RowPlaceNames>(
            worker, [this](std::string& name, double x, double y) { return service.Look(name, x, y); },
            [this](const std::vector<std::string>& ids) {
                std::lock_guard guard(mutex);
                arrived.push_back(ids);
            },
            options);
        return made.get();
    }
    std::vector<std::vector<std::string>> Arrivals()
    {
        std::lock_guard guard(mutex);
        return arrived;
    }

    PlaceNameWorker worker;
    ScriptedService service;
    std::atomic<std::chrono::steady_clock::duration> now{std::chrono::hours(1)};
    std::mutex mutex;
    std::vector<std::vector<std::string>> arrived;
    std::unique_ptr<RowPlaceNames> made;
};

// A worker with room for one waiting lookup, and names on it; the worker stops before the names go.
struct SmallWorker {
    SmallWorker() { worker.Start(); }
    ~SmallWorker() { worker.Stop(); }
    PlaceNameWorker worker{1};
    ScriptedService service;
    RowPlaceNames names{worker, [this](std::string& name, double x, double y) { return service.Look(name, x, y); }, {}};
};

TEST_F(RowPlaceNamesTest, TheNameArrivesOnceAndEveryRowThatWaitedIsTold)
{
    RowPlaceNames* names = MakeNames();
    const PointText point = GcjPointText(120.5, 30.25);
    // Drawn at once, empty while the service is asked; every row at the point waits on one lookup.
    EXPECT_EQ(names->NameFor(Alarmed("car-1", 120.5)), "");
    EXPECT_EQ(names->NameFor(Alarmed("car-2", 120.5)), "");
    EXPECT_EQ(names->NameFor(Alarmed("car-1", 120.5)), "");
    EXPECT_TRUE(names->IsAsked(point));
    ASSERT_TRUE(WaitUntil([&] { return service.Asked() == 1; }));
    EXPECT_TRUE(Arrivals().empty());

    service.Open();
    ASSERT_TRUE(WaitUntil([&] { return !Arrivals().empty(); }));
    EXPECT_EQ(Arrivals(), (std::vector<std::vector<std::string>>{{"car-1", "car-2"}}));
    EXPECT_TRUE(names->IsKnown(point));
    EXPECT_EQ(names->NameFor(Alarmed("car-3", 120.5)), "near 120");
    EXPECT_EQ(names->NameFor(Alarmed("car-1", 120.5)), "near 120");
    EXPECT_EQ(service.Asked(), 1u);

    // A point at a 0 coordinate is never asked about.
    EXPECT_EQ(names->NameFor(Alarmed("car-4", 0)), "");
    EXPECT_EQ(names->NameFor(Alarmed("car-4", 120.5, 0)), "");
    EXPECT_EQ(service.Asked(), 1u);
}

TEST_F(RowPlaceNamesTest, AFailedPointIsNotAskedAgainWithinItsHoldTime)
{
    RowPlaceNameOptions options;
    options.failureHold = 30s;
    RowPlaceNames* names = MakeNames(options);
    const PointText point = GcjPointText(121.0, 30.25);
    service.Open(false);
    EXPECT_EQ(names->NameFor(Alarmed("car-1", 121.0)), "");
    ASSERT_TRUE(WaitUntil([&] { return names->IsHeld(point); }));
    EXPECT_FALSE(names->IsKnown(point));
    EXPECT_TRUE(Arrivals().empty()); // the row shows what it showed: nothing

    // Every refresh draws the row again; none asks until the hold is over.
    for (const auto later : {0s, 10s, 29s}) {
        now = std::chrono::hours(1) + later;
        EXPECT_EQ(names->NameFor(Alarmed("car-1", 121.0)), "");
        EXPECT_EQ(names->NameFor(Alarmed("car-2", 121.0)), "");
    }
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(service.Asked(), 1u);
    // Another point is asked meanwhile.
    EXPECT_EQ(names->NameFor(Alarmed("car-3", 122.0)), "");
    ASSERT_TRUE(WaitUntil([&] { return service.Asked() == 2; }));

    now = std::chrono::hours(1) + 30s;
    EXPECT_FALSE(names->IsHeld(point));
    EXPECT_EQ(names->NameFor(Alarmed("car-1", 121.0)), "");
    ASSERT_TRUE(WaitUntil([&] { return service.Asked() == 3; }));
}

TEST_F(RowPlaceNamesTest, WhatIsKeptAndWhatWaitsIsBounded)
{
    RowPlaceNameOptions options;
    options.maxKept = 2;
    RowPlaceNames* names = MakeNames(options);
    service.Open();
    for (const double x : {101.0, 102.0, 103.0}) {
        names->NameFor(Alarmed("car", x));
        ASSERT_TRUE(WaitUntil([&] { return names->IsKnown(GcjPointText(x, 30.25)); }));
    }
    // The oldest name went first.
    EXPECT_FALSE(names->IsKnown(GcjPointText(101.0, 30.25)));
    EXPECT_TRUE(names->IsKnown(GcjPointText(103.0, 30.25)));

    // A full worker refuses the lookup: the point is asked again when its row is next drawn.
    SmallWorker small;
    ASSERT_TRUE(small.worker.IsRunning());
    small.names.NameFor(Alarmed("a", 111.0));
    ASSERT_TRUE(WaitUntil([&] { return small.service.Asked() == 1; })); // in hand
    small.names.NameFor(Alarmed("b", 112.0));                             // waits
    small.names.NameFor(Alarmed("c", 113.0));                             // refused
    EXPECT_TRUE(small.names.IsAsked(GcjPointText(112.0, 30.25)));
    EXPECT_FALSE(small.names.IsAsked(GcjPointText(113.0, 30.25)));
    small.service.Open();
    ASSERT_TRUE(WaitUntil([&] { return small.names.IsKnown(GcjPointText(112.0, 30.25)); }));
    small.names.NameFor(Alarmed("c", 113.0));
    ASSERT_TRUE(WaitUntil([&] { return small.names.IsKnown(GcjPointText(113.0, 30.25)); }));
}

// The owner's stop abandons the lookup in hand (its transfer sees the abort) and drops what waits;
// a lookup that throws ends only itself.
TEST(PlaceNameWorker, StopAbandonsTheLookupInHandAndDropsTheRest)
{
    PlaceNameWorker worker;
    EXPECT_FALSE(worker.Post([] {})); // not running
    ASSERT_TRUE(worker.Start());
    EXPECT_FALSE(worker.Start());
    std::atomic<int> ran{0};
    ASSERT_TRUE(worker.Post([] { throw std::runtime_error("lost"); }));
    ASSERT_TRUE(worker.Post([&] { ++ran; }));
    ASSERT_TRUE(WaitUntil([&] { return ran == 1; }));

    std::atomic<bool> inHand{false};
    std::atomic<bool> sawAbort{false};
    ASSERT_TRUE(worker.Post([&] {
        inHand = true;
        TransferAbort* abort = TransferAbort::OfThisThread();
        while (abort && !abort->Aborted())
            std::this_thread::sleep_for(1ms);
        sawAbort = abort != nullptr;
    }));
    ASSERT_TRUE(worker.Post([&] { ++ran; }));
    ASSERT_TRUE(WaitUntil([&] { return inHand.load(); }));
    EXPECT_EQ(worker.WaitingCount(), 1u);
    worker.Stop();
    EXPECT_TRUE(sawAbort);
    EXPECT_EQ(ran, 1); // the waiting one was dropped
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_FALSE(worker.Post([] {}));

    // Started again, with an abort of its own that is not set.
    ASSERT_TRUE(worker.Start());
    std::atomic<bool> aborted{true};
    ASSERT_TRUE(worker.Post([&] { aborted = TransferAbort::OfThisThread()->Aborted(); }));
    ASSERT_TRUE(WaitUntil([&] { return !aborted.load(); }));
    worker.Stop();
}

} // namespace
