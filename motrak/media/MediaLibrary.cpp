#include "motrak/media/MediaLibrary.h"

#include "motrak/media/CAudioChat.h"
#include "motrak/media/CFileDownload.h"
#include "motrak/media/CSnapShot.h"
#include "motrak/media/CStreamRealTime.h"
#include "motrak/media/CUpGrade.h"

#include <ctime>

namespace motrak {

namespace {
std::unique_ptr<MediaLibrary> g_library;
}

MediaLibrary::MediaLibrary(MediaHost& host, const MediaTiming& timing, LocalClock clock)
    : host_(host),
      timing_(timing),
      clock_(std::move(clock)),
      snapshots_(std::make_unique<SnapShotManager>(ids_)),
      streams_(std::make_unique<StreamManager>(ids_)),
      downloads_(std::make_unique<FileDownloadManager>(ids_)),
      upgrades_(std::make_unique<UpGradeManager>(ids_))
{
}

MediaLibrary::~MediaLibrary()
{
    // The talk first, then the managers in the order they were made; each session joins its threads.
    audio_.reset();
    snapshots_.reset();
    streams_.reset();
    downloads_.reset();
    upgrades_.reset();
}

std::tm MediaLibrary::LocalNow() const
{
    if (clock_)
        return clock_();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

CAudioChat* MediaLibrary::AudioChat()
{
    std::lock_guard<std::mutex> lock(audioMutex_);
    if (!audio_) {
        const int id = ids_.Take();
        if (id < 0)
            return nullptr;
        audio_ = std::make_unique<CAudioChat>(id, *this);
    }
    return audio_.get();
}

CAudioChat* MediaLibrary::ExistingAudioChat()
{
    std::lock_guard<std::mutex> lock(audioMutex_);
    return audio_.get();
}

void MediaLibrary::EndSessionsOf(const MediaSignalling& unit)
{
    const auto ofUnit = [&unit](const MediaSession& session) { return session.Unit() == &unit; };
    for (CStreamRealTime* stream : streams_->Matching(ofUnit)) {
        stream->Stop();
        streams_->Remove(stream);
    }
    for (CFileDownload* download : downloads_->Matching(ofUnit)) {
        download->StopDownload();
        downloads_->Remove(download);
    }
    for (CUpGrade* upgrade : upgrades_->Matching(ofUnit)) {
        upgrade->StopUpGrade();
        upgrades_->Remove(upgrade);
    }
    CAudioChat* chat = ExistingAudioChat();
    if (chat && chat->Unit() == &unit && chat->Running())
        chat->Stop();
}

MediaLibrary* MediaLibrary::Global()
{
    return g_library.get();
}

MediaLibrary& MediaLibrary::CreateGlobal(MediaHost& host, const MediaTiming& timing)
{
    if (!g_library)
        g_library = std::make_unique<MediaLibrary>(host, timing);
    return *g_library;
}

void MediaLibrary::DestroyGlobal()
{
    g_library.reset();
}

} // namespace motrak
