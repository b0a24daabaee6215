#pragma once
// Owns the media connection of one session. Only the TCP client kind exists: the bytes are
// passed through without any RTP header and without RTCP.

#include "motrak/media/RtpTransport.h"

#include <cstdint>
#include <memory>
#include <string>

namespace motrak {

class RtpSession {
public:
    explicit RtpSession(int kind);
    ~RtpSession();

    // Creates the transport of the session's kind; -1 when it cannot be created.
    int Open(std::uint32_t localAddr, std::uint16_t localPort, const std::string& remoteAddr,
             std::uint16_t remotePort);
    RtpTransport* GetTransport() const { return transport_.get(); }
    int Recv(char* buf, int size);

private:
    int kind_;
    std::unique_ptr<RtpTransport> transport_;
};

} // namespace motrak
