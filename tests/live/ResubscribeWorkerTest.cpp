#include "LiveTestSupport.h"

#include "live/ResubscribeWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Step = ResubscribeWorker::Step;
using Kind = ResubscribeWorker::StepKind;

struct Sent {
    Kind kind;
    std::string target;
    Clock::time_point at;
};

class Log {
public:
    ResubscribeWorker::SendStep Sender(bool linkUp = true)
    {
        return [this, linkUp](const Step& step) {
            std::lock_guard guard(mutex);
            sent.push_back({step.kind, step.targetId, Clock::now()});
            return linkUp;
        };
    }
    std::vector<Sent> All()
    {
        std::lock_guard guard(mutex);
        return sent;
    }
    std::mutex mutex;
    std::vector<Sent> sent;
};

std::vector<Step> Steps(std::initializer_list<const char*> subscribe, std::initializer_list<const char*> query = {})
{
    std::vector<Step> steps;
    for (const char* id : subscribe)
        steps.push_back({Kind::Subscribe, id});
    for (const char* id : query)
        steps.push_back({Kind::QueryPosition, id});
    return steps;
}

TEST(ResubscribeWorker, SendsInOrderPacedAndReportsCompletion)
{
    constexpr auto kPace = 40ms;
    ResubscribeWorker worker(kPace);
    Log log;
    std::atomic<bool> complete{false};
    Clock::time_point completedAt;
    const auto begun = Clock::now();
    worker.Begin(Steps({"a", "b", "c"}, {"q1", "q2"}), log.Sender(), [&] {
        completedAt = Clock::now();
        complete = true;
    });
    EXPECT_LT(Clock::now() - begun, kPace); // Begin never waits for the run
    ASSERT_TRUE(livetest::WaitFor([&] { return complete.load(); }));

    const auto sent = log.All();
    ASSERT_EQ(sent.size(), 5u);
    const char* order[] = {"a", "b", "c", "q1", "q2"};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].target, order[i]);
        EXPECT_EQ(sent[i].kind, i < 3 ? Kind::Subscribe : Kind::QueryPosition);
        if (i > 0) {
            EXPECT_GE(sent[i].at - sent[i - 1].at, kPace) << i;
        }
    }
    EXPECT_GE(completedAt - sent.back().at, kPace); // the last step's pause belongs to the run
    EXPECT_FALSE(worker.IsRunning());
}

TEST(ResubscribeWorker, ANewLoginOrAClosedLinkAbandonsTheRun)
{
    ResubscribeWorker worker(30ms);
    Log first;
    std::atomic<bool> firstComplete{false};
    worker.Begin(Steps({"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"}), first.Sender(),
                 [&] { firstComplete = true; });
    ASSERT_TRUE(livetest::WaitFor([&] { return first.All().size() >= 2; }));

    Log second;
    std::atomic<bool> secondComplete{false};
    worker.Begin(Steps({"b1", "b2"}), second.Sender(), [&] { secondComplete = true; });
    const std::size_t firstCount = first.All().size();
    ASSERT_TRUE(livetest::WaitFor([&] { return secondComplete.load(); }));
    EXPECT_EQ(first.All().size(), firstCount); // nothing of the old run after the new login
    EXPECT_LT(firstCount, 8u);
    EXPECT_FALSE(firstComplete.load());
    EXPECT_EQ(second.All().size(), 2u);

    // The link is gone: the run ends at the failed send and never completes.
    Log closed;
    std::atomic<bool> closedComplete{false};
    worker.Begin(Steps({"c1", "c2", "c3"}), closed.Sender(false), [&] { closedComplete = true; });
    ASSERT_TRUE(livetest::WaitFor([&] { return !worker.IsRunning(); }));
    EXPECT_EQ(closed.All().size(), 1u);
    EXPECT_FALSE(closedComplete.load());
}

TEST(ResubscribeWorker, AbandonEndsAPauseAtOnce)
{
    ResubscribeWorker worker(10s);
    Log log;
    worker.Begin(Steps({"a", "b"}), log.Sender());
    ASSERT_TRUE(livetest::WaitFor([&] { return log.All().size() == 1; }));
    const auto start = Clock::now();
    worker.Abandon();
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_EQ(log.All().size(), 1u);
    EXPECT_FALSE(worker.IsRunning());

    // The next login's run is not held back by the abandon.
    Log next;
    worker.Begin(Steps({"n"}), next.Sender());
    ASSERT_TRUE(livetest::WaitFor([&] { return next.All().size() == 1; }));
    EXPECT_TRUE(worker.IsRunning()); // in the pause after its step
}

// Batches: `batch` steps back to back, then the pause; the next batch waits while the send queue
// is fuller than the room given. A long pause shows exactly what one batch is.
TEST(ResubscribeWorker, SendsABatchThenPausesAndWaitsForRoomInTheSendQueue)
{
    ResubscribeWorker worker(10s, 3, 100);
    std::atomic<std::size_t> waiting{0};
    worker.SetQueueDepth([&] { return waiting.load(); });
    Log log;
    worker.Begin(Steps({"a", "b", "c", "d", "e"}), log.Sender());
    ASSERT_TRUE(livetest::WaitFor([&] { return log.All().size() == 3; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(log.All().size(), 3u); // the rest waits for the pause
    worker.Abandon();

    // A full send queue holds the first batch back until frames have been written.
    ResubscribeWorker paced(20ms, 2, 100);
    paced.SetQueueDepth([&] { return waiting.load(); });
    waiting = 500;
    Log held;
    std::atomic<bool> complete{false};
    paced.Begin(Steps({"a", "b", "c"}), held.Sender(), [&] { complete = true; });
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(held.All().empty());
    waiting = 0;
    ASSERT_TRUE(livetest::WaitFor([&] { return complete.load(); }));
    const auto sent = held.All();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_LT(sent[1].at - sent[0].at, 20ms); // one batch
    EXPECT_GE(sent[2].at - sent[1].at, 20ms); // the next after the pause
}

// The monitoring commands' requests join the run in progress (after its steps) or start one;
// an abandoned run takes them with it.
TEST(ResubscribeWorker, AppendedStepsFollowTheRunInProgressOrStartOne)
{
    ResubscribeWorker worker(20ms, 2);
    Log login;
    std::atomic<bool> complete{false};
    worker.Begin(Steps({"a", "b", "c", "d"}), login.Sender(), [&] { complete = true; });
    Log unused;
    worker.Append(Steps({"m1"}, {"m1"}), unused.Sender());
    ASSERT_TRUE(livetest::WaitFor([&] { return complete.load(); }));
    auto sent = login.All();
    ASSERT_EQ(sent.size(), 6u); // the run's own sender took them
    EXPECT_EQ(sent[4].target, "m1");
    EXPECT_EQ(sent[5].kind, Kind::QueryPosition);
    EXPECT_TRUE(unused.All().empty());

    ASSERT_TRUE(livetest::WaitFor([&] { return !worker.IsRunning(); }));
    Log command;
    worker.Append(Steps({"n1", "n2"}), command.Sender());
    ASSERT_TRUE(livetest::WaitFor([&] { return command.All().size() == 2; }));

    ResubscribeWorker slow(10s, 1);
    Log first;
    slow.Begin(Steps({"x", "y"}), first.Sender());
    ASSERT_TRUE(livetest::WaitFor([&] { return first.All().size() == 1; }));
    slow.Append(Steps({"z"}), first.Sender());
    Log next;
    slow.Begin(Steps({"w"}), next.Sender()); // a new login
    ASSERT_TRUE(livetest::WaitFor([&] { return next.All().size() == 1; }));
    slow.Abandon();
    EXPECT_EQ(first.All().size(), 1u);
}

} // namespace
