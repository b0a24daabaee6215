// A transfer given up by its owner's stop: the place-name service never answers, and the request
// in hand ends once the abort bound to its thread is set, long before its time-out.

#include "HttpSims.h"
#include "PushTestSupport.h"

#include "net/HttpClient.h"
#include "net/TransferAbort.h"
#include "net/PlaceNameRequests.h"
#include "support/MuteServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;


class TransferAbortTest : public HttpSims {
protected:
    void SetUp() override
    {
        HttpSims::SetUp();
        place->SetFailure(sim::HttpFailure::Stall);
        profile.SetTimeout(120s); // the program's time-out: only the abort can end the wait
    }
    void TearDown() override
    {
        place->SetFailure(sim::HttpFailure::None);
        HttpSims::TearDown();
    }
    std::string Url() const { return LocalUrl(place->Port(), "/geo/desc.ashx"); }
};

TEST_F(TransferAbortTest, AnAbortEndsTheRequestInHandOnItsThreadOnly)
{
    TransferAbort abort;
    std::atomic<bool> otherDone{false};
    // A transfer on another thread, outside any scope, is not touched by the flag.
    MuteServer mute;
    ASSERT_FALSE(mute.Url().empty());
    auto other = std::async(std::launch::async, [&] {
        std::string reply;
        HttpClient client(1500ms);
        const int result = client.Post(mute.Url().c_str(), "<x/>", reply);
        otherDone.store(true);
        return result;
    });
    auto inHand = std::async(std::launch::async, [&] {
        TransferAbort::Scope scope(abort);
        std::string address;
        return RequestAddress(address, nullptr, profile, info, 120.5, 30.5);
    });
    ASSERT_TRUE(pushtest::WaitFor([&] { return place->Received().Count() >= 1; }));
    std::this_thread::sleep_for(100ms); // the other transfer is out too
    const auto setAt = Clock::now();
    abort.Abort();
    const int result = inHand.get();
    EXPECT_NE(result, 0);
    EXPECT_NE(result, kTimedOut);
    EXPECT_LT(Clock::now() - setAt, 1500ms); // at once, not the two minutes
    EXPECT_FALSE(otherDone.load());
    EXPECT_EQ(other.get(), kTimedOut);
}

TEST_F(TransferAbortTest, AnAbortSetBeforehandSendsNothingAndScopesNest)
{
    TransferAbort set;
    set.Abort();
    TransferAbort clear;
    TransferAbort::Scope outer(set);
    std::string reply;
    const auto before = Clock::now();
    EXPECT_NE(HttpClient(120s).Post(Url().c_str(), "<x/>", reply), 0);
    {
        // The inner scope counts: its abort is clear, so the request goes out (and times out).
        TransferAbort::Scope inner(clear);
        EXPECT_EQ(HttpClient(200ms).Post(Url().c_str(), "<x/>", reply), kTimedOut);
    }
    EXPECT_NE(HttpClient(120s).Get(Url().c_str(), reply), 0);
    EXPECT_LT(Clock::now() - before, 10s);
    EXPECT_EQ(place->Received().Count(), 1u);
}

} // namespace
