#include "motrak/media/ClientUnitMedia.h"

#include "motrak/media/CAudioChat.h"
#include "motrak/media/CFileDownload.h"
#include "motrak/media/CSnapShot.h"
#include "motrak/media/CStreamRealTime.h"
#include "motrak/media/CUpGrade.h"
#include "motrak/media/MediaErrors.h"
#include "motrak/media/MediaLibrary.h"
#include "motrak/media/MediaLog.h"
#include "motrak/media/StreamFailureCounter.h"

#include <cstdlib>

namespace motrak {

bool ClientUnitMedia::Registered(const char* operation)
{
    if (unit_.IsRegistered())
        return true;
    library_.Host().SetLastError(kMediaErrCuUnregistered);
    MEDIA_LOG(library_.Host(), "%s Cu Not Registed\n", operation);
    return false;
}

int ClientUnitMedia::StartStream(const std::string& puid, int channel, int bsub, int mode, int streamMode,
                                 StreamDataCallback cb, void* user)
{
    if (!Registered("StartStream"))
        return -1;
    CStreamRealTime* stream = library_.Streams().Create(library_);
    if (stream) {
        stream->SetCallbacks(std::move(cb), user, unit_.StreamException());
        stream->AttachUnit(unit_, puid);
        if (stream->Start(channel, bsub, mode, streamMode) != 0) {
            library_.Streams().Remove(stream);
            stream = nullptr;
        }
    }
    if (!stream) {
        if (unit_.StreamFailures().OnFailure(std::strtoll(puid.c_str(), nullptr, 10)))
            unit_.RestartRemoteServer(0, 0, 1);
        return -1;
    }
    unit_.StreamFailures().OnSuccess();
    return stream->MediaId();
}

int ClientUnitMedia::StopStream(int handle)
{
    // A unit that is not registered (unregistered, or reconnecting) cannot say goodbye, but the
    // stream still ends here: its caller relies on no callback coming once the stop returned.
    const bool registered = Registered("StopStream");
    CStreamRealTime* stream = library_.Streams().Find(handle);
    if (!stream)
        return -1;
    const int result = stream->Stop();
    library_.Streams().Remove(stream);
    if (!registered) {
        library_.Host().SetLastError(kMediaErrCuUnregistered);
        return -1;
    }
    return result;
}

int ClientUnitMedia::SnapShot(const std::string& puid, int channel, const std::string& folder,
                              const std::string& fileName, int picFormat, int picQuality)
{
    if (!Registered("SnapShot"))
        return -1;
    CSnapShot* snapshot = library_.Snapshots().Create(library_);
    if (!snapshot)
        return -1;
    snapshot->AttachUnit(unit_, puid);
    const int result = snapshot->StartSnapshot(fileName, folder, channel, picFormat, picQuality);
    if (result == 0)
        snapshot->StopSnapshot();
    else if (snapshot->ReaderStarted())
        snapshot->AbandonSnapshot();
    library_.Snapshots().Remove(snapshot);
    return result;
}

int ClientUnitMedia::DownloadFile(const std::string& puid, const std::string& remoteName,
                                  const std::string& saveFolder)
{
    if (!Registered("DownloadFile"))
        return -1;
    CFileDownload* download = library_.Downloads().Create(library_);
    if (!download)
        return -1;
    download->AttachUnit(unit_, puid);
    if (download->StartDownload(remoteName, saveFolder) != 0) {
        library_.Downloads().Remove(download);
        return -1;
    }
    return download->MediaId();
}

int ClientUnitMedia::StopDownloadFile(int handle)
{
    if (!Registered("StopDownloadFile"))
        return -1;
    CFileDownload* download = library_.Downloads().Find(handle);
    if (!download)
        return -1;
    const int result = download->StopDownload();
    library_.Downloads().Remove(download);
    return result;
}

int ClientUnitMedia::UpGrade(const std::string& puid, const std::string& filePath)
{
    if (!Registered("UpGrade"))
        return -1;
    CUpGrade* upgrade = library_.Upgrades().Create(library_);
    if (!upgrade)
        return -1;
    upgrade->AttachUnit(unit_, puid);
    if (upgrade->StartUpGrade(filePath) != 0) {
        library_.Upgrades().Remove(upgrade);
        return -1;
    }
    return upgrade->MediaId();
}

int ClientUnitMedia::GetUpGradeStatus(int handle)
{
    if (!Registered("GetUpGradeStatus"))
        return 0;
    CUpGrade* upgrade = library_.Upgrades().Find(handle);
    return upgrade ? upgrade->Status() : 0;
}

int ClientUnitMedia::StopUpGrade(int handle)
{
    if (!Registered("StopUpGrade"))
        return -1;
    CUpGrade* upgrade = library_.Upgrades().Find(handle);
    if (!upgrade)
        return -1;
    const int result = upgrade->StopUpGrade();
    library_.Upgrades().Remove(upgrade);
    return result;
}

int ClientUnitMedia::AudioChat(const std::string& puid, AudioDataCallback cb, void* user)
{
    if (!Registered("AudioChat"))
        return -1;
    CAudioChat* chat = library_.AudioChat();
    if (!chat || chat->Running())
        return -1;
    chat->SetCallback(std::move(cb), user);
    chat->AttachUnit(unit_, puid);
    if (chat->Start() != 0)
        return -1;
    chat->SetRunning(true);
    return chat->MediaId();
}

int ClientUnitMedia::StopAudioChat()
{
    if (!Registered("StopAudioChat"))
        return -1;
    // A talk that never started (or was stopped already) has nothing to say goodbye to.
    CAudioChat* chat = library_.ExistingAudioChat();
    return chat ? chat->Stop() : -1;
}

} // namespace motrak
