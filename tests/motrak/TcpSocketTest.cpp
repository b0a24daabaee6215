#include "TcpSocket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using motrak::TcpSocket;
using Clock = std::chrono::steady_clock;

namespace {

// A listening socket on a free loopback port.
struct Listener {
    int fd = -1;
    std::uint16_t port = 0;
    Listener()
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 4);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~Listener() { ::close(fd); }
    int Accept() { return ::accept(fd, nullptr, nullptr); }
};

} // namespace

TEST(TcpSocketTest, RefusedConnectFailsAtOnce)
{
    std::uint16_t closedPort;
    {
        Listener gone;
        closedPort = gone.port;
    }
    TcpSocket s;
    ASSERT_GE(s.Create(), 0);
    ASSERT_EQ(s.SetRemote("127.0.0.1", closedPort), 0);
    auto start = Clock::now();
    EXPECT_EQ(s.Connect(5000), -1);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(s.SetRemote("not an address", 1), -1);
    EXPECT_EQ(s.Close(), 0);
    EXPECT_EQ(s.Close(), 0);
    EXPECT_EQ(s.Send("x", 1), -1);
}

TEST(TcpSocketTest, ShutdownWakesABlockedReaderAndSendsNeverRaiseSigpipe)
{
    Listener l;
    TcpSocket s;
    ASSERT_GE(s.Create(), 0);
    ASSERT_EQ(s.SetRemote("127.0.0.1", l.port), 0);
    ASSERT_EQ(s.Connect(2000), 0);
    int peer = l.Accept();
    ASSERT_GE(peer, 0);
    ASSERT_EQ(::send(peer, "hello", 5, 0), 5);
    char buf[16];
    ASSERT_EQ(s.WaitReadable(2000), 1);
    EXPECT_EQ(s.Recv(buf, sizeof buf), 5);

    std::atomic<long> read{99};
    std::thread reader([&] {
        if (s.WaitReadable(10000) == 1)
            read = s.Recv(buf, sizeof buf);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto start = Clock::now();
    s.Shutdown();
    reader.join();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(read.load(), 0);

    // Writing to a shut-down socket whose peer has gone fails instead of raising SIGPIPE.
    ::close(peer);
    long last = 0;
    for (int i = 0; i < 50 && last >= 0; ++i)
        last = s.Send("data", 4);
    EXPECT_EQ(last, -1);
}
