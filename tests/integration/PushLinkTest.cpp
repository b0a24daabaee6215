// The push link against the simulated push server, with a short tick.

#include "PushTestSupport.h"

#include "push/PosPush.h"
#include "push/PushFrames.h"
#include "push/TcpClient.h"
#include "push/TcpCommand.h"
#include "util/GuidHelpers.h"
#include "util/TextHelpers.h"
#include "sim/push/PushServer.h"

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <mutex>
#include <vector>

using namespace pushtest;
using namespace std::chrono;

namespace {

std::string Field(const std::string& raw, std::size_t at, std::size_t size)
{
    return raw.substr(at, size);
}

class PushLink : public ::testing::Test {
protected:
    PushLink()
    {
        client.SetLoginResultCallback([this](int result) {
            std::lock_guard guard(mutex);
            results.push_back(result);
            if (onLogin)
                onLogin(result);
        });
        client.RegisterHandler(CmdPositionPush, [this](const TcpHeader& frame) {
            PosPush p;
            std::lock_guard guard(mutex);
            if (p.Parse(frame.body.data(), frame.body.size()))
                positions.push_back(p);
            else
                badBodies++;
        });
    }

    void SetUp() override
    {
        server.SetPushRate(0); // positions only where a test pushes them
        ASSERT_TRUE(server.Start(0));
    }

    void TearDown() override
    {
        client.Stop();
        server.Stop();
    }

    bool StartClient(const std::string& user = "demo", const std::string& password = "secret")
    {
        return client.Start("127.0.0.1", user, server.Port(), password);
    }

    std::vector<int> Results()
    {
        std::lock_guard guard(mutex);
        return results;
    }

    std::size_t PositionCount()
    {
        std::lock_guard guard(mutex);
        return positions.size();
    }

    std::size_t Count(const std::string& kind) { return server.Received().OfKind(kind).size(); }

    bool WaitLogins(std::size_t n) { return WaitFor([&] { return Count("login") >= n; }); }
    bool WaitResults(std::size_t n) { return WaitFor([&] { return Results().size() >= n; }); }

    // Kinds of the frames received after the n-th login (counted from 1) up to and including the next.
    std::vector<std::string> KindsAfterLogin(std::size_t n)
    {
        std::vector<std::string> kinds;
        std::size_t logins = 0;
        for (const auto& r : server.Received().All()) {
            if (logins == n)
                kinds.push_back(r.kind);
            if (r.kind == "login" && ++logins > n)
                break;
        }
        return kinds;
    }

    sim::PushServer server{SmallFixture()};
    TcpClient client{kTick};
    std::mutex mutex;
    std::vector<int> results;
    std::function<void(int)> onLogin;
    std::vector<PosPush> positions;
    int badBodies = 0;
};

double Ticks(steady_clock::duration d)
{
    return duration<double>(d).count() / duration<double>(kTick).count();
}

} // namespace

TEST_F(PushLink, StartsWithoutConnectingThenLogsInAndKeepsAlive)
{
    ASSERT_TRUE(StartClient());
    EXPECT_EQ(server.AcceptedCount(), 0u); // the first tick connects

    ASSERT_TRUE(WaitResults(1));
    EXPECT_EQ(Results()[0], 0);
    const std::string session = client.GetSessionId();
    ASSERT_EQ(session.size(), 36u);
    EXPECT_NE(session, "00000000-0000-0000-0000-000000000000");

    const auto login = server.Received().OfKind("login");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].raw.size(), 76u);
    EXPECT_EQ(Field(login[0].raw, 28, 16), std::string(16, '\0')); // no session yet
    EXPECT_EQ(Field(login[0].raw, 44, 16), std::string("demo") + std::string(12, '\0'));
    EXPECT_EQ(Field(login[0].raw, 60, 16), std::string("secret") + std::string(10, '\0'));

    ASSERT_TRUE(WaitFor([&] { return Count("heartbeat") >= 2; }));
    const auto beats = server.Received().OfKind("heartbeat");
    for (const auto& beat : beats) {
        EXPECT_EQ(beat.raw.size(), 44u);
        EXPECT_EQ(Field(beat.raw, 28, 16), TextToGuid(session)); // the session of the login
    }
    // One keep-alive every 21 ticks; generous bounds, the point is "not every tick, not never".
    EXPECT_GT(Ticks(beats[0].at - login[0].at), 15);
    EXPECT_LT(Ticks(beats[0].at - login[0].at), 40);
    EXPECT_GT(Ticks(beats[1].at - beats[0].at), 15);
    EXPECT_EQ(server.AcceptedCount(), 1u);
}

TEST_F(PushLink, LoginResultsPassToTheCallbackAndAFailedLoginIsRetried)
{
    struct Case {
        const char* user;
        const char* password;
        int expected;
    };
    const Case cases[] = {
        {"demo", "wrong", 2},
        {"nobody", "secret", 1},
        {"\xB5\xF7\xB6\xC8\xD4\xB1", "\xC3\xDC\xC2\xEB", 0}, // a Chinese account, code page 936 on the wire
    };
    for (const auto& c : cases) {
        sim::PushServer peer(SmallFixture());
        ASSERT_TRUE(peer.Start(0));
        std::mutex m;
        std::vector<int> seen;
        TcpClient link(kTick);
        link.SetLoginResultCallback([&](int r) {
            std::lock_guard guard(m);
            seen.push_back(r);
        });
        ASSERT_TRUE(link.Start("127.0.0.1", c.user, peer.Port(), c.password));
        const std::size_t wanted = c.expected == 0 ? 1 : 2;
        ASSERT_TRUE(WaitFor([&] {
            std::lock_guard guard(m);
            return seen.size() >= wanted;
        })) << c.user;
        link.Stop();
        std::lock_guard guard(m);
        for (int r : seen)
            EXPECT_EQ(r, c.expected) << c.user;
        if (c.expected != 0) {
            EXPECT_EQ(link.GetSessionId(), "") << c.user;
            EXPECT_GE(peer.AcceptedCount(), 2u) << "a failed login is tried again at the next tick";
        } else {
            EXPECT_EQ(link.GetSessionId().size(), 36u);
        }
    }
}

TEST_F(PushLink, SubscriptionsQueriesAndDeviceMessages)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> replies; // command, status
    std::vector<PosPush> answers;
    client.RegisterHandler(CmdSubscribeReply, [&](const TcpHeader& f) {
        std::lock_guard guard(mutex);
        replies.emplace_back(f.command, f.status);
    });
    client.RegisterHandler(CmdUnsubscribeReply, [&](const TcpHeader& f) {
        std::lock_guard guard(mutex);
        replies.emplace_back(f.command, f.status);
    });
    client.RegisterHandler(CmdQueryPosition, [&](const TcpHeader& f) {
        PosPush p;
        std::lock_guard guard(mutex);
        if (p.Parse(f.body.data(), f.body.size()))
            answers.push_back(p);
    });
    auto replyCount = [&] {
        std::lock_guard guard(mutex);
        return replies.size();
    };
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(WaitResults(1));

    EXPECT_TRUE(client.Subscribe(kTargetA, NewUuidText()));
    EXPECT_TRUE(client.Subscribe(kUnknownTarget, NewUuidText()));
    EXPECT_FALSE(client.Subscribe("not a uuid", NewUuidText()));
    EXPECT_FALSE(client.QueryPosition("1234", NewUuidText()));
    ASSERT_TRUE(WaitFor([&] { return replyCount() >= 2; }));
    EXPECT_EQ(Count("subscribe"), 2u);

    ASSERT_TRUE(client.QueryPosition(kTargetA, NewUuidText()));
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard guard(mutex);
        return !answers.empty();
    }));
    {
        std::lock_guard guard(mutex);
        const PosPush& p = answers[0];
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.targetId.data()), 16), TextToGuid(kTargetA));
        EXPECT_GE(p.longitude, 116300000u); // on the fixture's road
        EXPECT_LE(p.longitude, 116350000u);
        EXPECT_GE(p.latitude, 39900000u);
        EXPECT_LE(p.latitude, 39950000u);
        EXPECT_EQ(p.speed, 6000);
    }

    server.PushBurst(3);
    ASSERT_TRUE(WaitFor([&] { return PositionCount() >= 3; }));

    const std::string messageId = NewUuidText();
    const std::string text = Utf8ToAnsi("请回电话");
    ASSERT_TRUE(client.SendDeviceMessage(text, messageId, kTargetA, "13800138000"));
    ASSERT_TRUE(WaitFor([&] { return Count("device-message") == 1; }));
    EXPECT_EQ(server.Received().OfKind("device-message")[0].raw,
              BuildDeviceMessageFrame(messageId, client.GetSessionId(), kTargetA, "13800138000", text));

    ASSERT_TRUE(client.Unsubscribe(kTargetA, NewUuidText()));
    ASSERT_TRUE(WaitFor([&] { return replyCount() >= 3; }));
    server.PushBurst(1); // nothing subscribed any more
    {
        std::lock_guard guard(mutex);
        const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
            {CmdSubscribeReply, 0}, {CmdSubscribeReply, 20}, {CmdUnsubscribeReply, 0}};
        EXPECT_EQ(replies, expected);
    }
    ASSERT_TRUE(client.QueryPosition(kTargetB, NewUuidText())); // a round trip orders the check below
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard guard(mutex);
        return answers.size() >= 2;
    }));
    EXPECT_EQ(PositionCount(), 3u);
    EXPECT_EQ(badBodies, 0);
}

TEST_F(PushLink, SilenceMakesTheThirdKeepAliveTickReconnect)
{
    // The server answers the login and then sends nothing more.
    onLogin = [this](int) { server.SetSilent(true); };
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(WaitLogins(2));
    EXPECT_EQ(KindsAfterLogin(1), (std::vector<std::string>{"heartbeat", "heartbeat", "login"}));
    const auto logins = server.Received().OfKind("login");
    EXPECT_GT(Ticks(logins[1].at - logins[0].at), 60); // not before the silence limit
    EXPECT_EQ(server.AcceptedCount(), 2u);

    // The new connection is not logged in until its own reply comes: as the reply to the second
    // login was never sent, the next tick logs in again instead of sending a keep-alive.
    {
        std::lock_guard guard(mutex);
        onLogin = nullptr;
    }
    server.SetSilent(false);
    ASSERT_TRUE(WaitLogins(3));
    EXPECT_EQ(KindsAfterLogin(2), std::vector<std::string>{"login"});
    ASSERT_TRUE(WaitResults(2));
    EXPECT_EQ(Results(), (std::vector<int>{0, 0}));
}

TEST_F(PushLink, UnansweredLoginIsRetriedOnANewConnectionEveryTick)
{
    server.SetMuteLogin(true);
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(WaitFor([&] { return server.AcceptedCount() >= 3; }));
    EXPECT_TRUE(Results().empty());
    EXPECT_EQ(Count("heartbeat"), 0u); // never logged in, so never kept alive
    const auto logins = server.Received().OfKind("login");
    ASSERT_GE(logins.size(), 2u);
    EXPECT_GT(Ticks(logins[1].at - logins[0].at), 15); // once per keep-alive period

    server.SetMuteLogin(false);
    ASSERT_TRUE(WaitResults(1));
    EXPECT_EQ(Results()[0], 0);
}

TEST_F(PushLink, ReconnectsAfterTheServerIsKilledAndRestarted)
{
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(WaitResults(1));
    const std::string firstSession = client.GetSessionId();
    const std::uint16_t port = server.Port();

    server.Stop();
    std::this_thread::sleep_for(kTick * 50); // a couple of refused attempts
    ASSERT_TRUE(server.Start(port));
    ASSERT_TRUE(WaitResults(2));
    EXPECT_EQ(Results(), (std::vector<int>{0, 0}));
    EXPECT_NE(client.GetSessionId(), firstSession);

    ASSERT_TRUE(client.Subscribe(kTargetA, NewUuidText()));
    ASSERT_TRUE(WaitFor([&] { return Count("subscribe") == 1; }));
    EXPECT_EQ(Field(server.Received().OfKind("subscribe")[0].raw, 28, 16), TextToGuid(client.GetSessionId()));
}

TEST_F(PushLink, FramesSplitAcrossReadsAndManyInOneRead)
{
    server.SetSplitFrames(true); // the login reply and everything after come in 7-byte pieces
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(WaitResults(1));
    ASSERT_TRUE(client.Subscribe(kTargetA, NewUuidText()));
    ASSERT_TRUE(client.Subscribe(kTargetB, NewUuidText()));
    ASSERT_TRUE(WaitFor([&] { return Count("subscribe") == 2; }));
    std::this_thread::sleep_for(milliseconds(100)); // let the split replies drain

    server.PushBurst(3);
    ASSERT_TRUE(WaitFor([&] { return PositionCount() >= 6; }));
    server.SetSplitFrames(false);
    server.PushBurst(100); // 200 frames in one write
    ASSERT_TRUE(WaitFor([&] { return PositionCount() >= 206; }));
    std::this_thread::sleep_for(milliseconds(50));

    std::lock_guard guard(mutex);
    EXPECT_EQ(positions.size(), 206u);
    EXPECT_EQ(badBodies, 0);
    std::map<std::string, int> perTarget;
    for (const auto& p : positions)
        perTarget[GuidToText(p.targetId.data())]++;
    EXPECT_EQ(perTarget[kTargetA], 103);
    EXPECT_EQ(perTarget[kTargetB], 103);
}

TEST_F(PushLink, CorruptLengthClosesTheLinkAndTheFailedKeepAliveBringsItBack)
{
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(WaitResults(1));
    ASSERT_TRUE(client.Subscribe(kTargetA, NewUuidText()));
    ASSERT_TRUE(WaitFor([&] { return Count("subscribe") == 1; }));

    const auto corruptAt = steady_clock::now();
    server.SendCorruptLength(65536);
    server.PushBurst(2); // after the corrupt header: never handled
    ASSERT_TRUE(WaitFor([&] { return server.LoggedInCount() == 0; })); // the client closed

    // The closed socket makes the next keep-alive fail, which reconnects at the tick after it,
    // well before the 60-tick silence limit.
    ASSERT_TRUE(WaitLogins(2));
    EXPECT_LT(Ticks(server.Received().OfKind("login")[1].at - corruptAt), 60); // the silence rule needs more than 60
    EXPECT_EQ(KindsAfterLogin(1), (std::vector<std::string>{"subscribe", "login"}));
    ASSERT_TRUE(WaitResults(2));
    EXPECT_EQ(PositionCount(), 0u);
}

TEST_F(PushLink, APeerThatTricklesAFrameCountsAsSilentAndTheLinkReconnects)
{
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(WaitResults(1));
    ASSERT_TRUE(client.Subscribe(kTargetA, NewUuidText()));
    ASSERT_TRUE(WaitFor([&] { return Count("subscribe") == 1; }));
    std::this_thread::sleep_for(kTick * 2); // the subscription's reply is the last whole frame

    // Two ticks a byte: a position's 85 body bytes would take 170 ticks, its bytes never stop
    // coming, and yet no frame is whole for far longer than the 60-tick limit.
    const auto start = steady_clock::now();
    server.SetTrickle(kTick * 2);
    auto trickling = std::async(std::launch::async, [&] { server.PushBurst(1); });
    ASSERT_TRUE(WaitLogins(2));
    EXPECT_LT(Ticks(server.Received().OfKind("login")[1].at - start), 120); // 60 + a keep-alive period
    server.SetTrickle(milliseconds(0));
    trickling.get(); // the client's close ended the trickle
    ASSERT_TRUE(WaitResults(2));
    EXPECT_EQ(Results(), (std::vector<int>{0, 0}));
    EXPECT_EQ(PositionCount(), 0u);
    EXPECT_EQ(server.AcceptedCount(), 2u);
}

TEST_F(PushLink, StopReturnsPromptlyWhileThePeerPushesFlatOut)
{
    std::atomic<bool> stopped{false};
    std::atomic<int> afterStop{0};
    client.RegisterHandler(CmdPositionPush, [&](const TcpHeader&) {
        if (stopped.load())
            afterStop++;
        std::lock_guard guard(mutex);
        positions.emplace_back();
    });
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(WaitResults(1));
    ASSERT_TRUE(client.Subscribe(kTargetA, NewUuidText()));
    server.SetPushRate(1e9);
    ASSERT_TRUE(WaitFor([&] { return PositionCount() > 2000; }));

    const auto before = steady_clock::now();
    client.Stop();
    stopped.store(true);
    EXPECT_LT(steady_clock::now() - before, seconds(3));
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(afterStop.load(), 0); // no handler runs once Stop has returned
    EXPECT_FALSE(client.Subscribe(kTargetA, NewUuidText()));
}

TEST_F(PushLink, FramesSentFromASlowHandlerGoOutWhileItRuns)
{
    // As the re-subscription after a login does: send, pause, send, on the reading thread.
    onLogin = [this](int) {
        for (const std::string& target : {kTargetA, kTargetB, kTargetA}) {
            client.SocketSide().SendSubscribe(NewUuidText(), target, client.GetSessionId());
            std::this_thread::sleep_for(milliseconds(100));
        }
    };
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(WaitFor([&] { return Count("subscribe") == 3; }));
    const auto subscribes = server.Received().OfKind("subscribe");
    EXPECT_GT(subscribes[1].at - subscribes[0].at, milliseconds(60));
    EXPECT_GT(subscribes[2].at - subscribes[1].at, milliseconds(60));
    EXPECT_EQ(Field(subscribes[0].raw, 28, 16), TextToGuid(client.GetSessionId()));
}
