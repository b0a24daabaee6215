#include "TcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace motrak {

TcpSocket::~TcpSocket() { Close(); }

int TcpSocket::Create()
{
    std::lock_guard<std::mutex> lock(sendMutex_);
    int old = fd_.exchange(-1);
    if (old >= 0)
        ::close(old);
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    fd_.store(fd);
    return fd;
}

int TcpSocket::Close()
{
    std::lock_guard<std::mutex> lock(sendMutex_);
    int old = fd_.exchange(-1);
    if (old >= 0)
        ::close(old);
    return 0;
}

int TcpSocket::Shutdown()
{
    std::lock_guard<std::mutex> lock(sendMutex_);
    int fd = fd_.load();
    if (fd < 0)
        return -1;
    return ::shutdown(fd, SHUT_RDWR);
}

int TcpSocket::SetRemote(const char* ip, std::uint16_t port)
{
    remote_ = {};
    remote_.sin_family = AF_INET;
    remote_.sin_port = htons(port);
    if (ip == nullptr) {
        remote_.sin_addr.s_addr = htonl(INADDR_ANY);
        return 0;
    }
    return ::inet_pton(AF_INET, ip, &remote_.sin_addr) == 1 ? 0 : -1;
}

int TcpSocket::Connect(int timeoutMs, const std::atomic<bool>* cancel)
{
    int fd = fd_.load();
    if (fd < 0)
        return -1;
    const auto* addr = reinterpret_cast<const sockaddr*>(&remote_);
    if (timeoutMs <= 0)
        return ::connect(fd, addr, sizeof remote_) == 0 ? 0 : -1;

    int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int result = -1;
    if (::connect(fd, addr, sizeof remote_) == 0) {
        result = 0;
    } else if (errno == EINPROGRESS) {
        // Waited in slices so that a stopping owner is not held up by an address that never answers.
        constexpr int kSliceMs = 50;
        int left = timeoutMs;
        int ready = 0;
        pollfd p{fd, POLLOUT, 0};
        while (left > 0 && !(cancel && cancel->load())) {
            ready = ::poll(&p, 1, left < kSliceMs ? left : kSliceMs);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready != 0)
                break;
            left -= kSliceMs;
        }
        if (ready == 1) {
            int error = 0;
            socklen_t len = sizeof error;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0)
                result = 0;
        }
    }
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return result;
}

long TcpSocket::Send(const void* data, std::size_t length, int tries)
{
    std::lock_guard<std::mutex> lock(sendMutex_);
    int fd = fd_.load();
    if (fd < 0)
        return -1;
    const auto* p = static_cast<const char*>(data);
    long last = -1;
    for (int attempt = 0; attempt < tries; ++attempt) {
        std::size_t sent = 0;
        last = -1;
        while (sent < length) {
            ssize_t n = ::send(fd, p + sent, length - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        if (sent == length)
            return static_cast<long>(length);
        if (sent > 0)
            last = static_cast<long>(sent);
    }
    return last;
}

long TcpSocket::Recv(void* buffer, std::size_t size, int tries)
{
    int fd = fd_.load();
    if (fd < 0)
        return -1;
    long last = -1;
    for (int attempt = 0; attempt < tries; ++attempt) {
        ssize_t n;
        do {
            n = ::recv(fd, buffer, size, 0);
        } while (n < 0 && errno == EINTR);
        last = static_cast<long>(n);
        if (n > 0)
            break;
    }
    return last;
}

int TcpSocket::WaitReadable(int ms)
{
    int fd = fd_.load();
    if (fd < 0)
        return -1;
    pollfd p{fd, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&p, 1, ms);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0)
        return -1;
    return ready == 0 ? 0 : 1;
}

int TcpSocket::SetRecvTimeout(int ms)
{
    int fd = fd_.load();
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    return ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

} // namespace motrak
