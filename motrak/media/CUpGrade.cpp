#include "motrak/media/CUpGrade.h"

#include "motrak/media/MediaLibrary.h"
#include "motrak/media/MediaLog.h"
#include "motrak/media/MediaReply.h"

#include <fstream>

namespace motrak {

namespace {

bool StartsWith2(const std::string* value)
{
    return value && !value->empty() && (*value)[0] == '2';
}

std::uint32_t BigEndian32(const unsigned char* p)
{
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

} // namespace

CUpGrade::CUpGrade(int id, MediaLibrary& library)
    : MediaSession(id, library, MediaType::Upgrade, RingBuffer::WhenFull::Wait)
{
}

CUpGrade::~CUpGrade()
{
    Halt();
}

int CUpGrade::StartUpGrade(const std::string& filePath)
{
    params_.mode = 1;
    params_.type = MediaType::Upgrade;
    path_ = filePath;
    {
        std::ifstream in(path_, std::ios::binary);
        if (!in)
            return -1;
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        if (size < 0 || size > 0x7fffffff)
            return -1;
        fileSize_ = static_cast<int>(size);
    }

    const int invite = SendMediaRequest(
        [&](int seq) { return UpgradeInvite(cuId_, puId_, fileSize_, seq); },
        [&](const std::string& text) {
            MediaReply reply;
            if (!reply.Parse(text) || !StartsWith2(reply.Find("result")) || !HasRelayElements(reply))
                return -1;
            StoreRelay(reply);
            return 0;
        });
    if (invite != 0) {
        if (invite == kTimedOut)
            MEDIA_LOG(host_, "CUpGrade::SendInvite RecvPacket Time Out\n");
        MEDIA_LOG(host_, "CUpGrade::StartUpGrade SendInvite Error\n");
        return -1;
    }

    bool ok = false;
    const int ack = SendMediaRequest(
        [&](int seq) { return UpgradeAck(cuId_, puId_, Echo(), seq); },
        [&](const std::string& text) {
            MediaReply reply;
            if (!reply.Parse(text) || !StartsWith2(reply.Find("result")))
                return -1;
            if (const std::string* received = reply.Find("recvlen"))
                offset_ = ReplyDecimal(*received);
            return 0;
        });
    if (ack != 0) {
        if (ack == kTimedOut)
            MEDIA_LOG(host_, "CUpGrade::SendAck RecvPacket Time Out\n");
        MEDIA_LOG(host_, "CUpGrade::StartUpGrade SendAck Error\n");
    } else if (offset_ < 0 || offset_ > fileSize_) {
        // The device claims more than the file holds: nothing sensible can be sent from there.
        MEDIA_LOG(host_, "CUpGrade::StartUpGrade recvlen=%d beyond file size %d\n", offset_, fileSize_);
    } else {
        const int opened = OpenTransport(path_.c_str(), offset_);
        if (opened == -1)
            MEDIA_LOG(host_, "CUpGrade::StartUpGrade m_pTransport->Initialize Error\n");
        ok = opened == 0 && StartTransport() == 0 && StartReader([this] { ReadLoop(); }) == 0;
    }
    if (!ok) {
        Bye();
        StopTransport();
        return -1;
    }
    return 0;
}

int CUpGrade::Bye()
{
    const int bye = SendMediaRequest(
        [&](int seq) { return UpgradeBye(cuId_, puId_, Echo(), seq); },
        [](const std::string& text) {
            MediaReply reply;
            return reply.Parse(text) && StartsWith2(reply.Find("result")) ? 0 : -1;
        });
    return bye == 0 ? 0 : -1;
}

int CUpGrade::StopUpGrade()
{
    quit_ = true;
    const int bye = Bye();
    QuitReader();
    StopTransport();
    return bye;
}

void CUpGrade::ReadLoop()
{
    // A record may arrive in pieces: it is put together to its 16 bytes before it is read.
    unsigned char record[kRecordSize];
    int held = 0;
    int idle = 0;
    int done = 0;
    while (!quit_ && idle < timing_.upgradeIdlePolls) {
        const int n = ring_->ReadWait(reinterpret_cast<char*>(record) + held, kRecordSize - held, timing_.pollMs);
        if (n > 0) {
            idle = 0;
            held += n;
            if (held == kRecordSize) {
                held = 0;
                status_ = static_cast<int>(BigEndian32(record));
                deviceReceived_ = BigEndian32(record + 4);
            }
            continue;
        }
        if (quit_)
            break;
        ++idle;
        if (deviceReceived_ == fileSize_ && ++done >= timing_.upgradeDonePolls)
            break;
    }
    if (quit_) {
        MEDIA_LOG(host_, "upgrade_read_svc Set upgrade status  fail\n");
        status_ = kStatusFailed;
    } else {
        status_ = deviceReceived_ == fileSize_ ? kStatusDone : kStatusFailed;
    }
}

} // namespace motrak
