#pragma once
// The process-wide media objects: the media id pool, the four session managers and the one audio
// talk, with the host they report to and their timings. The library's start creates one
// (CreateGlobal) and its end deletes it; tests make their own.

#include "motrak/media/MediaIdPool.h"
#include "motrak/media/MediaTypes.h"
#include "motrak/media/SessionManager.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace motrak {

class CAudioChat;
class CFileDownload;
class CSnapShot;
class CStreamRealTime;
class CUpGrade;
class MediaHost;
class MediaSignalling;

using StreamManager = SessionManager<CStreamRealTime>;
using SnapShotManager = SessionManager<CSnapShot>;
using FileDownloadManager = SessionManager<CFileDownload>;
using UpGradeManager = SessionManager<CUpGrade>;

class MediaLibrary {
public:
    explicit MediaLibrary(MediaHost& host, const MediaTiming& timing = MediaTiming{}, LocalClock clock = {});
    ~MediaLibrary();
    MediaLibrary(const MediaLibrary&) = delete;
    MediaLibrary& operator=(const MediaLibrary&) = delete;

    MediaHost& Host() { return host_; }
    const MediaTiming& Timing() const { return timing_; }
    std::tm LocalNow() const;

    MediaIdPool& Ids() { return ids_; }
    StreamManager& Streams() { return *streams_; }
    SnapShotManager& Snapshots() { return *snapshots_; }
    FileDownloadManager& Downloads() { return *downloads_; }
    UpGradeManager& Upgrades() { return *upgrades_; }
    // The one audio talk object, created with its media id on first use; nullptr when no id is free.
    CAudioChat* AudioChat();
    // The one audio talk object when it exists, without creating it.
    CAudioChat* ExistingAudioChat();

    // Stops every running stream, download and upgrade of the unit, and its audio talk, each as
    // its stop export would (with its bye), and frees them: the unit is about to go.
    void EndSessionsOf(const MediaSignalling& unit);

    static MediaLibrary* Global();
    // The process's library, made with these timings unless it exists already.
    static MediaLibrary& CreateGlobal(MediaHost& host, const MediaTiming& timing = MediaTiming{});
    static void DestroyGlobal();

private:
    MediaHost& host_;
    const MediaTiming timing_;
    LocalClock clock_;
    MediaIdPool ids_;
    std::unique_ptr<SnapShotManager> snapshots_;
    std::unique_ptr<StreamManager> streams_;
    std::unique_ptr<FileDownloadManager> downloads_;
    std::unique_ptr<UpGradeManager> upgrades_;
    std::mutex audioMutex_;
    std::unique_ptr<CAudioChat> audio_;
};

} // namespace motrak
