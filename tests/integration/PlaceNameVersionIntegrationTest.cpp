#include "HttpSims.h"

#include "net/HttpClient.h"
#include "net/PlaceNameRequests.h"
#include "net/TransferAbort.h"
#include "net/VersionRequest.h"
#include "records/PositionMath.h"

#include <atomic>
#include <functional>
#include <thread>

namespace {

bool WaitUntil(const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

using PlaceNameTest = HttpSims;

TEST_F(PlaceNameTest, OnePoint)
{
    LogIn();
    double lat = 0, lng = 0;
    WgsToGcj(lat, lng, 39.9075, 116.3974);
    std::string address = "old";
    ASSERT_EQ(RequestAddress(address, nullptr, profile, info, 120.1, 30.25), 0);
    EXPECT_EQ(place->Received().OfKind("msnewgetdesc")[0].raw,
              "<LUM><MSGID>msnewgetdesc</MSGID><SESSIONID>" + info.sessionId +
                  "</SESSIONID><ISDEBUG>T</ISDEBUG><MSGBODY><USERID>U10001</USERID><X>120.100000</X><Y>30.250000</Y>"
                  "</MSGBODY></LUM>");
    ASSERT_EQ(RequestAddress(address, nullptr, profile, info, lng, lat), 0);
    EXPECT_EQ(address, Utf8ToAnsi("东城区/长安街附近"));
}

TEST_F(PlaceNameTest, ManyPointsKeepWhatIsKnown)
{
    LogIn();
    PlaceNames names;
    names[{"116.300000", "39.907500"}] = "known";
    const std::vector<PointText> points = {
        {"116.300000", "39.907500"}, {"116.388000", "39.960000"}, {"117.200000", "39.115000"}, {"116.388000", "39.960000"}};
    ASSERT_EQ(RequestAddresses(names, nullptr, profile, info, points), 0);
    EXPECT_NE(place->Received().OfKind("msnewgetmoredesc")[0].raw.find(
                  "<USERID>U10001</USERID><SESSIONID>" + info.sessionId + "</SESSIONID><MSGBODY><XYLIST><XY x='116.300000' "
                  "y='39.907500' /><XY x='116.388000' y='39.960000' />"),
              std::string::npos);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ((names[{"116.300000", "39.907500"}]), "known");
    EXPECT_EQ((names[{"116.388000", "39.960000"}]), Utf8ToAnsi("海淀区/京藏高速附近"));
    EXPECT_EQ((names[{"117.200000", "39.115000"}]), Utf8ToAnsi("和平区/南京路附近"));

    ASSERT_EQ(RequestAddresses(names, nullptr, profile, info, {}), 0);
    EXPECT_EQ(names.size(), 3u);
}

// What a misbehaving server does and what the request gives: a transfer result, or
// kNoPlaceNameReply for a completed transfer whose reply is refused.
struct ServerCase {
    const char* what;
    sim::HttpFailure failure;
    sim::ReplyFault fault;
    int result;
};
// Some failure, which one the transfer library's choice.
constexpr int kAnyFailure = -1000;
// A reply too large to be read: the reader refuses it, or the transfer ends at its size limit.
constexpr int kReaderOrTransfer = -1001;

void ExpectResult(int result, int expected, const char* what)
{
    if (expected == kAnyFailure) {
        EXPECT_NE(result, 0) << what;
    } else if (expected != kReaderOrTransfer) {
        EXPECT_EQ(result, expected) << what;
    }
}

// The transfer ends within the time-out (500 ms) and some slack for the sanitizers, never later.
constexpr auto kNoLongerThan = std::chrono::seconds(5);

// Each case is one server family's misbehaviour; every case ends at once or at the time-out
// with a clear result, and the place names held before are as they were.
TEST_F(PlaceNameTest, MisbehavingServersGiveAClearResultAndWriteNothing)
{
    LogIn();
    using F = sim::HttpFailure;
    using R = sim::ReplyFault;
    const ServerCase cases[] = {
        {"no LUM reply", F::NotLum, R::None, kNoPlaceNameReply},
        {"garbage", F::Garbage, R::None, kNoPlaceNameReply},
        {"reply cut in half", F::Truncated, R::None, kNoPlaceNameReply},
        {"HTTP 500", F::Http500, R::None, kHttpError},
        {"never answers", F::Stall, R::None, kTimedOut},
        {"refuses", F::Refuse, R::None, kCouldNotConnect},
        {"closes after the headers", F::Close, R::None, kAnyFailure},
        {"50 MB of lines", F::Huge, R::None, kAnyFailure}, // refused by the reader or the transfer
        {"5000 elements deep", F::None, R::DeepNesting, kNoPlaceNameReply},
        {"NUL bytes, then another reply", F::None, R::NulBytes, kNoPlaceNameReply},
        {"empty body", F::None, R::EmptyBody, kNoPlaceNameReply},
        {"a 4 KB place name", F::None, R::LongText, kNoPlaceNameReply},
        {"2 MB reply", F::None, R::Oversize, kNoPlaceNameReply},
        {"deep nesting after stray close tags", F::DeepNesting, R::None, kNoPlaceNameReply},
        {"a NUL inside a value", F::NulInRecord, R::None, kNoPlaceNameReply},
        {"empty reply", F::Empty, R::None, kNoPlaceNameReply},
        {"shorter than announced", F::ShortBody, R::None, kAnyFailure},
        {"one byte a second", F::Trickle, R::None, kTimedOut},
        {"a redirect", F::Redirect, R::None, HttpClient::kRedirectRefused},
    };
    for (const ServerCase& c : cases) {
        place->SetFailure(c.failure);
        place->SetReplyFault(c.fault);
        const auto began = std::chrono::steady_clock::now();
        std::string address = "kept";
        ExpectResult(RequestAddress(address, nullptr, profile, info, 116.4, 39.9), c.result, c.what);
        EXPECT_EQ(address, "kept") << c.what;
        PlaceNames names{{{"1.000000", "2.000000"}, "known"}};
        ExpectResult(RequestAddresses(names, nullptr, profile, info, {{"116.400000", "39.900000"}}), c.result, c.what);
        EXPECT_EQ(names, (PlaceNames{{{"1.000000", "2.000000"}, "known"}})) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - began, 2 * kNoLongerThan) << c.what;
        place->SetFailure(sim::HttpFailure::None);
        place->SetReplyFault(sim::ReplyFault::None);
    }
    EXPECT_EQ(place->Redirected().Count(), 0u); // nothing was sent on to the redirect's host
    // And the service answers properly again.
    std::string address;
    ASSERT_EQ(RequestAddress(address, nullptr, profile, info, 116.4, 39.9), 0);
    EXPECT_FALSE(address.empty());
}

// A lookup on a worker whose owner must stop: the abort ends a transfer waiting on a service that
// never answers at once, and every later one on that worker before it connects.
TEST_F(PlaceNameTest, AnAbortEndsATransferThatWaitsOnASilentService)
{
    LogIn();
    place->SetFailure(sim::HttpFailure::Stall);
    profile.SetTimeout(std::chrono::seconds(60));
    TransferAbort abort;
    std::atomic<int> result{-1};
    std::atomic<int> later{-1};
    std::thread worker([&] {
        TransferAbort::Scope scope(abort);
        std::string address = "kept";
        result = RequestAddress(address, nullptr, profile, info, 116.4, 39.9);
        later = RequestAddress(address, nullptr, profile, info, 116.4, 39.9);
    });
    ASSERT_TRUE(WaitUntil([&] { return place->Received().OfKind("msnewgetdesc").size() == 1; }));
    const auto aborted = std::chrono::steady_clock::now();
    abort.Abort();
    worker.join();
    EXPECT_LT(std::chrono::steady_clock::now() - aborted, kNoLongerThan);
    EXPECT_NE(result.load(), 0);
    EXPECT_NE(later.load(), 0);
    EXPECT_EQ(place->Received().OfKind("msnewgetdesc").size(), 1u); // the later one never connected

    // Threads without the scope are not touched by it.
    place->SetFailure(sim::HttpFailure::None);
    std::string address;
    EXPECT_EQ(RequestAddress(address, nullptr, profile, info, 116.4, 39.9), 0);
}

using VersionTest = HttpSims;

TEST_F(VersionTest, AsksForTheNewestVersion)
{
    UpdateInfo update;
    ASSERT_EQ(RequestUpdateInfo(update, profile), 0);
    EXPECT_EQ(version->Received().OfKind("213")[0].raw, "{\"CMD\":\"213\"}");
    EXPECT_EQ(update.CMD, "213");
    EXPECT_EQ(update.exe, "Corvane.exe");
    EXPECT_EQ(update.version, DemoFixture().root["version"]["version"].asString());
}

// The version reader behind the same misbehaving servers: a completed transfer whose reply is
// unreadable gives 0 and keeps the former texts (the start-up then finds no newer version), a
// failed one its transfer result.
TEST_F(VersionTest, MisbehavingServersKeepTheFormerTexts)
{
    using F = sim::HttpFailure;
    using R = sim::ReplyFault;
    const ServerCase cases[] = {
        {"not JSON", F::NotLum, R::None, 0},
        {"garbage", F::Garbage, R::None, 0},
        {"reply cut in half", F::Truncated, R::None, 0},
        {"HTTP 500", F::Http500, R::None, kHttpError},
        {"never answers", F::Stall, R::None, kTimedOut},
        {"refuses", F::Refuse, R::None, kCouldNotConnect},
        {"closes after the headers", F::Close, R::None, kAnyFailure},
        {"50 MB of lines", F::Huge, R::None, kReaderOrTransfer},
        {"a thousand [", F::None, R::DeepNesting, 0},
        {"NUL bytes after a newer version", F::None, R::NulBytes, 0},
        {"empty body", F::None, R::EmptyBody, 0},
        {"a 4 KB version", F::None, R::LongText, 0},
        {"2 MB reply", F::None, R::Oversize, 0},
        {"XML nested after stray close tags", F::DeepNesting, R::None, 0},
        {"empty reply", F::Empty, R::None, 0},
        {"shorter than announced", F::ShortBody, R::None, kAnyFailure},
        {"one byte a second", F::Trickle, R::None, kTimedOut},
        {"a redirect", F::Redirect, R::None, HttpClient::kRedirectRefused},
    };
    for (const ServerCase& c : cases) {
        version->SetFailure(c.failure);
        version->SetReplyFault(c.fault);
        const auto began = std::chrono::steady_clock::now();
        UpdateInfo update{"c", "e", "v"};
        ExpectResult(RequestUpdateInfo(update, profile), c.result, c.what);
        EXPECT_EQ(update.CMD, "c") << c.what;
        EXPECT_EQ(update.exe, "e") << c.what;
        EXPECT_EQ(update.version, "v") << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - began, kNoLongerThan) << c.what;
        version->SetFailure(sim::HttpFailure::None);
        version->SetReplyFault(sim::ReplyFault::None);
    }
    EXPECT_EQ(version->Redirected().Count(), 0u);
    ServerProfile noUrl;
    UpdateInfo update;
    EXPECT_EQ(RequestUpdateInfo(update, noUrl), kMalformedUrl);
    EXPECT_EQ(update.version, "");
}

} // namespace
