#include "motrak/media/MediaSession.h"

#include "motrak/media/CTransportWrapper.h"
#include "motrak/media/MediaLibrary.h"
#include "motrak/media/MediaReply.h"
#include "motrak/media/MediaSignalling.h"

#include <cstdio>
#include <new>
#include <system_error>

namespace motrak {

MediaSession::MediaSession(int id, MediaLibrary& library, MediaType type, RingBuffer::WhenFull whenFull)
    : library_(library), host_(library.Host()), timing_(library.Timing()), id_(id), whenFull_(whenFull)
{
    params_.type = type;
}

MediaSession::~MediaSession()
{
    Halt();
}

void MediaSession::AttachUnit(MediaSignalling& unit, const std::string& puid)
{
    unit_ = &unit;
    cuIndex_ = unit.UnitIndex();
    cuId_ = unit.CuId();
    puId_ = puid;
}

std::uint64_t MediaSession::DroppedBytes() const
{
    return ring_ ? ring_->DroppedBytes() : 0;
}

int MediaSession::SendMediaRequest(const std::function<std::string(int seq)>& build,
                                   const std::function<int(const std::string& reply)>& parse)
{
    if (!unit_)
        return -1;
    std::string reply;
    switch (unit_->SendRequest(build, timing_.requestWaitMs, reply)) {
    case RequestOutcome::Replied:
        break;
    case RequestOutcome::TimedOut:
        return kTimedOut;
    default:
        return -1;
    }
    if (reply.empty())
        return kTimedOut;
    return parse(reply);
}

bool MediaSession::HasRelayElements(const MediaReply& reply)
{
    return reply.Find("vtduaddr") && reply.Find("sendport") && reply.Find("vtduport");
}

void MediaSession::StoreRelay(const MediaReply& reply)
{
    params_.relayAddr = *reply.Find("vtduaddr");
    if (const std::string* toCu = reply.Find("vtdutocuaddr"))
        params_.connectAddr = *toCu;
    else if (const std::string* in = reply.Find("vtduinaddr"))
        params_.connectAddr = *in;
    else
        params_.connectAddr = params_.relayAddr;
    params_.sendPort = static_cast<std::uint16_t>(ReplyDecimal(*reply.Find("sendport")));
    relayPort_ = static_cast<std::uint16_t>(ReplyDecimal(*reply.Find("vtduport")));
}

RelayEcho MediaSession::Echo() const
{
    RelayEcho e;
    e.cuport = id_;
    e.relayAddr = params_.relayAddr;
    e.relayPort = relayPort_;
    e.sendPort = params_.sendPort;
    return e;
}

int MediaSession::OpenTransport(const char* filePath, int offset)
{
    StopTransport();
    ring_.reset(new (std::nothrow) RingBuffer(whenFull_));
    if (ring_)
        transport_.reset(new (std::nothrow) CTransportWrapper(*ring_, host_, timing_));
    if (!transport_)
        return -2;
    if (transport_->Initialize(params_, filePath, offset) != 0) {
        transport_.reset();
        return -1;
    }
    return 0;
}

void MediaSession::SetExceptionTarget(StreamExceptionCallback cb, void* user)
{
    if (transport_)
        transport_->SetExceptionTarget(std::move(cb), cuIndex_, user, id_);
}

int MediaSession::StartTransport()
{
    return transport_ ? transport_->Start() : -1;
}

void MediaSession::StopTransport()
{
    if (transport_) {
        transport_->Stop();
        transport_.reset();
    }
}

int MediaSession::StartReader(std::function<void()> body)
{
    quit_ = false;
    try {
        reader_ = std::thread(std::move(body));
    } catch (const std::system_error&) {
        std::printf("##########3Create Thread Error\n");
        quit_ = true;
        return -1;
    }
    return 0;
}

void MediaSession::QuitReader()
{
    quit_ = true;
    if (ring_)
        ring_->WakeReader();
    if (reader_.joinable())
        reader_.join();
}

void MediaSession::Halt()
{
    QuitReader();
    StopTransport();
}

} // namespace motrak
