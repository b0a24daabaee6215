#pragma once
// One media connection to the video relay. The bytes pass unchanged in both directions.

namespace motrak {

class RtpTransport {
public:
    static constexpr int kTcpClient = 1;

    virtual ~RtpTransport() = default;
    // One send of the bytes (a part may go out): the count sent, or -1.
    virtual int send(const char* data, int len) = 0;
    // One receive: the count, 0 when the peer closed, -1 on error.
    virtual int recv(char* buf, int size) = 0;
    virtual int kind() const = 0;
    virtual int fd() const = 0;
    // 0 when connected within timeoutMs, else -1; the socket is blocking afterwards.
    virtual int connect(int timeoutMs) = 0;
    // Makes a receive or wait blocked on the socket in another thread return, without closing it.
    virtual void shutdown() = 0;
    // Closes the socket when open; a second call does nothing. 0.
    virtual int close() = 0;
};

} // namespace motrak
