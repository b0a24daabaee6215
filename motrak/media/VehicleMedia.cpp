#include "motrak/media/VehicleMedia.h"

#include "motrak/media/CAudioChat.h"
#include "motrak/media/CFileDownload.h"
#include "motrak/media/CStreamRealTime.h"
#include "motrak/media/ClientUnitMedia.h"
#include "motrak/media/MediaErrors.h"
#include "motrak/media/MediaLibrary.h"
#include "motrak/media/MediaLog.h"
#include "motrak/media/MediaNames.h"

#include <cstring>

namespace motrak {
namespace VehicleMedia {

namespace {

// The device-id check of an export: 15 for a bad id; a device id that would change the XML of a
// request is refused as a bad argument.
bool CheckPuId(MediaHost& host, const char* name, const char* pPuId, int iIndex, const char* reason = "PUID invalid")
{
    if (!IsValidPuId(pPuId)) {
        host.SetLastError(kMediaErrPuIdInvalid);
        MEDIA_LOG(host, "%s Error, %s, iIndex=%d\n", name, reason, iIndex);
        return false;
    }
    if (HasMarkup(pPuId)) {
        host.SetLastError(kMediaErrParameter);
        MEDIA_LOG(host, "%s Error, pPuId invalid, iIndex=%d\n", name, iIndex);
        return false;
    }
    return true;
}

MediaSignalling* FindUnit(MediaHost& host, const char* name, int iIndex, const char* reason = "Cu Not Exist")
{
    MediaSignalling* unit = host.FindUnit(iIndex);
    if (!unit) {
        host.SetLastError(kMediaErrCuNotExist);
        MEDIA_LOG(host, "%s Error, %s, iIndex=%d\n", name, reason, iIndex);
    }
    return unit;
}

std::string Text(const char* text)
{
    return text ? std::string(text) : std::string();
}

} // namespace

bool IsValidPuId(const char* puid)
{
    return puid && std::strlen(puid) == 9 && puid[0] == '1';
}

int StartStream(MediaLibrary& library, int iIndex, const char* pPuId, int channel, int bsub, int mode,
                int streamMode, StreamDataCallback cb, void* user)
{
    MediaHost& host = library.Host();
    if (!CheckPuId(host, "StartStream", pPuId, iIndex, "PUDI invalid"))
        return -1;
    MediaSignalling* unit = FindUnit(host, "StartStream", iIndex, "CU Not Exist");
    if (!unit)
        return -1;
    return ClientUnitMedia(library, *unit).StartStream(pPuId, channel, bsub, mode, streamMode, std::move(cb), user);
}

int StopStream(MediaLibrary& library, int iIndex, int iHandle)
{
    MediaSignalling* unit = FindUnit(library.Host(), "StopStream", iIndex, "CU Not Exist");
    return unit ? ClientUnitMedia(library, *unit).StopStream(iHandle) : -1;
}

int GetH264Header(MediaLibrary& library, int iIndex, int iHandle, char* pHeader, int* iLen)
{
    MediaHost& host = library.Host();
    if (!pHeader || !iLen) {
        host.SetLastError(kMediaErrParameter);
        MEDIA_LOG(host, "GetH264Header Error, pHeader=NULL OR iLen=NULL, iIndex=%d\n", iIndex);
        return -1;
    }
    CStreamRealTime* stream = library.Streams().Find(iHandle);
    if (!stream) {
        host.SetLastError(kMediaErrCuNotExist);
        MEDIA_LOG(host, "GetH264Header Error, Stream Not Exist, iIndex=%d, iHandle=%d\n", iIndex, iHandle);
        return -1;
    }
    stream->GetHeader(pHeader, iLen);
    return 0;
}

int PictureSnatch(MediaLibrary& library, int iIndex, const char* pPuId, int channel, const char* folder,
                  const char* fileName, unsigned char picFormat, unsigned char picQuality)
{
    MediaHost& host = library.Host();
    if (!CheckPuId(host, "PictureSnatch", pPuId, iIndex))
        return -1;
    MediaSignalling* unit = FindUnit(host, "PictureSnatch", iIndex);
    if (!unit)
        return -1;
    return ClientUnitMedia(library, *unit).SnapShot(pPuId, channel, Text(folder), Text(fileName), picFormat,
                                                    picQuality);
}

int DownloadFile(MediaLibrary& library, int iIndex, const char* pPuId, const char* pFileName, const char* saveDir)
{
    MediaHost& host = library.Host();
    if (!CheckPuId(host, "Vehicle_DownloadFile", pPuId, iIndex))
        return -1;
    if (!pFileName) {
        MEDIA_LOG(host, "Vehicle_DownloadFile Error, pFileName invalid, iIndex = %d\n", iIndex);
        return -1;
    }
    MEDIA_LOG(host, "Vehicle_DownloadFile Error, pFileName = %s, iIndex = %d, \n", pFileName, iIndex);
    MediaSignalling* unit = FindUnit(host, "Vehicle_DownloadFile", iIndex);
    if (!unit)
        return -1;
    return ClientUnitMedia(library, *unit).DownloadFile(pPuId, pFileName, Text(saveDir));
}

int DownloadFileByTime(MediaLibrary& library, int iIndex, const char* pPuId, int channel, int fileType,
                       const MediaTime* start, const MediaTime* end, const char* saveDir)
{
    MediaHost& host = library.Host();
    if (!CheckPuId(host, "Vehicle_DownloadFileByTime", pPuId, iIndex))
        return -1;
    if (!start || !end) {
        host.SetLastError(kMediaErrParameter);
        MEDIA_LOG(host, "Vehicle_DownloadFileByTime Error, start=NULL OR end=NULL, iIndex=%d\n", iIndex);
        return -1;
    }
    MediaSignalling* unit = FindUnit(host, "Vehicle_DownloadFileByTime", iIndex);
    if (!unit)
        return -1;
    return ClientUnitMedia(library, *unit).DownloadFile(pPuId, DownloadNameByTime(channel, fileType, *start, *end),
                                                        Text(saveDir));
}

int GetDownloadStatus(MediaLibrary& library, int iIndex, int iHandle)
{
    CFileDownload* download = library.Downloads().Find(iHandle);
    if (!download) {
        MEDIA_LOG(library.Host(), "Vehicle_GetDownloadStatus Error, iHandle Not Exist, iIndex=%d\n", iIndex);
        return -1;
    }
    return download->Status();
}

int StopDownloadFile(MediaLibrary& library, int iIndex, int iHandle)
{
    MediaSignalling* unit = FindUnit(library.Host(), "Vehicle_StopDownloadFile", iIndex);
    return unit ? ClientUnitMedia(library, *unit).StopDownloadFile(iHandle) : -1;
}

int UpGrade(MediaLibrary& library, int iIndex, const char* pPuId, const char* pFileName)
{
    MediaHost& host = library.Host();
    if (!CheckPuId(host, "Vehicle_UpGrade", pPuId, iIndex))
        return -1;
    if (!pFileName) {
        host.SetLastError(kMediaErrParameter);
        MEDIA_LOG(host, "Vehicle_UpGrade Error, pFileName=NULL, iIndex=%d\n", iIndex);
        return -1;
    }
    MediaSignalling* unit = FindUnit(host, "Vehicle_UpGrade", iIndex);
    return unit ? ClientUnitMedia(library, *unit).UpGrade(pPuId, pFileName) : -1;
}

int StopUpGrade(MediaLibrary& library, int iIndex, int iHandle)
{
    MediaSignalling* unit = FindUnit(library.Host(), "Vehicle_StopUpGrade", iIndex);
    return unit ? ClientUnitMedia(library, *unit).StopUpGrade(iHandle) : -1;
}

int GetUpGradeStatus(MediaLibrary& library, int iIndex, int iHandle)
{
    MediaSignalling* unit = FindUnit(library.Host(), "Vehicle_GetUpGradeStatus", iIndex);
    return unit ? ClientUnitMedia(library, *unit).GetUpGradeStatus(iHandle) : 0;
}

int AudioChat(MediaLibrary& library, int iIndex, const char* pPuId, AudioDataCallback cb, void* user)
{
    MediaHost& host = library.Host();
    if (!CheckPuId(host, "AudioChat", pPuId, iIndex))
        return -1;
    MediaSignalling* unit = FindUnit(host, "AudioChat", iIndex);
    return unit ? ClientUnitMedia(library, *unit).AudioChat(pPuId, std::move(cb), user) : -1;
}

int InputAudioData(MediaLibrary& library, int /*ignored*/, const char* data, int len)
{
    CAudioChat* chat = library.AudioChat();
    return chat ? chat->InputData(data, len) : -1;
}

int StopAudioChat(MediaLibrary& library, int iIndex, int /*iHandle*/)
{
    MediaSignalling* unit = FindUnit(library.Host(), "StopAudioChat", iIndex);
    return unit ? ClientUnitMedia(library, *unit).StopAudioChat() : -1;
}

} // namespace VehicleMedia
} // namespace motrak
