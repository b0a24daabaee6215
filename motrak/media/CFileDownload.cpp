#include "motrak/media/CFileDownload.h"

#include "motrak/media/MediaErrors.h"
#include "motrak/media/MediaLibrary.h"
#include "motrak/media/MediaLog.h"
#include "motrak/media/MediaNames.h"
#include "motrak/media/MediaReply.h"

#include <cstring>

namespace motrak {

namespace {
constexpr int kReadSize = 51200;
}

CFileDownload::CFileDownload(int id, MediaLibrary& library)
    : MediaSession(id, library, MediaType::Download, RingBuffer::WhenFull::Wait), writeBuffer_(kWriteBufferSize)
{
}

CFileDownload::~CFileDownload()
{
    Halt();
    if (file_)
        std::fclose(file_);
}

std::string CFileDownload::LocalPath() const
{
    return JoinPath(saveFolder_, remoteName_ + ".mp4");
}

int CFileDownload::StartDownload(const std::string& remoteName, const std::string& saveFolder)
{
    params_.mode = 1;
    params_.type = MediaType::Download;
    remoteName_ = remoteName;
    saveFolder_ = saveFolder;
    // The device's name becomes a local path and an element of three requests.
    if (!IsBareFileName(remoteName_) || !IsBareFileName(remoteName_ + ".mp4") || HasMarkup(remoteName_)) {
        host_.SetLastError(kMediaErrParameter);
        MEDIA_LOG(host_, "CFileDownload::StartDownload file name invalid\n");
        status_ = -1;
        return -1;
    }

    const int invite = SendMediaRequest(
        [&](int seq) { return DownloadInvite(cuId_, puId_, remoteName_, seq); },
        [&](const std::string& text) {
            MediaReply reply;
            if (!reply.Parse(text))
                return -1;
            if (!reply.Find("result") || !HasRelayElements(reply)) {
                MEDIA_LOG(host_, "CFileDownload::ParserInvite some segment is NULL,%s-%d\n", text.c_str(),
                          static_cast<int>(text.size()));
                return -1;
            }
            if (*reply.Find("result") != "200") {
                MEDIA_LOG(host_, "CFileDownload::ParserInvite Not 2xxOK\n");
                return -1;
            }
            StoreRelay(reply);
            return 0;
        });
    if (invite != 0) {
        if (invite == kTimedOut)
            MEDIA_LOG(host_, "CFileDownload::SendInvite RecvPacket Time Out\n");
        MEDIA_LOG(host_, "CFileDownload::StartDownload SendInvite Error\n");
        status_ = -1;
        return -1;
    }

    const int ack = SendMediaRequest(
        [&](int seq) { return DownloadAck(cuId_, puId_, remoteName_, Echo(), seq); },
        [&](const std::string& text) {
            MediaReply reply;
            if (!reply.Parse(text))
                return -1;
            const std::string* result = reply.Find("result");
            if (!result || *result != "200") {
                MEDIA_LOG(host_, "CFileDownload::ParserAck Recv Not 2xxOK\n");
                return -1;
            }
            const std::string* size = reply.Find("filesize");
            // Without a size the download could only end "complete" with nothing written.
            if (!size || ReplyDecimal(*size) <= 0) {
                MEDIA_LOG(host_, "CFileDownload::ParserAck no filesize\n");
                return -1;
            }
            fileSize_ = ReplyDecimal(*size);
            std::printf("total file size = %d\n", fileSize_);
            return 0;
        });
    bool ok = false;
    if (ack == kTimedOut)
        MEDIA_LOG(host_, "CFileDownload::SendAck RecvPacket Time Out\n");
    if (ack == 0) {
        const int opened = OpenTransport(nullptr, 0);
        if (opened == -1)
            MEDIA_LOG(host_, "CFileDownload::StartDownload m_pTransport->Initialize Error\n");
        if (opened == 0 && StartTransport() == 0) {
            status_ = 0;
            ok = StartReader([this] { ReadLoop(); }) == 0;
        }
    }
    if (!ok) {
        Bye();
        CleanUp();
        status_ = -1;
        return -1;
    }
    return 0;
}

int CFileDownload::Bye()
{
    const int bye = SendMediaRequest(
        [&](int seq) { return DownloadBye(cuId_, puId_, remoteName_, Echo(), seq); },
        [](const std::string& text) {
            MediaReply reply;
            const std::string* result = reply.Parse(text) ? reply.Find("result") : nullptr;
            return result && *result == "200" ? 0 : -1;
        });
    return bye == 0 ? 0 : -1;
}

int CFileDownload::StopDownload()
{
    quit_ = true;
    const int bye = Bye();
    QuitReader();
    CleanUp();
    return bye;
}

void CFileDownload::CleanUp()
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    held_ = 0;
    StopTransport();
}

bool CFileDownload::WriteChunk(const char* data, int len)
{
    received_ += len;
    logTotal_ += len;
    MEDIA_LOG(host_, "recv total len = %lld\n", logTotal_);
    if (!file_) {
        const std::string path = LocalPath();
        MEDIA_LOG(host_, "download file name = %s\n", path.c_str());
        file_ = std::fopen(path.c_str(), "wb+");
        if (!file_) {
            MEDIA_LOG(host_, "Open File Error\n");
            return false;
        }
    }
    const std::size_t n = static_cast<std::size_t>(len);
    if (held_ + n < writeBuffer_.size()) {
        std::memcpy(writeBuffer_.data() + held_, data, n);
        held_ += n;
    } else {
        const bool ok = std::fwrite(writeBuffer_.data(), 1, held_, file_) == held_ && std::fwrite(data, 1, n, file_) == n;
        held_ = 0;
        if (!ok)
            return false;
    }
    if (received_ == fileSize_) {
        const bool ok = std::fwrite(writeBuffer_.data(), 1, held_, file_) == held_ && std::fflush(file_) == 0;
        held_ = 0;
        if (!ok)
            return false;
        status_ = 1;
    }
    return true;
}

void CFileDownload::ReadLoop()
{
    std::vector<char> buffer(kReadSize);
    int idle = 0;
    for (;;) {
        if (quit_) {
            std::printf("inter download quit\n");
            break;
        }
        if (received_ == fileSize_) {
            status_ = 1;
            std::printf("inter download success\n");
            break;
        }
        if (idle >= timing_.downloadIdlePolls) {
            status_ = -1;
            std::printf("inter download fail\n");
            break;
        }
        const int n = ring_->ReadWait(buffer.data(), kReadSize, timing_.downloadPollMs);
        if (n <= 0) {
            if (!quit_)
                ++idle;
            continue;
        }
        idle = 0;
        if (!WriteChunk(buffer.data(), n)) {
            // Bytes that could not be written make the download a failure, not a short "complete".
            status_ = -1;
            std::printf("inter download fail\n");
            break;
        }
    }
    std::printf("inter download return\n");
}

} // namespace motrak
