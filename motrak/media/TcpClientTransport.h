#pragma once
// The TCP client kind of media connection: an unbound IPv4 stream socket to the relay.

#include "motrak/media/RtpTransport.h"

#include <cstdint>
#include <string>

namespace motrak {

class TcpClientTransport : public RtpTransport {
public:
    TcpClientTransport(std::uint32_t localAddr, std::uint16_t localPort, const std::string& remoteAddr,
                       std::uint16_t remotePort);
    ~TcpClientTransport() override;

    int send(const char* data, int len) override;
    int recv(char* buf, int size) override;
    int kind() const override { return kTcpClient; }
    int fd() const override { return fd_; }
    int connect(int timeoutMs) override;
    void shutdown() override;
    int close() override;

private:
    int fd_ = -1;
    std::string remoteAddr_;
    std::uint16_t remotePort_;
    std::uint32_t localAddr_;   // kept; the socket is not bound
    std::uint16_t localPort_;
};

} // namespace motrak
