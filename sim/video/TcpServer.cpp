#include "sim/video/TcpServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim::video {

Connection::~Connection() { ::close(fd_); }

bool Connection::Send(std::string_view bytes)
{
    std::lock_guard<std::mutex> lock(sendMutex_);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

long Connection::Read(char* buffer, std::size_t size, int ms)
{
    if (closed_.load())
        return -1;
    pollfd p{fd_, POLLIN, 0};
    int ready = ::poll(&p, 1, ms);
    if (ready == 0)
        return 0;
    if (ready < 0)
        return errno == EINTR ? 0 : -1;
    ssize_t n = ::recv(fd_, buffer, size, 0);
    if (n <= 0) {
        closed_.store(true);
        return -1;
    }
    return static_cast<long>(n);
}

void Connection::Shutdown()
{
    closed_.store(true);
    ::shutdown(fd_, SHUT_RDWR);
}

bool TcpServer::Start(std::uint16_t port, Handler handler)
{
    handler_ = std::move(handler);
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0)
        return false;
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 64) != 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0)
        return false;
    stopping_.store(false);
    acceptThread_ = std::thread(&TcpServer::AcceptLoop, this);
    return true;
}

void TcpServer::AcceptLoop()
{
    while (!stopping_.load()) {
        pollfd p[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        int ready = ::poll(p, 2, 500);
        if (ready <= 0 || (p[1].revents & POLLIN))
            continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        auto connection = std::make_shared<Connection>(fd);
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_.load()) {
            connection->Shutdown();
            continue;
        }
        // Finished connections are reaped here so a long run does not collect threads.
        for (auto it = connections_.begin(); it != connections_.end();) {
            if (it->connection->Closed() && it->thread.joinable() && it->connection.use_count() == 1) {
                it->thread.join();
                it = connections_.erase(it);
            } else {
                ++it;
            }
        }
        connections_.push_back({connection, std::thread([this, connection] { handler_(connection); })});
    }
}

void TcpServer::CloseConnections()
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& e : connections_)
        e.connection->Shutdown();
}

void TcpServer::Stop()
{
    if (listenFd_ < 0)
        return;
    stopping_.store(true);
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(wakePipe_[1], &byte, 1);
    if (acceptThread_.joinable())
        acceptThread_.join();
    std::list<Entry> entries;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries.swap(connections_);
    }
    for (auto& e : entries)
        e.connection->Shutdown();
    for (auto& e : entries)
        if (e.thread.joinable())
            e.thread.join();
    ::close(listenFd_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
    listenFd_ = -1;
}

} // namespace sim::video
