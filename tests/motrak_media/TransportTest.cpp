// The relay connection and the media transport's receive thread, against the relay simulator.

#include "FakeCms.h"

#include "motrak/media/CTransportWrapper.h"
#include "motrak/media/RingBuffer.h"
#include "motrak/media/TcpClientTransport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// A port on 127.0.0.1 that refuses connections.
std::uint16_t ClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    return ntohs(addr.sin_port);
}

motrak::MediaTiming ShortTiming()
{
    motrak::MediaTiming t;
    t.relayConnectMs = 500;
    t.transportIdleMs = 300;
    t.upgradeIdleMs = 300;
    return t;
}

motrak::MediaTransportParams ParamsFor(std::uint16_t port, motrak::MediaType type = motrak::MediaType::LiveStream)
{
    motrak::MediaTransportParams p;
    p.connectAddr = "127.0.0.1";
    p.relayAddr = "127.0.0.1";
    p.sendPort = port;
    p.type = type;
    return p;
}

std::string Drain(motrak::RingBuffer& ring, std::size_t want)
{
    std::string got;
    char buffer[65536];
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (got.size() < want && std::chrono::steady_clock::now() < until) {
        const int n = ring.ReadWait(buffer, sizeof buffer, 50);
        if (n > 0)
            got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(relay.Start(0)); }
    void TearDown() override { relay.Stop(); }

    sim::VideoRelay relay;
    media_test::FakeHost host;
    motrak::MediaTiming timing = ShortTiming();
};

} // namespace

TEST_F(TransportTest, ConnectRefusedFailsAndAcceptedLeavesABlockingSocket)
{
    motrak::TcpClientTransport refused(0, 0, "127.0.0.1", ClosedPort());
    EXPECT_EQ(refused.connect(500), -1);

    motrak::TcpClientTransport notAnAddress(0, 0, "", 80);
    EXPECT_EQ(notAnAddress.connect(500), -1);

    sim::RelaySessionSpec spec;
    spec.kind = sim::RelayKind::Audio;
    motrak::TcpClientTransport ok(0, 0, "127.0.0.1", relay.AddSession(spec));
    ASSERT_EQ(ok.connect(500), 0);
    EXPECT_EQ(fcntl(ok.fd(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(ok.send("ping", 4), 4);
    char buffer[8];
    EXPECT_EQ(ok.recv(buffer, sizeof buffer), 4);
    EXPECT_EQ(ok.close(), 0);
    EXPECT_EQ(ok.close(), 0);
    EXPECT_EQ(ok.fd(), -1);
}

TEST_F(TransportTest, RelayBytesReachTheRingAndAClosingRelayIsReportedOnce)
{
    sim::RelaySessionSpec spec;
    spec.leadIn = "lead";
    spec.content = std::string(300000, 'v');
    spec.waitForKeyFrame = false;
    spec.closeAfter = true;
    const std::uint16_t port = relay.AddSession(spec);

    motrak::RingBuffer ring(motrak::RingBuffer::WhenFull::DropNewest);
    motrak::CTransportWrapper transport(ring, host, timing);
    ASSERT_EQ(transport.Initialize(ParamsFor(port), nullptr, 0), 0);
    std::atomic<int> calls{0};
    int seenUser = 0, seenUnit = -1, seenHandle = -1;
    int userValue = 42;
    transport.SetExceptionTarget(
        [&](void* user, int unit, int handle) {
            seenUser = *static_cast<int*>(user);
            seenUnit = unit;
            seenHandle = handle;
            ++calls;
        },
        3, &userValue, 17);
    ASSERT_EQ(transport.Start(), 0);
    EXPECT_EQ(Drain(ring, 300004), "lead" + spec.content);
    for (int i = 0; i < 200 && calls == 0; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(transport.Stop(), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenUser, 42);
    EXPECT_EQ(seenUnit, 3);
    EXPECT_EQ(seenHandle, 17);
    EXPECT_EQ(transport.Stop(), 0);
}

TEST_F(TransportTest, StopOnASilentRelayReturnsAndTellsNobody)
{
    sim::RelaySessionSpec spec;
    spec.waitForKeyFrame = false; // nothing to send: the relay holds the connection silent
    const std::uint16_t port = relay.AddSession(spec);
    motrak::RingBuffer ring(motrak::RingBuffer::WhenFull::DropNewest);
    motrak::MediaTiming patient = timing;
    patient.transportIdleMs = 60000;
    motrak::CTransportWrapper transport(ring, host, patient);
    ASSERT_EQ(transport.Initialize(ParamsFor(port), nullptr, 0), 0);
    std::atomic<int> calls{0};
    transport.SetExceptionTarget([&](void*, int, int) { ++calls; }, 0, nullptr, 1);
    ASSERT_EQ(transport.Start(), 0);
    std::this_thread::sleep_for(50ms);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(transport.Stop(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(transport.Running());
}

TEST_F(TransportTest, SilenceEndsTheReceiveThreadAsAnException)
{
    sim::RelaySessionSpec spec;
    spec.waitForKeyFrame = false;
    const std::uint16_t port = relay.AddSession(spec);
    motrak::RingBuffer ring(motrak::RingBuffer::WhenFull::DropNewest);
    motrak::CTransportWrapper transport(ring, host, timing); // 300 ms without data
    ASSERT_EQ(transport.Initialize(ParamsFor(port), nullptr, 0), 0);
    std::atomic<int> calls{0};
    transport.SetExceptionTarget([&](void*, int, int) { ++calls; }, 0, nullptr, 1);
    ASSERT_EQ(transport.Start(), 0);
    for (int i = 0; i < 300 && calls == 0; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(calls, 1);
    transport.Stop();
    EXPECT_TRUE(host.Logged("transport exception notify client app real\n"));
}

TEST_F(TransportTest, UnreachableRelayFailsInitializeWithItsLine)
{
    motrak::RingBuffer ring(motrak::RingBuffer::WhenFull::DropNewest);
    motrak::CTransportWrapper transport(ring, host, timing);
    const std::uint16_t port = ClosedPort();
    EXPECT_EQ(transport.Initialize(ParamsFor(port), nullptr, 0), -1);
    EXPECT_TRUE(host.Logged("CTransportWrapper::Initialize m_pRtpSession->Connect Error strVtduInAddr=127.0.0.1,nRemotePort=" +
                            std::to_string(port) + ","));
    EXPECT_EQ(transport.Start(), -1);
    EXPECT_EQ(transport.Stop(), 0);
}

TEST_F(TransportTest, UpgradeFileGoesOutIn1500BytePiecesThenTheRestFromTheOffset)
{
    struct Case {
        int size;
        int offset;
        std::vector<int> pieces;
    };
    const Case cases[] = {
        {30000, 0, {1500, 1500, 1500, 1500, 1500, 1500, 1500, 19500}},
        {5000, 1000, {4000}},
        {5000, 5000, {}},
    };
    const std::string path = ::testing::TempDir() + "motrak_media_firmware.bin";
    for (const auto& c : cases) {
        std::string firmware(static_cast<std::size_t>(c.size), '\0');
        for (int i = 0; i < c.size; ++i)
            firmware[static_cast<std::size_t>(i)] = static_cast<char>(i * 7);
        std::ofstream(path, std::ios::binary) << firmware;
        sim::RelaySessionSpec spec;
        spec.kind = sim::RelayKind::Upgrade;
        spec.content = firmware;
        spec.resumeOffset = c.offset;
        const std::uint16_t port = relay.AddSession(spec);
        motrak::RingBuffer ring(motrak::RingBuffer::WhenFull::Wait);
        motrak::CTransportWrapper transport(ring, host, timing);
        ASSERT_EQ(transport.Initialize(ParamsFor(port, motrak::MediaType::Upgrade), path.c_str(), c.offset), 0);
        EXPECT_EQ(transport.BytesToSend(), c.size - c.offset);
        std::vector<int> pieces;
        while (transport.BytesSent() < transport.BytesToSend())
            pieces.push_back(transport.SendData());
        EXPECT_EQ(pieces, c.pieces) << c.size << "/" << c.offset;
        if (c.offset < c.size) {
            EXPECT_TRUE(relay.WaitFinished(port, 5000));
            EXPECT_TRUE(relay.State(port).upgradeVerified);
        }
    }
    std::remove(path.c_str());
}
