// Live streams against the relay simulator: header first, data in order, the exception callback,
// the restart request, media id exhaustion, the failure codes and stops that never hang.

#include "MediaFixture.h"

#include "motrak/media/CStreamRealTime.h"
#include "motrak/media/VehicleMedia.h"

#include <atomic>

using namespace media_test;
using motrak::VehicleMedia::GetH264Header;
using motrak::VehicleMedia::StartStream;
using motrak::VehicleMedia::StopStream;

namespace {

class LiveStreamTest : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        clip = ReadFile(RELAY_CLIP);
        ASSERT_FALSE(clip.empty());
        spec.kind = sim::RelayKind::LiveStream;
        spec.leadIn.assign(40, '\x11');
        spec.content = clip;
        spec.chunkSize = 1000;
        cms.SetSpec(2, spec);
    }

    int Start(const char* puid = "100000001", StreamSink* sink = nullptr)
    {
        return StartStream(*library, 0, puid, 2, 1, 0, 1, StreamSink::Callback, sink ? sink : &this->sink);
    }

    std::string clip;
    sim::RelaySessionSpec spec;
    StreamSink sink;
};

} // namespace

TEST_F(LiveStreamTest, HeaderFirstThenEveryByteInOrderAndAStopThatSaysBye)
{
    std::atomic<int> exceptions{0};
    cms.onException = [&](void*, int, int) { ++exceptions; };
    const int handle = Start();
    ASSERT_EQ(handle, 1);
    ASSERT_TRUE(WaitFor([&] { return sink.DataSize() >= clip.size(); }));
    {
        std::lock_guard<std::mutex> lock(sink.mutex);
        ASSERT_GE(sink.calls.size(), 2u);
        EXPECT_EQ(sink.calls[0].first, 0);
        EXPECT_EQ(sink.calls[0].second, cms.header); // the relay's lead-in never reaches the caller
        EXPECT_EQ(sink.data, clip);
    }
    char header[40];
    int length = 0;
    ASSERT_EQ(GetH264Header(*library, 7, handle, header, &length), 0);
    EXPECT_EQ(std::string(header, static_cast<std::size_t>(length)), cms.header);

    const std::string port = std::to_string(cms.LastPort(2));
    const std::string relayPort = std::to_string(relay.Port());
    ASSERT_EQ(cms.RequestsOf("invite").size(), 1u);
    EXPECT_EQ(cms.RequestsOf("invite")[0],
              "<iq type='get'><query xmlns='vexorcar:video:invite'><cuid>200000001</cuid><puid>100000001</puid>"
              "<channelnum>2</channelnum><bsub>1</bsub><type>2</type><mode>0</mode><seq>0</seq></query></iq>");
    EXPECT_EQ(cms.RequestsOf("ack")[0],
              "<iq type='get'><query xmlns='vexorcar:video:ack'><cuid>200000001</cuid><puid>100000001</puid>"
              "<cuport>1</cuport><channelnum>2</channelnum><bsub>1</bsub><first>1</first><mode>0</mode>"
              "<vtduaddr>127.0.0.1</vtduaddr><vtduport>" + relayPort + "</vtduport><sendport>" + port +
                  "</sendport><type>2</type><streammode>1</streammode><seq>1</seq></query></iq>");
    ASSERT_EQ(cms.RequestsOf("makeiframe").size(), 1u);

    EXPECT_EQ(StopStream(*library, 0, handle), 0);
    ASSERT_EQ(cms.RequestsOf("bye").size(), 1u);
    EXPECT_NE(cms.RequestsOf("bye")[0].find("<cuport>1</cuport><channelnum>2</channelnum><bsub>1</bsub><vtduaddr>"
                                            "127.0.0.1</vtduaddr><vtduport>" + relayPort + "</vtduport><sendport>" +
                                            port + "</sendport><type>2</type><mode>0</mode>"),
              std::string::npos);
    EXPECT_EQ(exceptions, 0);
    EXPECT_EQ(library->Streams().Count(), 0u);
    EXPECT_EQ(library->Ids().FreeCount(), 499);
    EXPECT_EQ(GetH264Header(*library, 0, handle, header, &length), -1);
    EXPECT_EQ(host.lastError, 7);
}

TEST_F(LiveStreamTest, RelayThatClosesCallsTheExceptionCallbackOnce)
{
    spec.closeAfter = true;
    cms.SetSpec(2, spec);
    std::atomic<int> exceptions{0};
    int seenHandle = 0;
    void* seenUser = nullptr;
    cms.onException = [&](void* user, int, int handle) {
        seenUser = user;
        seenHandle = handle;
        ++exceptions;
    };
    const int handle = Start();
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(WaitFor([&] { return exceptions == 1; }));
    EXPECT_EQ(seenHandle, handle);
    EXPECT_EQ(seenUser, &sink);
    // The reader ends at its idle limit; the stream waits for the stop, which still says bye.
    std::this_thread::sleep_for(std::chrono::milliseconds(TestTiming().pollMs * (TestTiming().streamIdlePolls + 5)));
    EXPECT_EQ(StopStream(*library, 0, handle), 0);
    EXPECT_EQ(exceptions, 1);
    EXPECT_EQ(cms.RequestsOf("bye").size(), 1u);
    EXPECT_EQ(sink.DataSize(), clip.size());
}

TEST_F(LiveStreamTest, RestartRequestAfterFailuresOnThreeDevicesNotOnOne)
{
    cms.SetTweak([](const std::string& op, int, const std::string& reply) -> std::optional<std::string> {
        return op == "invite" ? Replace(reply, "<result>200</result>", "<result>500</result>") : reply;
    });
    for (const char* puid : {"100000001", "100000001", "100000001"})
        EXPECT_EQ(Start(puid), -1);
    EXPECT_TRUE(cms.restarts.empty());
    EXPECT_EQ(cms.failures.Count(), 1);
    for (const char* puid : {"100000002", "100000003"})
        EXPECT_EQ(Start(puid), -1);
    ASSERT_EQ(cms.restarts.size(), 1u);
    EXPECT_EQ(cms.restarts[0], (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(cms.failures.Count(), 0);
    EXPECT_EQ(host.lastError, 3);
    EXPECT_TRUE(cms.RequestsOf("bye").empty());
    EXPECT_EQ(library->Ids().FreeCount(), 499);
}

TEST_F(LiveStreamTest, FailedStartsSetTheirCodesAndSayByeOnlyAfterTheInvite)
{
    struct Case {
        const char* op;
        std::function<std::optional<std::string>(std::string)> rewrite;
        int code;
        bool bye;
        const char* line;
    };
    const Case cases[] = {
        {"invite", [](std::string r) { return Replace(r, "<result>200</result>", "<result>462</result>"); }, 2, false,
         "ParserInvite result is Not 2xxOK\n"},
        {"invite", [](std::string r) { return Replace(r, "<result>200</result>", "<result>201</result>"); }, 3, false,
         "ParserInvite result is Not 2xxOK\n"},
        {"invite", [](std::string r) { return Replace(r, "<first>1</first>", ""); }, 14, false,
         "ParserInvite Error, some segment is NULL\n"},
        {"invite", [](std::string) { return std::nullopt; }, 11, false, "SendInvite RecvPacket Time Out\n"},
        {"ack", [](std::string r) { return Replace(r, "<result>200</result>", "<result>462</result>"); }, 2, true,
         "ParserAck result is Not 2xxOK\n"},
        {"ack", [](std::string) { return std::string("garbage"); }, 14, true, "ParserAck Error, some parse error\n"},
        {"ack", [](std::string) { return std::nullopt; }, 11, true, "SendAck Error\n"},
        {"invite", [](std::string r) { return Replace(r, "<vtduaddr>127.0.0.1</vtduaddr>", "<vtduaddr>x.y</vtduaddr>"); },
         5, true, "m_pTransport->Initialize Error\n"},
    };
    for (const auto& c : cases) {
        FakeCms unit(relay, 1);
        host.AddUnit(1, &unit);
        unit.SetSpec(2, spec);
        unit.SetTweak([&](const std::string& op, int, const std::string& reply) -> std::optional<std::string> {
            return op == c.op ? c.rewrite(reply) : std::optional<std::string>(reply);
        });
        host.lastError = 0;
        EXPECT_EQ(StartStream(*library, 1, "100000001", 2, 1, 0, 1, StreamSink::Callback, &sink), -1) << c.line;
        EXPECT_EQ(host.lastError, c.code) << c.line;
        EXPECT_EQ(unit.RequestsOf("bye").size(), c.bye ? 1u : 0u) << c.line;
        EXPECT_TRUE(host.Logged(c.line)) << c.line;
        EXPECT_EQ(library->Ids().FreeCount(), 499) << c.line;
        host.AddUnit(1, nullptr);
    }
}

TEST_F(LiveStreamTest, ConnectAddressIsToCuThenInnerThenTheRelayAddress)
{
    struct Case {
        std::string addresses;
        bool connects;
    };
    const Case cases[] = {
        {"<vtduaddr>10.0.0.5</vtduaddr><vtdutocuaddr>127.0.0.1</vtdutocuaddr><vtduinaddr>x.y</vtduinaddr>", true},
        {"<vtduaddr>10.0.0.5</vtduaddr><vtduinaddr>127.0.0.1</vtduinaddr>", true},
        {"<vtduaddr>x.y</vtduaddr><vtdutocuaddr>x.z</vtdutocuaddr><vtduinaddr>127.0.0.1</vtduinaddr>", false},
        {"<vtduaddr>127.0.0.1</vtduaddr>", true},
    };
    for (const auto& c : cases) {
        FakeCms unit(relay, 1);
        host.AddUnit(1, &unit);
        unit.SetSpec(2, spec);
        unit.SetTweak([&](const std::string& op, int, const std::string& reply) -> std::optional<std::string> {
            return op == "invite" ? Replace(reply, "<vtduaddr>127.0.0.1</vtduaddr>", c.addresses) : reply;
        });
        const int handle = StartStream(*library, 1, "100000001", 2, 1, 0, 1, nullptr, nullptr);
        EXPECT_EQ(handle > 0, c.connects) << c.addresses;
        const std::string relayAddr = Between(c.addresses, "<vtduaddr>", "</vtduaddr>");
        ASSERT_EQ(unit.RequestsOf("ack").size(), 1u);
        EXPECT_NE(unit.RequestsOf("ack")[0].find("<vtduaddr>" + relayAddr + "</vtduaddr>"), std::string::npos);
        if (handle > 0) {
            EXPECT_EQ(StopStream(*library, 1, handle), 0);
        }
        EXPECT_NE(unit.RequestsOf("bye")[0].find("<vtduaddr>" + relayAddr + "</vtduaddr>"), std::string::npos);
        host.AddUnit(1, nullptr);
    }
}

TEST_F(LiveStreamTest, HeaderLongerThanFortyBytesIsClamped)
{
    cms.header = std::string(60, 'H').replace(0, 4, "LONG");
    const int handle = Start();
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(WaitFor([&] { return sink.DataSize() > 0; }));
    {
        std::lock_guard<std::mutex> lock(sink.mutex);
        EXPECT_EQ(sink.calls[0].second, cms.header.substr(0, 40));
    }
    char header[40];
    int length = 0;
    ASSERT_EQ(GetH264Header(*library, 0, handle, header, &length), 0);
    EXPECT_EQ(length, 40);
    StopStream(*library, 0, handle);
}

TEST_F(LiveStreamTest, MediaIdsRunOutAt499AndTheFirstFreedComesBack)
{
    std::vector<motrak::CStreamRealTime*> held;
    for (int i = 0; i < 499; ++i)
        held.push_back(library->Streams().Create(*library));
    ASSERT_EQ(held.back()->MediaId(), 499);
    EXPECT_EQ(Start(), -1);
    EXPECT_EQ(library->Streams().Count(), 499u);
    EXPECT_EQ(library->Ids().FreeCount(), 0);
    EXPECT_TRUE(cms.Requests().empty());
    EXPECT_EQ(cms.failures.Count(), 1); // a start without an id counts as a failure
    library->Streams().Remove(held[4]);
    library->Streams().Remove(held[2]);
    EXPECT_EQ(Start(), 5);
    EXPECT_EQ(StopStream(*library, 0, 5), 0);
    EXPECT_EQ(Start(), 3);
    EXPECT_EQ(StopStream(*library, 0, 3), 0);
}

TEST_F(LiveStreamTest, ArgumentChecksComeInOrderWithTheirCodesAndLines)
{
    EXPECT_EQ(StartStream(*library, 9, "200000001", 1, 0, 0, 1, nullptr, nullptr), -1);
    EXPECT_EQ(host.lastError, 15);
    EXPECT_TRUE(host.Logged("StartStream Error, PUDI invalid, iIndex=9\n"));
    EXPECT_EQ(StartStream(*library, 9, nullptr, 1, 0, 0, 1, nullptr, nullptr), -1);
    EXPECT_EQ(StartStream(*library, 9, "10000001", 1, 0, 0, 1, nullptr, nullptr), -1);
    EXPECT_EQ(host.lastError, 15);
    EXPECT_EQ(StartStream(*library, 9, "100000001", 1, 0, 0, 1, nullptr, nullptr), -1);
    EXPECT_EQ(host.lastError, 7);
    EXPECT_TRUE(host.Logged("StartStream Error, CU Not Exist, iIndex=9\n"));
    EXPECT_EQ(StopStream(*library, 9, 1), -1);
    EXPECT_TRUE(host.Logged("StopStream Error, CU Not Exist, iIndex=9\n"));
    int length;
    EXPECT_EQ(GetH264Header(*library, 0, 1, nullptr, &length), -1);
    EXPECT_EQ(host.lastError, 3);
    EXPECT_TRUE(host.Logged("GetH264Header Error, pHeader=NULL OR iLen=NULL, iIndex=0\n"));

    cms.registered = false;
    EXPECT_EQ(Start(), -1);
    EXPECT_EQ(host.lastError, 16);
    EXPECT_TRUE(host.Logged("StartStream Cu Not Registed\n"));
    EXPECT_EQ(cms.failures.Count(), 0);
    EXPECT_EQ(StopStream(*library, 0, 1), -1);
    EXPECT_TRUE(host.Logged("StopStream Cu Not Registed\n"));
    EXPECT_TRUE(cms.Requests().empty());
}

TEST_F(LiveStreamTest, SlowReaderLosesTheNewestDataNeverTheUnreadData)
{
    spec.content = Pattern(1 << 20);
    spec.repeat = 12; // 12 MB against a 5 MB ring
    spec.chunkSize = 51200;
    cms.SetSpec(2, spec);
    std::string flood;
    for (int i = 0; i < spec.repeat; ++i)
        flood += spec.content;

    struct Gate {
        std::mutex mutex;
        std::condition_variable open;
        bool released = false;
        std::string data;
        std::size_t calls = 0;
    } gate;
    auto cb = [&gate](void*, int, int type, const char* bytes, int len) {
        std::unique_lock<std::mutex> lock(gate.mutex);
        if (type != 1)
            return;
        gate.data.append(bytes, static_cast<std::size_t>(len));
        if (++gate.calls == 1)
            gate.open.wait(lock, [&] { return gate.released; });
    };
    const int handle = StartStream(*library, 0, "100000001", 2, 1, 0, 1, cb, nullptr);
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(relay.WaitFinished(cms.LastPort(2), 20000));
    auto* stream = library->Streams().Find(handle);
    ASSERT_TRUE(WaitFor([&] { return stream->DroppedBytes() > 0; }));
    {
        std::lock_guard<std::mutex> lock(gate.mutex);
        gate.released = true;
    }
    gate.open.notify_all();
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard<std::mutex> lock(gate.mutex);
        return gate.data.size() + stream->DroppedBytes() == flood.size();
    }));
    std::lock_guard<std::mutex> lock(gate.mutex);
    // Everything that was in the ring when it filled came out whole and in order (a smaller
    // receive may still have fitted after the first dropped one).
    const std::size_t prefix = motrak::RingBuffer::kDefaultCapacity - 51200;
    ASSERT_GT(gate.data.size(), prefix);
    EXPECT_EQ(gate.data.compare(0, prefix, flood, 0, prefix), 0);
    EXPECT_EQ(StopStream(*library, 0, handle), 0);
}

TEST_F(LiveStreamTest, StopsNeverHangOnASilentRelayOrASilentServer)
{
    spec.content.clear(); // the relay accepts and then says nothing
    cms.SetSpec(2, spec);
    const int handle = Start();
    ASSERT_GT(handle, 0);
    cms.SetTweak([](const std::string& op, int, const std::string& reply) -> std::optional<std::string> {
        if (op == "bye")
            return std::nullopt;
        return reply;
    });
    EXPECT_EQ(StopStream(*library, 0, handle), -1); // no bye reply: stopped and freed all the same
    EXPECT_EQ(library->Streams().Count(), 0u);
    EXPECT_EQ(library->Ids().FreeCount(), 499);
    EXPECT_EQ(sink.DataSize(), 0u); // at most the header came: the relay sent nothing after its lead-in
}

TEST_F(LiveStreamTest, WithoutACallbackNothingIsDeliveredButTheKeyFrameIsAsked)
{
    const int handle = StartStream(*library, 0, "100000001", 2, 1, 0, 1, nullptr, nullptr);
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(WaitFor([&] { return cms.RequestsOf("makeiframe").size() == 1; }));
    EXPECT_EQ(cms.RequestsOf("makeiframe")[0],
              "<iq type='get'><query xmlns='vexorcar:video:makeiframe'><cuid>200000001</cuid><puid>100000001</puid>"
              "<channel>2</channel><seq>2</seq></query></iq>");
    EXPECT_EQ(StopStream(*library, 0, handle), 0);
}
