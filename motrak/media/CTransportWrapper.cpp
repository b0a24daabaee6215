#include "motrak/media/CTransportWrapper.h"

#include "motrak/media/MediaLog.h"
#include "motrak/media/RingBuffer.h"

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <system_error>

namespace motrak {

namespace {
constexpr int kReceiveSize = 51200;
constexpr int kPieceSize = 1500;
constexpr int kLastPieceSpan = 20480;
} // namespace

CTransportWrapper::CTransportWrapper(RingBuffer& ring, MediaHost& host, const MediaTiming& timing)
    : ring_(ring), host_(host), timing_(timing)
{
}

CTransportWrapper::~CTransportWrapper()
{
    Stop();
}

int CTransportWrapper::Initialize(const MediaTransportParams& params, const char* filePath, int offset)
{
    params_ = params;
    file_.clear();
    sent_ = 0;
    if (filePath && params.type == MediaType::Upgrade) {
        std::ifstream in(filePath, std::ios::binary);
        if (in) {
            in.seekg(0, std::ios::end);
            const std::streamoff size = in.tellg();
            if (size >= 0 && offset >= 0 && offset <= size) {
                file_.resize(static_cast<std::size_t>(size - offset));
                in.seekg(offset, std::ios::beg);
                in.read(file_.data(), static_cast<std::streamsize>(file_.size()));
                if (in.gcount() != static_cast<std::streamsize>(file_.size()))
                    file_.clear();
            }
        }
    }
    allSent_ = file_.empty();
    rtp_ = std::make_unique<RtpSession>(RtpTransport::kTcpClient);
    if (rtp_->Open(0, params_.localPort, params_.connectAddr, params_.sendPort) != 0) {
        MEDIA_LOG(host_, "CTransportWrapper::Initialize m_pRtpSession->Open Error, strVtduInAddr=%s,nRemotePort=%d,",
                  params_.connectAddr.c_str(), params_.sendPort);
        rtp_.reset();
        file_.clear();
        return -1;
    }
    if (rtp_->GetTransport()->connect(timing_.relayConnectMs) != 0) {
        MEDIA_LOG(host_, "CTransportWrapper::Initialize m_pRtpSession->Connect Error strVtduInAddr=%s,nRemotePort=%d,",
                  params_.connectAddr.c_str(), params_.sendPort);
        rtp_.reset();
        file_.clear();
        return -1;
    }
    return 0;
}

void CTransportWrapper::SetExceptionTarget(StreamExceptionCallback cb, int cuIndex, void* user, int handle)
{
    exceptionCb_ = std::move(cb);
    exceptionUnit_ = cuIndex;
    exceptionUser_ = user;
    exceptionHandle_ = handle;
}

int CTransportWrapper::Start()
{
    if (!rtp_ || !stop_)
        return -1;
    stop_ = false;
    try {
        thread_ = std::thread([this] { ReceiveLoop(); });
    } catch (const std::system_error&) {
        std::printf("##########3Create Thread Error\n");
        stop_ = true;
        return -1;
    }
    return 0;
}

int CTransportWrapper::Stop()
{
    if (stop_.exchange(true)) {
        if (thread_.joinable())
            thread_.join();
        return 0;
    }
    if (rtp_)
        rtp_->GetTransport()->shutdown();
    ring_.Close();
    if (thread_.joinable())
        thread_.join();
    if (rtp_)
        rtp_->GetTransport()->close();
    return 0;
}

int CTransportWrapper::Send(const char* data, int len)
{
    if (!rtp_ || stop_)
        return -1;
    return rtp_->GetTransport()->send(data, len);
}

int CTransportWrapper::SendData()
{
    if (!rtp_)
        return -1;
    const int count = static_cast<int>(file_.size());
    const int sent = sent_;
    if (sent >= count)
        return 0;
    const int piece = sent + kLastPieceSpan < count ? kPieceSize : count - sent;
    const int n = rtp_->GetTransport()->send(file_.data() + sent, piece);
    if (n > 0) {
        sent_ = sent + n;
        if (sent_ >= count)
            allSent_ = true;
    }
    return n;
}

int CTransportWrapper::ReceiveOnce(std::vector<char>& scratch)
{
    // Received straight into the ring's free space; with the ring full the bytes are received all
    // the same and let go (a file transfer's ring waits for room instead, see RingBuffer).
    auto [space, room] = ring_.WritableSpan();
    const bool full = room == 0;
    if (full && stop_)
        return -1;
    const int want = full ? kReceiveSize : static_cast<int>(std::min<std::size_t>(room, kReceiveSize));
    const int n = rtp_->Recv(full ? scratch.data() : space, want);
    if (n <= 0)
        return n;
    if (full)
        ring_.CountDropped(static_cast<std::size_t>(n));
    else
        ring_.CommitWrite(static_cast<std::size_t>(n));
    return n;
}

void CTransportWrapper::ReceiveLoop()
{
    std::vector<char> scratch(kReceiveSize);
    const int fd = rtp_->GetTransport()->fd();
    int lowWater = 1500;
    int bufferSize = 65536;
    setsockopt(fd, SOL_SOCKET, SO_SNDLOWAT, &lowWater, sizeof lowWater); // fixed on some systems
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferSize, sizeof bufferSize);
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bufferSize, sizeof bufferSize);

    if (params_.type != MediaType::Upgrade) {
        // The receive itself waits for data, bounded by the idle limit: one call per chunk. A
        // shutdown from Stop ends it at once.
        timeval idle{timing_.transportIdleMs / 1000, (timing_.transportIdleMs % 1000) * 1000};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
        while (!stop_ && ReceiveOnce(scratch) > 0) {
        }
    } else {
        // The upgrade sends the file and receives the device's records on the same connection.
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (!allSent_)
                p.events |= POLLOUT;
            const int ready = ::poll(&p, 1, timing_.upgradeIdleMs);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0 || stop_)
                break;
            if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
                const int n = ReceiveOnce(scratch);
                if (n <= 0)
                    break;
                std::printf("recv len = %d\n", n);
            }
            if ((p.revents & POLLOUT) && !stop_)
                SendData();
        }
    }
    MEDIA_LOG(host_, "transport exception notify client app\n");
    if (!stop_ && exceptionCb_) {
        MEDIA_LOG(host_, "transport exception notify client app real\n");
        exceptionCb_(exceptionUser_, exceptionUnit_, exceptionHandle_);
    }
}

} // namespace motrak
