// The location server and the web command service misbehaving in every way the simulators know:
// each request ends in time with its error, and every cache keeps what the last good download
// put there.

#include "HttpSims.h"

#include "datacenter/DataCenter.h"
#include "net/HttpClient.h"
#include "net/LocationRequests.h"
#include "net/WebCommandRequests.h"

#include <chrono>
#include <sstream>

namespace {

using namespace std::chrono_literals;

// libcurl's code for a body shorter than its announced length.
constexpr int kPartialFile = 18;

struct Misbehaviour {
    const char* name;
    sim::HttpFailure mode;
    int read;  // what a read gives
    int write; // what a text message gives, whose reply is not read
    std::chrono::milliseconds timeout = 500ms;
};

const Misbehaviour kMisbehaviours[] = {
    {"deep nesting after stray close tags", sim::HttpFailure::DeepNesting, -1, 0},
    {"empty body", sim::HttpFailure::Empty, -1, 0},
    {"body shorter than announced", sim::HttpFailure::ShortBody, kPartialFile, kPartialFile},
    {"never answers", sim::HttpFailure::Stall, kTimedOut, kTimedOut},
    {"one byte a second", sim::HttpFailure::Trickle, kTimedOut, kTimedOut},
    {"redirect to another port", sim::HttpFailure::Redirect, HttpClient::kRedirectRefused,
     HttpClient::kRedirectRefused},
    // The simulator takes a while to produce 50 MB under the sanitizers, before it sends a byte.
    {"50 MB", sim::HttpFailure::Huge, HttpClient::kReplyTooLarge, HttpClient::kReplyTooLarge, 60s},
    {"HTTP 500", sim::HttpFailure::Http500, kHttpError, 0},
};

template <typename K, typename V, typename Field>
std::string Keys(const LockMap<K, V>& cache, Field field)
{
    std::ostringstream out;
    std::shared_lock guard(cache.lock);
    for (const auto& [key, value] : cache.map)
        out << key << '=' << field(value) << ';';
    return out.str();
}

// Every cache of a data centre, as text.
std::string Caches(const DataCenter& dc)
{
    const auto name = [](const auto& record) { return record.name; };
    const auto text = [](const CodeText& row) { return row.text; };
    const AccountCaches& a = dc.Account();
    return Keys(a.devTypes, name) + "\n" + Keys(a.groups, name) + "\n" + Keys(a.targets, name) + "\n" +
           Keys(a.targetsEx, [](const TargetInfoEx& e) { return e.route; }) + "\n" + Keys(a.poiTypes, name) + "\n" +
           Keys(a.pois, name) + "\n" + Keys(dc.ServerRules().lineRules, name) + "\n" +
           Keys(dc.ServerRules().pointRules, name) + "\n" + Keys(dc.ServerRules().speedRules, name) + "\n" +
           Keys(dc.ServerRules().regionRules, name) + "\n" + Keys(dc.Codes().Status, text) + "\n" +
           Keys(dc.Codes().Alarm, text) + "\n" + Keys(dc.Codes().RetType, text) + "\n" +
           Keys(dc.Codes().RetChannel, text) + "\n" + Keys(dc.Codes().Camera, text) + "\n" + dc.BindingText();
}

class MisbehavingServers : public HttpSims {
protected:
    void SetUp() override
    {
        HttpSims::SetUp();
        dc.Profile() = profile;
        ASSERT_TRUE(dc.Login("demo", "demo123"));
    }

    static void DownloadEverything(DataCenter& dc)
    {
        ASSERT_TRUE(dc.DownloadAll());
        ASSERT_TRUE(dc.DownloadStatusTable() && dc.DownloadAlarmTable() && dc.DownloadRetTypeTable() &&
                    dc.DownloadRetChannelTable() && dc.DownloadCameraTable());
        ASSERT_TRUE(dc.DownloadPoiTypes() && dc.DownloadPois());
        ASSERT_TRUE(dc.DownloadRules() && dc.DownloadRuleBindings());
        ASSERT_EQ(dc.Account().targets.map.size(), DemoFixture().root["targets"].size());
        ASSERT_EQ(dc.Account().targetsEx.map.size(), DemoFixture().root["targets"].size());
    }

    // Runs one request and checks that it came back within its time-out (and some slack for the
    // sanitizers), whatever the server did.
    template <typename Request>
    auto InTime(Request&& request)
    {
        const auto start = std::chrono::steady_clock::now();
        auto result = request();
        EXPECT_LT(std::chrono::steady_clock::now() - start, dc.Profile().Timeout() + 5s);
        return result;
    }

    std::string TargetId(int n) const { return DemoFixture().root["targets"][n]["id"].asString(); }

    DataCenter dc;
};

TEST_F(MisbehavingServers, TheLocationServerFailsEveryRequestAndTheCachesStay)
{
    DownloadEverything(dc);
    const std::string caches = Caches(dc);
    const std::string session = dc.LoginRecord().sessionId;
    for (const auto& m : kMisbehaviours) {
        SCOPED_TRACE(m.name);
        dc.Profile().SetTimeout(m.timeout);
        location->SetFailure(m.mode);
        EXPECT_FALSE(InTime([&] { return dc.Login("demo", "demo123"); }));
        EXPECT_EQ(dc.LoginRecord().sessionId, session);
        EXPECT_FALSE(InTime([&] { return dc.DownloadAll(); }));
        std::vector<CurrentPos> positions(1);
        EXPECT_FALSE(InTime([&] { return dc.GetLatestPositions(positions, {TargetId(0)}); }));
        EXPECT_EQ(positions.size(), 1u);
        std::vector<Gpsinfo> history(2);
        EXPECT_EQ(InTime([&] {
                      return RequestHistory(TargetId(1), history, dc.Profile(), dc.LoginRecord(), "d",
                                            "2000-01-01 00:00:00", "2100-01-01 00:00:00", nullptr);
                  }),
                  m.read);
        EXPECT_EQ(history.size(), 2u);
        MileageStat stat;
        stat.deviceDistance = 7;
        EXPECT_EQ(InTime([&] {
                      return RequestMileageStat(stat, dc.Profile(), TargetId(1), "2000-01-01 00:00:00",
                                                "2100-01-01 00:00:00");
                  }),
                  m.read);
        EXPECT_EQ(stat.deviceDistance, 7);
        EXPECT_EQ(stat.targetId, "");
        EXPECT_TRUE(Caches(dc) == caches); // (the texts are too long to print)
        location->SetFailure(sim::HttpFailure::None);
    }
    // The redirect was never followed: the login's account and password digest went nowhere else.
    EXPECT_EQ(location->Redirected().Count(), 0u);
    EXPECT_EQ(location->Received().OfKind("LUWLogin5").size(), 1u + std::size(kMisbehaviours));
}

TEST_F(MisbehavingServers, TheWebCommandServiceFailsEveryRequestAndTheCachesStay)
{
    DownloadEverything(dc);
    const std::string caches = Caches(dc);
    const LoginInfo login = dc.LoginRecord();
    for (const auto& m : kMisbehaviours) {
        SCOPED_TRACE(m.name);
        dc.Profile().SetTimeout(m.timeout);
        web->SetFailure(m.mode);
        EXPECT_FALSE(InTime([&] { return dc.DownloadTargetsEx(); }));
        EXPECT_FALSE(InTime([&] { return dc.DownloadStatusTable(); }));
        EXPECT_FALSE(InTime([&] { return dc.DownloadCameraTable(); }));
        EXPECT_FALSE(InTime([&] { return dc.DownloadPoiTypes(); }));
        EXPECT_FALSE(InTime([&] { return dc.DownloadPois(); }));
        EXPECT_FALSE(InTime([&] { return dc.DownloadRules(); }));
        EXPECT_FALSE(InTime([&] { return dc.DownloadRuleBindings(); }));
        std::vector<CodeText> rows(3);
        EXPECT_EQ(InTime([&] { return RequestWebCommand(dc.Profile(), kCodeTableCommands[1], rows); }), m.read);
        EXPECT_EQ(rows.size(), 3u);
        EXPECT_EQ(InTime([&] {
                      return RequestSendSms("13800000001", 0, dc.Profile(), login.userName, login.password, 15, "x");
                  }),
                  m.write);
        EXPECT_TRUE(Caches(dc) == caches); // (the texts are too long to print)
        web->SetFailure(sim::HttpFailure::None);
    }
    EXPECT_EQ(web->Redirected().Count(), 0u);
}

// A NUL byte inside a value does not end the reply there: every record after it arrives, and
// the caches hold what an undamaged download gives.
TEST_F(MisbehavingServers, ANulInsideAValueCostsNoRecord)
{
    location->SetFailure(sim::HttpFailure::NulInRecord);
    web->SetFailure(sim::HttpFailure::NulInRecord);
    ASSERT_TRUE(dc.Login("demo", "demo123"));
    DownloadEverything(dc);
    location->SetFailure(sim::HttpFailure::None);
    web->SetFailure(sim::HttpFailure::None);

    DataCenter undamaged;
    undamaged.Profile() = profile;
    ASSERT_TRUE(undamaged.Login("demo", "demo123"));
    DownloadEverything(undamaged);
    EXPECT_TRUE(Caches(dc) == Caches(undamaged));
}

} // namespace
