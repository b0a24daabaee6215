#include "motrak/media/CSnapShot.h"

#include "motrak/media/MediaErrors.h"
#include "motrak/media/MediaLibrary.h"
#include "motrak/media/MediaLog.h"
#include "motrak/media/MediaNames.h"
#include "motrak/media/MediaReply.h"

#include <chrono>
#include <cstring>

namespace motrak {

namespace {
constexpr int kReadSize = 51200;

bool StartsWith2(const std::string* value)
{
    return value && !value->empty() && (*value)[0] == '2';
}
} // namespace

CSnapShot::CSnapShot(int id, MediaLibrary& library)
    : MediaSession(id, library, MediaType::Snapshot, RingBuffer::WhenFull::Wait), writeBuffer_(kWriteBufferSize)
{
}

CSnapShot::~CSnapShot()
{
    Halt();
    if (file_)
        std::fclose(file_);
}

int CSnapShot::StartSnapshot(const std::string& fileName, const std::string& folder, int channel, int picFormat,
                             int picQuality)
{
    channel_ = channel;
    picFormat_ = picFormat;
    picQuality_ = picQuality;
    params_.type = MediaType::Snapshot;
    const std::string name = fileName.empty() ? SnapshotDefaultName(puId_, channel, library_.LocalNow()) : fileName;
    if (!IsBareFileName(name)) {
        host_.SetLastError(kMediaErrParameter);
        MEDIA_LOG(host_, "CSnapShot::StartSnapshot file name invalid\n");
        return -1;
    }
    path_ = JoinPath(folder, name);

    const int invite = SendMediaRequest(
        [&](int seq) { return SnapshotInvite(cuId_, puId_, channel_, picFormat_, picQuality_, mode_, seq); },
        [&](const std::string& text) {
            MediaReply reply;
            if (!reply.Parse(text))
                return -1;
            if (!StartsWith2(reply.Find("result"))) {
                MEDIA_LOG(host_, "CSnapShot::ParserInvite Not Recv 2xxOK \n");
                return -1;
            }
            if (!HasRelayElements(reply)) {
                MEDIA_LOG(host_, "CSnapShot::ParserInvite some segment is NULL \n");
                return -1;
            }
            mode_ = 1;
            StoreRelay(reply);
            return 0;
        });
    if (invite != 0) {
        if (invite == kTimedOut)
            MEDIA_LOG(host_, "CSnapShot::SendInvite No Recv Invite Response\n");
        MEDIA_LOG(host_, "CSnapShot::StartSnapshot SendInvite Error\n");
        return -1;
    }
    params_.mode = mode_;

    const int ack = SendMediaRequest(
        [&](int seq) {
            return SnapshotAck(cuId_, puId_, Echo(), channel_, picFormat_, picQuality_, mode_, seq);
        },
        [&](const std::string& text) {
            MediaReply reply;
            if (!reply.Parse(text))
                return -1;
            if (!StartsWith2(reply.Find("result"))) {
                MEDIA_LOG(host_, "CSnapShot::ParserAck Not Recv 2xxOK \n");
                return -1;
            }
            const std::string* length = reply.Find("piclen");
            if (!length)
                return -1;
            picLength_ = ReplyDecimal(*length);
            return 0;
        });
    {
        std::lock_guard<std::mutex> lock(doneMutex_);
        done_ = false;
        result_ = -1;
    }
    bool ok = false;
    if (ack == 0) {
        const int opened = OpenTransport(nullptr, 0);
        if (opened == -2)
            MEDIA_LOG(host_, "CSnapShot::StartSnapshot new m_pTransport Error\n");
        else if (opened != 0)
            MEDIA_LOG(host_, "CSnapShot::StartSnapshot m_pTransport->Initialize Error\n");
        else if (StartTransport() == 0 && StartReader([this] { ReadLoop(); }) == 0)
            ok = readerStarted_ = true;
    }
    if (!ok) {
        Bye();
        CleanUp(true);
        return -1;
    }

    std::unique_lock<std::mutex> lock(doneMutex_);
    doneSignal_.wait_for(lock, std::chrono::milliseconds(timing_.snapshotWaitMs), [this] { return done_; });
    if (done_ && result_ == 0)
        return 0;
    MEDIA_LOG(host_, "SnapShot Wait Time Out\n");
    return -1;
}

int CSnapShot::Bye()
{
    const int bye = SendMediaRequest(
        [&](int seq) { return SnapshotBye(cuId_, puId_, Echo(), channel_, mode_, seq); },
        [](const std::string& text) {
            MediaReply reply;
            return reply.Parse(text) && StartsWith2(reply.Find("result")) ? 0 : -1;
        });
    return bye == 0 ? 0 : -1;
}

int CSnapShot::StopSnapshot()
{
    quit_ = true;
    const int bye = Bye();
    QuitReader();
    CleanUp(false);
    return bye;
}

void CSnapShot::AbandonSnapshot()
{
    QuitReader();
    CleanUp(true);
}

void CSnapShot::CleanUp(bool removeFile)
{
    StopTransport();
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (removeFile && fileOpened_)
        std::remove(path_.c_str());
}

void CSnapShot::Complete(int result)
{
    {
        std::lock_guard<std::mutex> lock(doneMutex_);
        if (done_)
            return;
        done_ = true;
        result_ = result;
    }
    doneSignal_.notify_all();
}

void CSnapShot::WriteChunk(const char* data, int len)
{
    received_ += len;
    if (!file_) {
        file_ = std::fopen(path_.c_str(), "wb+");
        if (!file_)
            return;
        fileOpened_ = true;
    }
    bool written = true;
    const std::size_t n = static_cast<std::size_t>(len);
    if (held_ + n < writeBuffer_.size()) {
        std::memcpy(writeBuffer_.data() + held_, data, n);
        held_ += n;
    } else {
        written = std::fwrite(writeBuffer_.data(), 1, held_, file_) == held_ && std::fwrite(data, 1, n, file_) == n;
        held_ = 0;
    }
    if (written && received_ == picLength_) {
        written = std::fwrite(writeBuffer_.data(), 1, held_, file_) == held_ && std::fflush(file_) == 0;
        held_ = 0;
        if (written) {
            Complete(0);
            return;
        }
    }
    if (!written)
        Complete(-1); // a picture that could not be written is not reported complete
}

void CSnapShot::ReadLoop()
{
    std::vector<char> buffer(kReadSize);
    int idle = 0;
    while (!quit_) {
        const int n = ring_->ReadWait(buffer.data(), kReadSize, timing_.pollMs);
        if (n > 0) {
            idle = 0;
            bool finished;
            {
                std::lock_guard<std::mutex> lock(doneMutex_);
                finished = done_;
            }
            if (!finished) // bytes beyond a finished picture are not the picture's
                WriteChunk(buffer.data(), n);
            continue;
        }
        if (quit_)
            break;
        if (++idle >= timing_.snapshotIdlePolls) {
            Complete(-1);
            MEDIA_LOG(host_, "300 time no recv data, snapshot_read_svc recv Time Out\n");
            break;
        }
    }
}

} // namespace motrak
