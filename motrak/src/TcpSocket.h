#pragma once
// A TCP client socket over POSIX. One thread reads it; sends from any thread are serialised and
// never raise SIGPIPE. A blocked reader is woken with Shutdown; Close happens only after the
// reader has been joined, so a descriptor is never reused under a reader's feet.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <netinet/in.h>

namespace motrak {

class TcpSocket {
public:
    TcpSocket() = default;
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // A new IPv4 stream socket (closing any previous one); its handle or -1.
    int Create();
    // Closes the socket when one is open; a closed socket stays closed.
    int Close();
    // Wakes a reader blocked on the socket (SHUT_RDWR); -1 when no socket is open.
    int Shutdown();
    // The remote address from dotted text; -1 when the text is no IPv4 address.
    int SetRemote(const char* ip, std::uint16_t port);
    // 0 when connected within timeoutMs (0 = plain blocking connect), else -1; gives up early
    // when *cancel becomes true. The socket is blocking again afterwards.
    int Connect(int timeoutMs, const std::atomic<bool>* cancel = nullptr);
    // Sends the whole buffer (continuing partial sends) up to tries times; bytes sent or -1.
    long Send(const void* data, std::size_t length, int tries = 1);
    // Up to tries single reads; bytes read, 0 when the peer closed, -1 on error.
    long Recv(void* buffer, std::size_t size, int tries = 1);
    // 1 when readable within ms, 0 on time-out, -1 on error (or no socket).
    int WaitReadable(int ms);
    int SetRecvTimeout(int ms);
    int GetHandle() const { return fd_.load(); }
    bool IsOpen() const { return fd_.load() >= 0; }

private:
    std::atomic<int> fd_{-1};
    sockaddr_in remote_{};
    std::mutex sendMutex_; // also guards creating and closing the descriptor
};

} // namespace motrak
