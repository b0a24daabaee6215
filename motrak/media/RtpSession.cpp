#include "motrak/media/RtpSession.h"

#include "motrak/media/TcpClientTransport.h"

#include <new>

namespace motrak {

RtpSession::RtpSession(int kind) : kind_(kind) {}

RtpSession::~RtpSession()
{
    if (transport_)
        transport_->close();
}

int RtpSession::Open(std::uint32_t localAddr, std::uint16_t localPort, const std::string& remoteAddr,
                     std::uint16_t remotePort)
{
    if (kind_ != RtpTransport::kTcpClient)
        return -1;
    transport_.reset(new (std::nothrow) TcpClientTransport(localAddr, localPort, remoteAddr, remotePort));
    return transport_ ? 0 : -1;
}

int RtpSession::Recv(char* buf, int size)
{
    return transport_ ? transport_->recv(buf, size) : -1;
}

} // namespace motrak
