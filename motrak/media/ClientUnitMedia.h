#pragma once
// The media operations of one client unit: what the unit does for each media export once the
// export's argument checks have passed. Built on the stack per call over the process's media
// objects and the unit's signalling.

#include "motrak/media/MediaTypes.h"

#include <string>

namespace motrak {

class MediaLibrary;
class MediaSignalling;

class ClientUnitMedia {
public:
    ClientUnitMedia(MediaLibrary& library, MediaSignalling& unit) : library_(library), unit_(unit) {}

    int StartStream(const std::string& puid, int channel, int bsub, int mode, int streamMode, StreamDataCallback cb,
                    void* user);
    int StopStream(int handle);
    int SnapShot(const std::string& puid, int channel, const std::string& folder, const std::string& fileName,
                 int picFormat, int picQuality);
    int DownloadFile(const std::string& puid, const std::string& remoteName, const std::string& saveFolder);
    int StopDownloadFile(int handle);
    int UpGrade(const std::string& puid, const std::string& filePath);
    int GetUpGradeStatus(int handle);
    int StopUpGrade(int handle);
    int AudioChat(const std::string& puid, AudioDataCallback cb, void* user);
    int StopAudioChat();

private:
    bool Registered(const char* operation);

    MediaLibrary& library_;
    MediaSignalling& unit_;
};

} // namespace motrak
