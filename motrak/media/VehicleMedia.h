#pragma once
// The media exports' behaviour: each checks its arguments in the library's order, with its codes
// and log lines, finds the unit and hands over to ClientUnitMedia. Each Vehicle_ media export is
// one call of the function of the same name here, with the process's MediaLibrary.

#include "motrak/media/MediaTypes.h"

namespace motrak {

class MediaLibrary;

namespace VehicleMedia {

// A device id: 9 characters, the first '1'.
bool IsValidPuId(const char* puid);

int StartStream(MediaLibrary& library, int iIndex, const char* pPuId, int channel, int bsub, int mode,
                int streamMode, StreamDataCallback cb, void* user);
int StopStream(MediaLibrary& library, int iIndex, int iHandle);
int GetH264Header(MediaLibrary& library, int iIndex, int iHandle, char* pHeader, int* iLen);
int PictureSnatch(MediaLibrary& library, int iIndex, const char* pPuId, int channel, const char* folder,
                  const char* fileName, unsigned char picFormat, unsigned char picQuality);
int DownloadFile(MediaLibrary& library, int iIndex, const char* pPuId, const char* pFileName, const char* saveDir);
int DownloadFileByTime(MediaLibrary& library, int iIndex, const char* pPuId, int channel, int fileType,
                       const MediaTime* start, const MediaTime* end, const char* saveDir);
int GetDownloadStatus(MediaLibrary& library, int iIndex, int iHandle);
int StopDownloadFile(MediaLibrary& library, int iIndex, int iHandle);
int UpGrade(MediaLibrary& library, int iIndex, const char* pPuId, const char* pFileName);
int StopUpGrade(MediaLibrary& library, int iIndex, int iHandle);
int GetUpGradeStatus(MediaLibrary& library, int iIndex, int iHandle);
int AudioChat(MediaLibrary& library, int iIndex, const char* pPuId, AudioDataCallback cb, void* user);
int InputAudioData(MediaLibrary& library, int ignored, const char* data, int len);
int StopAudioChat(MediaLibrary& library, int iIndex, int iHandle);

} // namespace VehicleMedia
} // namespace motrak
