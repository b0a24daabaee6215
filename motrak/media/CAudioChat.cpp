#include "motrak/media/CAudioChat.h"

#include "motrak/media/CTransportWrapper.h"
#include "motrak/media/MediaLibrary.h"
#include "motrak/media/MediaReply.h"

#include <vector>

namespace motrak {

namespace {

constexpr int kReadSize = 51200;

int Result200(const std::string& text)
{
    MediaReply reply;
    const std::string* result = reply.Parse(text) ? reply.Find("result") : nullptr;
    return result && *result == "200" ? 0 : -1;
}

} // namespace

CAudioChat::CAudioChat(int id, MediaLibrary& library)
    : MediaSession(id, library, MediaType::AudioTalk, RingBuffer::WhenFull::DropNewest)
{
}

CAudioChat::~CAudioChat()
{
    Halt();
}

void CAudioChat::SetCallback(AudioDataCallback cb, void* user)
{
    callback_ = std::move(cb);
    user_ = user;
}

int CAudioChat::Start()
{
    params_.mode = 1;
    params_.type = MediaType::AudioTalk;
    const int invite = SendMediaRequest(
        [&](int seq) { return AudioInvite(cuId_, puId_, seq); },
        [&](const std::string& text) {
            MediaReply reply;
            if (!reply.Parse(text) || !reply.Find("result") || !HasRelayElements(reply) ||
                *reply.Find("result") != "200")
                return -1;
            StoreRelay(reply);
            return 0;
        });
    if (invite != 0)
        return -1;
    const int ack = SendMediaRequest([&](int seq) { return AudioAck(cuId_, puId_, Echo(), seq); }, Result200);
    if (ack != 0 || OpenTransport(nullptr, 0) != 0 || StartTransport() != 0 ||
        StartReader([this] { ReadLoop(); }) != 0) {
        StopTransport();
        return -1;
    }
    return 0;
}

int CAudioChat::Stop()
{
    if (!running_)
        return -1;
    const int bye = SendMediaRequest([&](int seq) { return AudioBye(cuId_, puId_, Echo(), seq); }, Result200);
    QuitReader();
    StopTransport();
    running_ = false;
    return bye == 0 ? 0 : -1;
}

int CAudioChat::InputData(const char* data, int len)
{
    return transport_ ? transport_->Send(data, len) : -1;
}

void CAudioChat::ReadLoop()
{
    std::vector<char> buffer(kReadSize);
    while (!quit_) {
        const int n = ring_->ReadWait(buffer.data(), kReadSize, timing_.pollMs);
        if (n > 0 && callback_)
            callback_(user_, id_, buffer.data(), n);
    }
}

} // namespace motrak
