#include "motrak/media/TcpClientTransport.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace motrak {

namespace {

void SetBlocking(int fd, bool blocking)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags >= 0)
        fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK));
}

} // namespace

TcpClientTransport::TcpClientTransport(std::uint32_t localAddr, std::uint16_t localPort,
                                       const std::string& remoteAddr, std::uint16_t remotePort)
    : remoteAddr_(remoteAddr), remotePort_(remotePort), localAddr_(localAddr), localPort_(localPort)
{
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ >= 0) {
        int sendBuffer = 32768;
        int recvBuffer = 65536;
        setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
        setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &recvBuffer, sizeof recvBuffer);
    }
}

TcpClientTransport::~TcpClientTransport()
{
    close();
}

int TcpClientTransport::send(const char* data, int len)
{
    if (fd_ < 0 || !data || len < 0)
        return -1;
    const ssize_t n = ::send(fd_, data, static_cast<size_t>(len), MSG_NOSIGNAL);
    return n < 0 ? -1 : static_cast<int>(n);
}

int TcpClientTransport::recv(char* buf, int size)
{
    if (fd_ < 0 || !buf || size <= 0)
        return -1;
    ssize_t n;
    do {
        n = ::recv(fd_, buf, static_cast<size_t>(size), 0);
    } while (n < 0 && errno == EINTR);
    return n < 0 ? -1 : static_cast<int>(n);
}

int TcpClientTransport::connect(int timeoutMs)
{
    if (fd_ < 0)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(remotePort_);
    // Anything that is not dotted IPv4 text (an empty address included) cannot be connected to.
    if (inet_pton(AF_INET, remoteAddr_.c_str(), &addr.sin_addr) != 1)
        return -1;
    SetBlocking(fd_, false);
    int result = 0;
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        result = -1;
        if (errno == EINPROGRESS) {
            pollfd p{fd_, POLLOUT, 0};
            int ready;
            do {
                ready = ::poll(&p, 1, timeoutMs);
            } while (ready < 0 && errno == EINTR);
            if (ready == 1) {
                int error = 0;
                socklen_t length = sizeof error;
                if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
                    result = 0;
            }
        }
    }
    SetBlocking(fd_, true);
    return result;
}

void TcpClientTransport::shutdown()
{
    if (fd_ >= 0)
        ::shutdown(fd_, SHUT_RDWR);
}

int TcpClientTransport::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    return 0;
}

} // namespace motrak
