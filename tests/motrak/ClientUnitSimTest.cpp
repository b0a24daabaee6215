// Client units against the simulated load balancer and management server: the LB query,
// registration and its results, heartbeats, reconnection and shut-down.

#include "SimHarness.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace motrak_test;
using Clock = std::chrono::steady_clock;

namespace {

std::vector<std::string> Devices(int unit)
{
    std::vector<std::string> ids;
    PU_LIST_S* head = Vehicle_GetPUList(unit);
    for (PU_LIST_S* n = head; n; n = n->next)
        ids.push_back(n->szPuId);
    Vehicle_FreePUList(head);
    return ids;
}

} // namespace

TEST_F(MotrakSimTest, QueryLbThenRegister)
{
    char cms[32] = {};
    unsigned short port = 0;
    ASSERT_EQ(Vehicle_QueryLB(unit_, "127.0.0.1", lb_->Port(), cms, &port), 0);
    EXPECT_STREQ(cms, "127.0.0.1");
    EXPECT_EQ(port, cms_->Port());
    EXPECT_EQ(lb_->Received().All().at(0).raw,
              "<iq type='get'><query xmlns='vexorcar:signaling:querylb'><id>200000001</id></query></iq>");

    ASSERT_EQ(Vehicle_Register(unit_, cms, port), 0);
    // MD5 of "secret-pass".
    EXPECT_EQ(cms_->Received().OfKind("register").at(0).raw,
              "<iq type='get'><query xmlns='vexorcar:signaling:register'><id>200000001</id>"
              "<passwd>591fac3e56ffbdc6f310c1b646050c09</passwd><type>2</type></query></iq>");
    EXPECT_EQ(Devices(unit_), (std::vector<std::string>{"100000003", "100000002", "100000001"}));
    EXPECT_STREQ(Vehicle_GetMysqlUser(unit_), "dbu");
    EXPECT_STREQ(Vehicle_GetMysqlPasswd(unit_), "db-secret");
    EXPECT_EQ(Vehicle_GetUserRight(unit_), 1);
    EXPECT_EQ(Log().find("db-secret"), std::string::npos);
}

TEST_F(MotrakSimTest, LoadBalancerReplies)
{
    char cms[32] = {};
    unsigned short port = 0;
    lb_->SetReplyBody("<result>500</result><address>10.0.0.9</address><port>5501</port>");
    EXPECT_EQ(Vehicle_QueryLB(unit_, "127.0.0.1", lb_->Port(), cms, &port), 0) << "the result is not examined";
    EXPECT_STREQ(cms, "10.0.0.9");
    EXPECT_EQ(port, 5501);

    lb_->SetReplyBody("<result>200</result><address>10.0.0.9</address>");
    EXPECT_EQ(Vehicle_QueryLB(unit_, "127.0.0.1", lb_->Port(), cms, &port), -1);
    EXPECT_EQ(Vehicle_GetLastError(), 4);
    EXPECT_TRUE(Log().find("\tParserQueryLb return not 2xxOK <iq type='get'>") != std::string::npos);

    lb_->SetReplyBody("<result>200</result><address>" + std::string(40, '9') + "</address><port>1</port>");
    EXPECT_EQ(Vehicle_QueryLB(unit_, "127.0.0.1", lb_->Port(), cms, &port), 0);
    EXPECT_EQ(std::string(cms), std::string(31, '9')) << "the address is cut to the caller's 32 bytes";
}

TEST_F(MotrakSimTest, RegisterResultCodes)
{
    struct Case {
        const char* result; // nullptr: the simulator's own answer for a wrong password
        int error;
        const char* line;
    } cases[] = {
        {"403", 18, "RealRegister Id Not Exist\n"},
        {"404", 19, "RealRegister Id Already Logined\n"},
        {"503", 20, "RealRegister Password\n"},
        {"", 21, "RealRegister find no result segment\n"},
    };
    for (const Case& c : cases) {
        cms_->SetRegisterResult(std::string(c.result));
        EXPECT_EQ(RegisterUnit(), -1) << c.result;
        EXPECT_EQ(Vehicle_GetLastError(), c.error) << c.result;
        EXPECT_TRUE(Logged(c.line)) << c.result;
    }
    EXPECT_NE(Log().find("\tDEBUG: LogFile.cpp:"), std::string::npos) << "result lines carry the writer's level";
    EXPECT_STREQ(Vehicle_GetStrLastError(), "Unknow Error");

    cms_->SetRegisterResult(std::string("401"));
    EXPECT_EQ(RegisterUnit(), -1);
    EXPECT_EQ(Vehicle_GetLastError(), 21) << "a 401 leaves the code as it was";

    // Without a forced result the simulator checks the digest against the account.
    cms_->SetRegisterResult(std::nullopt);
    int other = Vehicle_CreateCU("200000001", "wrong");
    EXPECT_EQ(Vehicle_Register(other, "127.0.0.1", cms_->Port()), -1);
    EXPECT_EQ(Vehicle_GetLastError(), 20);
    int unknown = Vehicle_CreateCU("200000099", "secret-pass");
    EXPECT_EQ(Vehicle_Register(unknown, "127.0.0.1", cms_->Port()), -1);
    EXPECT_EQ(Vehicle_GetLastError(), 18);

    // A failed registration leaves the unit created; it may try again.
    EXPECT_EQ(RegisterUnit(), 0);
}

TEST_F(MotrakSimTest, RegisterWithoutAnswerOrServer)
{
    cms_->SetRegisterSilent(true);
    auto start = Clock::now();
    EXPECT_EQ(RegisterUnit(), -1);
    EXPECT_EQ(Vehicle_GetLastError(), 11);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(ShortTiming().replyWaitMs - 100));
    EXPECT_NE(Log().find("\tRealRegister RecvPacket Error, errno = "), std::string::npos);

    std::uint16_t port = cms_->Port();
    cms_->Stop();
    EXPECT_EQ(Vehicle_Register(unit_, "127.0.0.1", port), -1);
    EXPECT_EQ(Vehicle_GetLastError(), 4);
    EXPECT_TRUE(Logged("RealRegister Connect To CMS Fail\n"));
}

TEST_F(MotrakSimTest, RegisterReplyInPiecesIsReadWhole)
{
    sim::video::VideoCmsService::Delivery split;
    split.split = true;
    cms_->SetDelivery(split);
    // The register reply is written in two pieces as well.
    ASSERT_EQ(RegisterUnit(), 0);
    EXPECT_EQ(Devices(unit_).size(), 3u);
}

TEST_F(MotrakSimTest, SecondRegisterIsRefused)
{
    ASSERT_EQ(RegisterUnit(), 0);
    EXPECT_EQ(RegisterUnit(), -1);
    EXPECT_EQ(cms_->Registrations(), 1);
    EXPECT_EQ(Devices(unit_).size(), 3u);
    int online = -1;
    EXPECT_EQ(Vehicle_OnlineQuery(unit_, "100000001", &online), 0);
    EXPECT_EQ(online, 1);
}

TEST_F(MotrakSimTest, HeartbeatsGoOutWhileRegistered)
{
    ASSERT_EQ(RegisterUnit(), 0);
    ASSERT_TRUE(Eventually([&] { return cms_->Received().OfKind("heartbeat").size() >= 3; }));
    EXPECT_EQ(cms_->Received().OfKind("heartbeat").at(0).raw,
              "<iq type='get'><query xmlns='vexorcar:signaling:heartbeat'></query></iq>");
    ASSERT_EQ(Vehicle_UnRegister(unit_), 0);
    EXPECT_EQ(Vehicle_UnRegister(unit_), 0);
    std::size_t after = cms_->Received().OfKind("heartbeat").size();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(cms_->Received().OfKind("heartbeat").size(), after) << "an unregistered unit is silent";
}

TEST_F(MotrakSimTest, ReconnectsWhenTheConnectionIsKilled)
{
    ASSERT_EQ(RegisterUnit(), 0);
    cms_->CloseConnections();
    ASSERT_TRUE(cms_->WaitRegistrations(2, 10000));
    EXPECT_EQ(Devices(unit_).size(), 3u) << "the new reply replaces the device list";
    int online = -1;
    ASSERT_TRUE(Eventually([&] { return Vehicle_OnlineQuery(unit_, "100000003", &online) == 0; }));
    EXPECT_EQ(online, 1);
}

TEST_F(MotrakSimTest, ReconnectsAfterTheServerFallsSilent)
{
    ASSERT_EQ(RegisterUnit(), 0);
    auto start = Clock::now();
    cms_->SetHeartbeatsWithheld(true);
    ASSERT_TRUE(cms_->WaitRegistrations(2, 15000));
    // The last heartbeat may have come just before they were withheld.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(ShortTiming().silenceLimitMs - 200))
        << "not before the silence limit";
    cms_->SetHeartbeatsWithheld(false);
    int online = -1;
    ASSERT_TRUE(Eventually([&] { return Vehicle_OnlineQuery(unit_, "100000001", &online) == 0; }));
}

TEST_F(MotrakSimTest, ShutDownNeverHangsOnASilentServer)
{
    motrak::TimingProfile slow = ShortTiming();
    slow.replyWaitMs = 10000;
    slow.connectTimeoutMs = 10000;
    motrak::SetTiming(slow);
    ASSERT_EQ(RegisterUnit(), 0);
    // The server keeps the connection but answers nothing more, not even a new registration.
    cms_->SetRegisterSilent(true);
    cms_->SetHeartbeatsWithheld(true);
    cms_->CloseConnections();
    ASSERT_TRUE(Eventually([&] { return cms_->Received().OfKind("register").size() >= 2; }));
    auto start = Clock::now();
    EXPECT_EQ(Vehicle_DestroyCU(unit_), 0);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));

    // The same with a unit whose server has gone away entirely.
    int second = Vehicle_CreateCU("200000001", "secret-pass");
    cms_->SetRegisterSilent(false);
    ASSERT_EQ(Vehicle_Register(second, "127.0.0.1", cms_->Port()), 0);
    cms_->Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    start = Clock::now();
    Vehicle_ClientFini();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    Vehicle_ClientInit();
}

TEST_F(MotrakSimTest, CallersOnManyThreadsShareOneUnit)
{
    ASSERT_EQ(RegisterUnit(), 0);
    std::atomic<int> failures{0};
    std::atomic<bool> pushing{true};
    std::thread pusher([&] {
        while (pushing.load()) {
            cms_->Push(sim::video::VideoCmsService::Notification("notify", "get",
                                                                 {{"puid", "100000002"}, {"status", "1"}}));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    // Notifications keep coming until the fixture unregisters the unit, after this body ends:
    // the counter they reach must outlive it.
    static std::atomic<int> notified;
    notified.store(0);
    Vehicle_SetNotifyCBF(
        unit_, [](int, const char*, int, void* user) { return ++*static_cast<std::atomic<int>*>(user); }, &notified);
    std::vector<std::thread> callers;
    for (int t = 0; t < 8; ++t)
        callers.emplace_back([&, t] {
            for (int i = 0; i < 15; ++i) {
                int online = -1;
                const char* id = t % 2 ? "100000001" : "100000002";
                if (Vehicle_OnlineQuery(unit_, id, &online) != 0 || online != (t % 2 ? 1 : 0))
                    ++failures;
            }
        });
    for (auto& c : callers)
        c.join();
    pushing.store(false);
    pusher.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_GT(notified.load(), 0);
}

TEST_F(MotrakSimTest, RequestsAfterUnRegisterReportNotRegistered)
{
    ASSERT_EQ(RegisterUnit(), 0);
    ASSERT_EQ(Vehicle_UnRegister(unit_), 0);
    int online = -1;
    // An earlier failure must not be what a later request reports.
    EXPECT_EQ(Vehicle_OnlineQuery(unit_, "bad", &online), -1);
    EXPECT_EQ(Vehicle_GetLastError(), 15);
    EXPECT_EQ(Vehicle_OnlineQuery(unit_, "100000001", &online), -1);
    EXPECT_EQ(Vehicle_GetLastError(), 16);
    EXPECT_EQ(Vehicle_PTZControl(unit_, "100000001", 1, 1, 30), -1);
    EXPECT_EQ(Vehicle_GetLastError(), 16);
    EXPECT_EQ(Vehicle_StartStream(unit_, "100000001", 1, 1, 1, 1, nullptr, nullptr), -1);
    EXPECT_EQ(Vehicle_GetLastError(), 16);
    EXPECT_EQ(online, -1);
    EXPECT_EQ(cms_->Received().OfKind("onlinequery").size(), 0u) << "nothing goes out on the closed connection";
    ASSERT_EQ(RegisterUnit(), 0) << "a unit unregistered by the caller registers again";
    EXPECT_EQ(Vehicle_OnlineQuery(unit_, "100000001", &online), 0);
    EXPECT_EQ(online, 1);
}
