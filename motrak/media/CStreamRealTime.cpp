#include "motrak/media/CStreamRealTime.h"

#include "motrak/media/CTransportWrapper.h"

#include "motrak/media/MediaErrors.h"
#include "motrak/media/MediaLibrary.h"
#include "motrak/media/MediaLog.h"
#include "motrak/media/MediaReply.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <tuple>
#include <vector>

namespace motrak {

namespace {
constexpr int kReadSize = 51200;

// The code a failing result text sets: 2 for "462", else 3.
int ResultCode(const std::string* result)
{
    return result && *result == "462" ? kMediaErrDeviceOffline : kMediaErrParameter;
}
} // namespace

CStreamRealTime::CStreamRealTime(int id, MediaLibrary& library)
    : MediaSession(id, library, MediaType::LiveStream, RingBuffer::WhenFull::DropNewest)
{
}

CStreamRealTime::~CStreamRealTime()
{
    Halt();
}

void CStreamRealTime::SetCallbacks(StreamDataCallback cb, void* user, StreamExceptionCallback onException)
{
    callback_ = std::move(cb);
    user_ = user;
    onException_ = std::move(onException);
}

int CStreamRealTime::ParserInvite(const std::string& text)
{
    MediaReply reply;
    if (!reply.Parse(text))
        return -1;
    const std::string* result = reply.Find("result");
    if (!result || !HasRelayElements(reply) || !reply.Find("datalen") || !reply.Find("first")) {
        host_.SetLastError(kMediaErrResponse);
        MEDIA_LOG(host_, "ParserInvite RecvPacket is %s-%d\n", text.c_str(), static_cast<int>(text.size()));
        MEDIA_LOG(host_, "ParserInvite Error, some segment is NULL\n");
        return -1;
    }
    if (*result != "200") {
        host_.SetLastError(ResultCode(result));
        MEDIA_LOG(host_, "ParserInvite RecvPacket is %s-%d\n", text.c_str(), static_cast<int>(text.size()));
        MEDIA_LOG(host_, "ParserInvite result is Not 2xxOK\n");
        return -1;
    }
    StoreRelay(reply);
    // The header buffer and the caller's buffer hold 40 bytes: a longer announcement is clamped,
    // and never more is taken than the block carries.
    const int announced = ReplyDecimal(*reply.Find("datalen"));
    const int length = std::clamp(announced, 0, std::min(kHeaderSize, static_cast<int>(reply.Block().size())));
    std::memset(header_, 0, sizeof header_);
    std::memcpy(header_, reply.Block().data(), static_cast<std::size_t>(length));
    headerLength_ = length;
    first_ = ReplyDecimal(*reply.Find("first"));
    return 0;
}

int CStreamRealTime::ParserAck(const std::string& text)
{
    MediaReply reply;
    if (!reply.Parse(text)) {
        host_.SetLastError(kMediaErrResponse);
        MEDIA_LOG(host_, "ParserAck RecvPacket is %s-%d\n", text.c_str(), static_cast<int>(text.size()));
        MEDIA_LOG(host_, "ParserAck Error, some parse error\n");
        return -1;
    }
    const std::string* result = reply.Find("result");
    if (result && *result == "200")
        return 0;
    host_.SetLastError(ResultCode(result));
    MEDIA_LOG(host_, "ParserAck RecvPacket is %s-%d\n", text.c_str(), static_cast<int>(text.size()));
    MEDIA_LOG(host_, "ParserAck result is Not 2xxOK\n");
    return -1;
}

int CStreamRealTime::Start(int channel, int bsub, int mode, int streamMode)
{
    channel_ = channel;
    bsub_ = bsub;
    mode_ = mode;
    streamMode_ = streamMode;
    params_.type = MediaType::LiveStream;
    params_.mode = mode;

    const int invite = SendMediaRequest(
        [&](int seq) { return StreamInvite(cuId_, puId_, channel_, bsub_, mode_, seq); },
        [&](const std::string& text) { return ParserInvite(text); });
    if (invite != 0) {
        if (invite == kTimedOut) {
            host_.SetLastError(kMediaErrNoResponse);
            MEDIA_LOG(host_, "SendInvite RecvPacket Time Out\n");
        }
        MEDIA_LOG(host_, "SendInvite Error\n");
        return -1;
    }

    bool ok = false;
    const int ack = SendMediaRequest(
        [&](int seq) { return StreamAck(cuId_, puId_, Echo(), channel_, bsub_, first_, mode_, streamMode_, seq); },
        [&](const std::string& text) { return ParserAck(text); });
    if (ack != 0) {
        if (ack == kTimedOut)
            host_.SetLastError(kMediaErrNoResponse);
        MEDIA_LOG(host_, "SendAck Error\n");
    } else {
        const int opened = OpenTransport(nullptr, 0);
        if (opened == -2) {
            host_.SetLastError(kMediaErrRuntime);
            MEDIA_LOG(host_, "New CTransportWrapper Error\n");
        } else if (opened != 0) {
            host_.SetLastError(kMediaErrVtduDown);
            MEDIA_LOG(host_, "m_pTransport->Initialize Error\n");
        } else {
            SetExceptionTarget(onException_, user_);
            ok = StartTransport() == 0 && StartReader([this] { ReadLoop(); }) == 0;
        }
    }
    if (!ok) {
        SendMediaRequest([&](int seq) { return StreamBye(cuId_, puId_, Echo(), channel_, bsub_, mode_, seq); },
                         [](const std::string&) { return 0; });
        StopTransport();
        return -1;
    }
    return 0;
}

int CStreamRealTime::Stop()
{
    if (transport_)
        transport_->Stop();
    quit_ = true;
    const int bye = SendMediaRequest(
        [&](int seq) { return StreamBye(cuId_, puId_, Echo(), channel_, bsub_, mode_, seq); },
        [](const std::string& text) {
            MediaReply reply;
            const std::string* result = reply.Parse(text) ? reply.Find("result") : nullptr;
            return result && *result == "200" ? 0 : -1;
        });
    QuitReader();
    StopTransport();
    return bye == 0 ? 0 : -1;
}

int CStreamRealTime::MakeIFrame()
{
    const int result = SendMediaRequest(
        [&](int seq) { return MakeIFrameRequest(cuId_, puId_, channel_, seq); },
        [&](const std::string& text) {
            MediaReply reply;
            int code = kMediaErrResponse;
            if (reply.Parse(text)) {
                const std::string* value = reply.Find("result");
                if (value && !value->empty() && (*value)[0] == '2')
                    return 0;
                code = ResultCode(value);
            }
            host_.SetLastError(code);
            MEDIA_LOG(host_, "MakeIFrame RecvPacket is %s-%d\n", text.c_str(), static_cast<int>(text.size()));
            MEDIA_LOG(host_, "MakeIFrame Error, some parse error\n");
            return -1;
        });
    if (result == kTimedOut) {
        host_.SetLastError(kMediaErrNoResponse);
        MEDIA_LOG(host_, "MakeIFrame RecvPacket Time Out\n");
    }
    return result == 0 ? 0 : -1;
}

void CStreamRealTime::GetHeader(char* header, int* length) const
{
    std::memcpy(header, header_, static_cast<std::size_t>(headerLength_));
    *length = headerLength_;
}

void CStreamRealTime::ReadLoop()
{
    // The callback reads the bytes where they lie in the ring; they are released after it returns.
    int idle = 0;
    bool first = true;
    while (!quit_ && idle < timing_.streamIdlePolls) {
        auto [data, n] = ring_->ReadableSpan(kReadSize, 0);
        // A stream's next chunk is usually a moment away: look again a few times before sleeping.
        for (int spin = 0; n == 0 && spin < 16 && !quit_; ++spin) {
            std::this_thread::yield();
            std::tie(data, n) = ring_->ReadableSpan(kReadSize, 0);
        }
        if (n == 0)
            std::tie(data, n) = ring_->ReadableSpan(kReadSize, timing_.pollMs);
        if (n == 0) {
            if (!quit_)
                ++idle;
            continue;
        }
        idle = 0;
        if (first) {
            first = false;
            MakeIFrame();
        }
        Deliver(data, static_cast<int>(n));
        ring_->CommitRead(n);
    }
}

void CStreamRealTime::Deliver(const char* data, int len)
{
    if (!callback_)
        return;
    if (!headerDelivered_) {
        // The first chunk from the relay is the relay's own lead-in; the caller gets the
        // header of the invite reply in its place.
        headerDelivered_ = true;
        callback_(user_, id_, kStreamHeader, header_, headerLength_);
        return;
    }
    callback_(user_, id_, kStreamData, data, len);
}

} // namespace motrak
