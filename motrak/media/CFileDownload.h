#pragma once
// One recording file of a device into a local file, in the background; the caller polls the
// status and stops the download to release it.

#include "motrak/media/MediaSession.h"

#include <atomic>
#include <cstdio>
#include <vector>

namespace motrak {

class CFileDownload : public MediaSession {
public:
    static constexpr std::size_t kWriteBufferSize = 10240;

    CFileDownload(int id, MediaLibrary& library);
    ~CFileDownload() override;

    int StartDownload(const std::string& remoteName, const std::string& saveFolder);
    // The bye's result; the file is closed and the transport stopped whatever it is.
    int StopDownload();
    // 0 running, 1 complete, -1 failed.
    int Status() const { return status_; }
    std::string LocalPath() const;

private:
    void ReadLoop();
    // False when the chunk could not be written.
    bool WriteChunk(const char* data, int len);
    int Bye();
    void CleanUp();

    std::string remoteName_;
    std::string saveFolder_;
    int fileSize_ = 0;
    long long received_ = 0;
    long long logTotal_ = 0;
    std::atomic<int> status_{-1};
    std::FILE* file_ = nullptr;
    std::vector<char> writeBuffer_;
    std::size_t held_ = 0;
};

} // namespace motrak
