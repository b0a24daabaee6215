// The live road against a misbehaving push server, one case per failure mode: each ends without a
// crash and without a wait past its bound (counted in the link's short ticks), in a clear state
// (the link stays or has reconnected and logged in again), with the positions of the account's
// targets as they were, and a position pushed afterwards still arriving.

#include "LiveRoadSupport.h"
#include "PushTestSupport.h"

#include "live/CDataManager.h"
#include "rules/StopAlarmCheck.h"
#include "sim/push/PushServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using pushtest::kTargetA;
using pushtest::kTargetB;
using pushtest::kTick;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kTicksPerHour = 36000000000ULL;

// What the test compares of a cached position.
std::string Summary(const Gpsinfo& p)
{
    return p.targetId + " " + p.gpsTime + " " + std::to_string(p.longitude) + "," + std::to_string(p.latitude) + " " +
           std::to_string(p.speed);
}

std::map<std::string, std::string> CacheOf(const CDataManager& manager)
{
    std::vector<Gpsinfo> all;
    manager.Live().positions.GetAll(all);
    std::map<std::string, std::string> out;
    for (const auto& p : all)
        out[p.targetId] = Summary(p);
    return out;
}

struct Case {
    const char* name;
    // Where the targets' known positions are in time, from the simulator's now: the positions
    // the server makes (now) must be newer than them, except where older ones are the fault.
    std::int64_t knownHoursFromNow;
    // Starts the misbehaviour on the server.
    std::function<void(sim::PushServer&)> misbehave;
    // Ends it, once the client has reacted (given up the connection, where it must).
    std::function<void(sim::PushServer&)> recover;
    bool reconnects; // the client must give up the connection and log in on a new one
    int boundTicks;  // the longest each step of the case may take
};

// The live road as the program runs it, logged in as the small fixture's account, both of its
// targets in the account's cache and monitored.
std::unique_ptr<CDataManager> MakeManager(StopAlarmCheck& stopCheck)
{
    auto manager = std::make_unique<CDataManager>(CDataManager::Timing{kTick, 5ms, 5ms});
    manager->SetStopAlarmCheck(&stopCheck);
    for (const std::string& id : {kTargetA, kTargetB}) {
        TargetInfo target;
        target.id = id;
        manager->Account().targets.Set(id, target, true);
        manager->Live().monitored.Add(id);
    }
    return manager;
}

bool WaitTicks(const std::function<bool()>& done, int ticks)
{
    return pushtest::WaitFor(done, std::chrono::duration_cast<std::chrono::milliseconds>(kTick * ticks));
}

TEST(PushFailureModes, EachEndsInAClearStateWithTheCachesAsTheyWere)
{
    std::future<void> trickling;
    const std::vector<Case> cases = {
        {"a frame's header, then one byte every two ticks", -24,
         [&](sim::PushServer& s) {
             s.SetTrickle(kTick * 2);
             trickling = std::async(std::launch::async, [&s] { s.PushBurst(1); });
         },
         [&](sim::PushServer& s) {
             s.SetTrickle(0ms);
             trickling.get();
         },
         true, 200},
        {"a flood of target ids the account does not have", -24,
         [](sim::PushServer& s) { ASSERT_EQ(s.FloodUnknownTargets(20000), 20000u); }, nullptr, false, 200},
        {"coordinates off the earth", -24,
         [](sim::PushServer& s) {
             s.SetPositionFault(sim::PushServer::PositionFault::OffTheEarth);
             s.PushBurst(5);
         },
         [](sim::PushServer& s) { s.SetPositionFault(sim::PushServer::PositionFault::None); }, false, 200},
        {"GPS times that cannot be read", -24,
         [](sim::PushServer& s) {
             s.SetPositionFault(sim::PushServer::PositionFault::UnreadableTime);
             s.PushBurst(5);
         },
         [](sim::PushServer& s) { s.SetPositionFault(sim::PushServer::PositionFault::None); }, false, 200},
        {"positions older than the known ones", +1,
         [](sim::PushServer& s) {
             s.SetPositionFault(sim::PushServer::PositionFault::OlderTimes);
             s.PushBurst(5);
         },
         [](sim::PushServer& s) { s.SetPositionFault(sim::PushServer::PositionFault::None); }, false, 200},
        {"silence after the login", -24, [](sim::PushServer& s) { s.SetSilent(true); },
         [](sim::PushServer& s) { s.SetSilent(false); }, true, 200},
        {"a length outside the frame range", -24,
         [](sim::PushServer& s) {
             s.SendCorruptLength(65536);
             s.PushBurst(2); // after the corrupt header: never read
         },
         nullptr, true, 200},
        {"logins no longer answered after a close", -24,
         [](sim::PushServer& s) {
             s.SetMuteLogin(true);
             s.CloseConnections();
         },
         [](sim::PushServer& s) { s.SetMuteLogin(false); }, true, 200},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::PushServer server(pushtest::SmallFixture());
        ASSERT_TRUE(server.Start(0));
        server.SetPushRate(0);
        StopAlarmCheck stopCheck;
        std::unique_ptr<CDataManager> manager = MakeManager(stopCheck);
        ASSERT_TRUE(manager->Start("127.0.0.1", server.Port(), "demo", "secret"));
        ASSERT_TRUE(WaitTicks([&] { return server.Received().OfKind("subscribe").size() == 2; }, 200));

        // The known positions of both targets.
        const std::uint64_t now = sim::push::NowTicks();
        const std::uint64_t known = now + static_cast<std::uint64_t>(c.knownHoursFromNow * std::int64_t(kTicksPerHour));
        ASSERT_EQ(server.PushPosition(liveroad::Pushed(kTargetA, known, 30)), 1);
        ASSERT_EQ(server.PushPosition(liveroad::Pushed(kTargetB, known, 31)), 1);
        ASSERT_TRUE(WaitTicks([&] { return CacheOf(*manager).size() == 2; }, 200));
        const auto before = CacheOf(*manager);

        const auto start = Clock::now();
        c.misbehave(server);
        if (c.reconnects) {
            // The old connection is given up and a new one logs in; none of it waits past the bound.
            ASSERT_TRUE(WaitTicks([&] { return server.Received().OfKind("login").size() >= 2; }, c.boundTicks));
            if (c.recover)
                c.recover(server);
            ASSERT_TRUE(WaitTicks(
                [&] { return server.LoggedInCount() == 1 && server.Received().OfKind("subscribe").size() >= 4; },
                c.boundTicks));
            EXPECT_GE(server.AcceptedCount(), 2u);
        } else if (c.recover) {
            c.recover(server);
        }
        EXPECT_EQ(manager->LastPushLoginResult(), 0);

        // A position pushed now still arrives, behind whatever the server sent before it; then
        // the cache holds it and, for the other target, exactly what it held before.
        const std::uint64_t later = known + 2 * kTicksPerHour;
        ASSERT_EQ(server.PushPosition(liveroad::Pushed(kTargetA, later, 32)), 1);
        Gpsinfo a;
        ASSERT_TRUE(WaitTicks([&] { return manager->Live().positions.Get(kTargetA, &a) && a.speed == 32; },
                              c.boundTicks));
        auto expected = before;
        expected[kTargetA] = Summary(a);
        EXPECT_EQ(CacheOf(*manager), expected);
        if (!c.reconnects) {
            EXPECT_EQ(server.AcceptedCount(), 1u); // the link stayed up throughout
        }
        EXPECT_LT(Clock::now() - start, kTick * (2 * c.boundTicks + 100));

        const auto stopping = Clock::now();
        manager.reset();
        EXPECT_LT(Clock::now() - stopping, 2s);
        server.Stop();
    }
}

} // namespace
