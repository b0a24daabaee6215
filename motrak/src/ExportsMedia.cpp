// Exports: media sessions. Each is the media library's function of the same name, with the
// caller's callbacks and times in the forms the sessions hold.

#include "ExportChecks.h"
#include "MediaLibraryLink.h"
#include "Motrak.h"
#include "motrak/media/VehicleMedia.h"

using namespace motrak;

namespace {

StreamDataCallback StreamData(StreamDataCBF cb)
{
    if (!cb)
        return {};
    return [cb](void* user, int handle, int dataType, const char* data, int len) { cb(user, handle, dataType, data, len); };
}

AudioDataCallback AudioData(AudioDataCBF cb)
{
    if (!cb)
        return {};
    return [cb](void* user, int handle, const char* data, int len) { cb(user, handle, data, len); };
}

MediaTime TimeOf(const TIME_INFO_S& t)
{
    return MediaTime{t.year, t.month, t.day, t.hour, t.minute, t.second};
}

} // namespace

extern "C" {

int Vehicle_StartStream(int iIndex, const char* pPuId, int channel, int bsub, int mode, int streamMode,
                        StreamDataCBF cb, void* user)
{
    return Guarded<int>(-1, [&] {
        return VehicleMedia::StartStream(ProcessMedia(), iIndex, pPuId, channel, bsub, mode, streamMode,
                                         StreamData(cb), user);
    });
}

int Vehicle_StopStream(int iIndex, int iHandle)
{
    return Guarded<int>(-1, [&] { return VehicleMedia::StopStream(ProcessMedia(), iIndex, iHandle); });
}

int Vehicle_GetH264Header(int iIndex, int iHandle, char* pHeader, int* iLen)
{
    return Guarded<int>(-1, [&] { return VehicleMedia::GetH264Header(ProcessMedia(), iIndex, iHandle, pHeader, iLen); });
}

int Vehicle_PictureSnatch(int iIndex, const char* pPuId, int channel, const char* folder, const char* fileName,
                          unsigned char picFormat, unsigned char picQuality)
{
    return Guarded<int>(-1, [&] {
        return VehicleMedia::PictureSnatch(ProcessMedia(), iIndex, pPuId, channel, folder, fileName, picFormat,
                                           picQuality);
    });
}

int Vehicle_DownloadFile(int iIndex, const char* pPuId, const char* pFileName, const char* saveDir)
{
    return Guarded<int>(-1,
                        [&] { return VehicleMedia::DownloadFile(ProcessMedia(), iIndex, pPuId, pFileName, saveDir); });
}

int Vehicle_DownloadFileByTime(int iIndex, const char* pPuId, int channel, int fileType, const TIME_INFO_S* start,
                               const TIME_INFO_S* end, const char* saveDir)
{
    return Guarded<int>(-1, [&] {
        MediaTime from, to;
        if (start)
            from = TimeOf(*start);
        if (end)
            to = TimeOf(*end);
        return VehicleMedia::DownloadFileByTime(ProcessMedia(), iIndex, pPuId, channel, fileType,
                                                start ? &from : nullptr, end ? &to : nullptr, saveDir);
    });
}

int Vehicle_GetDownloadStatus(int iIndex, int iHandle)
{
    return Guarded<int>(-1, [&] { return VehicleMedia::GetDownloadStatus(ProcessMedia(), iIndex, iHandle); });
}

int Vehicle_StopDownloadFile(int iIndex, int iHandle)
{
    return Guarded<int>(-1, [&] { return VehicleMedia::StopDownloadFile(ProcessMedia(), iIndex, iHandle); });
}

int Vehicle_UpGrade(int iIndex, const char* pPuId, const char* pFileName)
{
    return Guarded<int>(-1, [&] { return VehicleMedia::UpGrade(ProcessMedia(), iIndex, pPuId, pFileName); });
}

int Vehicle_StopUpGrade(int iIndex, int iHandle)
{
    return Guarded<int>(-1, [&] { return VehicleMedia::StopUpGrade(ProcessMedia(), iIndex, iHandle); });
}

int Vehicle_GetUpGradeStatus(int iIndex, int iHandle)
{
    return Guarded<int>(0, [&] { return VehicleMedia::GetUpGradeStatus(ProcessMedia(), iIndex, iHandle); });
}

int Vehicle_AudioChat(int iIndex, const char* pPuId, AudioDataCBF cb, void* user)
{
    return Guarded<int>(-1,
                        [&] { return VehicleMedia::AudioChat(ProcessMedia(), iIndex, pPuId, AudioData(cb), user); });
}

int Vehicle_InputAudioData(int ignored, const char* data, int len)
{
    return Guarded<int>(-1, [&] { return VehicleMedia::InputAudioData(ProcessMedia(), ignored, data, len); });
}

int Vehicle_StopAudioChat(int iIndex, int iHandle)
{
    return Guarded<int>(-1, [&] { return VehicleMedia::StopAudioChat(ProcessMedia(), iIndex, iHandle); });
}

} // extern "C"
