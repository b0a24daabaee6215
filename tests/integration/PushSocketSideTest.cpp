// The push link's socket side against peers that misbehave at the TCP level.

#include "PushTestSupport.h"

#include "push/PushFrames.h"
#include "push/TcpClient.h"
#include "push/TcpClientImp.h"
#include "util/GuidHelpers.h"
#include "sim/push/PushServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace pushtest;
using namespace std::chrono;

namespace {

// A TCP peer on 127.0.0.1 that accepts and then either never reads or resets the connection.
class RawPeer {
public:
    enum class Mode { NeverRead, Reset };

    explicit RawPeer(Mode mode, int backlog = 8) : mode_(mode)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int small = 4096; // a small window, so that the kernel holds little for a peer that never reads
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, backlog);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size);
        port_ = ntohs(a.sin_port);
    }

    void Serve()
    {
        thread_ = std::thread([this] {
            for (;;) {
                const int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0)
                    return;
                if (mode_ == Mode::Reset) {
                    // Late enough that the client has seen its connection complete.
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    const linger hard{1, 0};
                    ::setsockopt(c, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                    ::close(c);
                } else {
                    held_.push_back(c);
                }
            }
        });
    }

    ~RawPeer()
    {
        ::shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable())
            thread_.join();
        for (int c : held_)
            ::close(c);
        ::close(fd_);
    }

    std::uint16_t Port() const { return port_; }

private:
    Mode mode_;
    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::thread thread_;
    std::vector<int> held_;
};

std::string Frame(std::size_t size)
{
    return BuildDeviceMessageFrame(NewUuidText(), NewUuidText(), kTargetA, "1", std::string(size - 82, 'x'));
}

} // namespace

TEST(PushSocketSide, ConnectsOnlyToANumericAddressThatListens)
{
    sim::PushServer server(SmallFixture());
    ASSERT_TRUE(server.Start(0));
    TcpClientImp imp(kTick);
    EXPECT_FALSE(imp.Connect("localhost", server.Port(), 3)); // no name lookup
    EXPECT_FALSE(imp.Connect("127.0.0.1.5", server.Port(), 3));
    EXPECT_FALSE(imp.Send(BuildHeartbeatFrame(NewUuidText(), NewUuidText()))); // nothing open to send on
    ASSERT_TRUE(imp.Connect("127.0.0.1", server.Port(), 3));
    EXPECT_TRUE(imp.Send(BuildHeartbeatFrame(NewUuidText(), NewUuidText())));
    imp.Close();
    // The server counts the connection on its own thread: give it a moment on a busy machine.
    for (int i = 0; i < 200 && server.AcceptedCount() < 1u; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(server.AcceptedCount(), 1u);

    // A port held by a socket that does not listen: refused, and no other program can take it.
    const int held = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::getsockname(held, reinterpret_cast<sockaddr*>(&a), &size);
    EXPECT_FALSE(imp.Connect("127.0.0.1", ntohs(a.sin_port), 3));
    ::close(held);
}

TEST(PushSocketSide, SendRefusesOnceMoreThan5000FramesWait)
{
    RawPeer peer(RawPeer::Mode::NeverRead);
    peer.Serve();
    TcpClientImp imp(kTick);
    ASSERT_TRUE(imp.Connect("127.0.0.1", peer.Port(), 3));

    // The kernel takes what fits in its buffers (a few MB at most); the rest waits in the queue.
    constexpr std::size_t kFrame = 4096;
    constexpr std::size_t kKernelSlack = (4u << 20) / kFrame + 64;
    const std::string frame = Frame(kFrame);
    std::size_t accepted = 0;
    while (accepted < 5001 + kKernelSlack + 1000 && imp.Send(frame))
        ++accepted;
    EXPECT_GE(accepted, TcpClientImp::kMaxWaitingFrames + 1);
    EXPECT_LE(accepted, TcpClientImp::kMaxWaitingFrames + 1 + kKernelSlack);
    EXPECT_FALSE(imp.Send(frame));
    EXPECT_FALSE(imp.Send(BuildHeartbeatFrame(NewUuidText(), NewUuidText())));
    imp.Close(); // drops the waiting frames without waiting for the peer
    EXPECT_FALSE(imp.Send(frame));
}

TEST(PushSocketSide, AWriteErrorClosesTheLinkInsteadOfQueueingForever)
{
    RawPeer peer(RawPeer::Mode::Reset);
    peer.Serve();
    TcpClientImp imp(kTick);
    std::atomic<int> closes{0};
    imp.SetOnClose([&] { closes++; });
    ASSERT_TRUE(imp.Connect("127.0.0.1", peer.Port(), 3));
    ASSERT_TRUE(WaitFor([&] { return closes.load() > 0; })); // the reset fails the read

    const std::string frame = BuildHeartbeatFrame(NewUuidText(), NewUuidText());
    int sends = 0;
    EXPECT_TRUE(WaitFor([&] {
        ++sends;
        return !imp.Send(frame);
    })) << "Send still answers true after " << sends << " frames on a reset connection";
    EXPECT_LT(sends, 100);
    EXPECT_GE(closes.load(), 2); // the write error is reported too, so the next tick reconnects
}

TEST(PushSocketSide, StopDoesNotWaitForAConnectionThatNeverCompletes)
{
    // A listener whose accept queue is full drops new connection requests: connect just waits.
    RawPeer peer(RawPeer::Mode::NeverRead, 0);
    std::vector<int> fillers;
    bool full = false;
    for (int i = 0; i < 16 && !full; ++i) {
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(peer.Port());
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        pollfd p{s, POLLOUT, 0};
        full = ::poll(&p, 1, 200) == 0;
        fillers.push_back(s);
    }
    if (!full) {
        for (int s : fillers)
            ::close(s);
        GTEST_SKIP() << "this kernel completes every connection to a full listener";
    }

    TcpClient client(kTick);
    ASSERT_TRUE(client.Start("127.0.0.1", "demo", peer.Port(), "secret"));
    std::this_thread::sleep_for(kTick * 4); // the first tick is now blocked in its connect
    const auto before = steady_clock::now();
    client.Stop();
    EXPECT_LT(steady_clock::now() - before, seconds(2));
    for (int s : fillers)
        ::close(s);
}
