#pragma once
// One picture of a device channel into a local file. Synchronous: the start returns when the
// announced number of bytes is in the file, or after a failure (whose partial file is removed).

#include "motrak/media/MediaSession.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <vector>

namespace motrak {

class CSnapShot : public MediaSession {
public:
    static constexpr std::size_t kWriteBufferSize = 0x200000;

    CSnapShot(int id, MediaLibrary& library);
    ~CSnapShot() override;

    // Runs the whole snapshot: 0 when the picture is complete in the file, else -1.
    int StartSnapshot(const std::string& fileName, const std::string& folder, int channel, int picFormat,
                      int picQuality);
    // Ends a complete snapshot: the bye's result.
    int StopSnapshot();
    // Ends a failed snapshot after its reader was started: no bye; the partial file is removed.
    void AbandonSnapshot();
    bool ReaderStarted() const { return readerStarted_; }
    const std::string& FilePath() const { return path_; }

private:
    void ReadLoop();
    void WriteChunk(const char* data, int len);
    void Complete(int result);
    int Bye();
    void CleanUp(bool removeFile);

    int channel_ = 0, picFormat_ = 0, picQuality_ = 0;
    int mode_ = 0;
    std::string path_;
    int picLength_ = 0;
    long long received_ = 0;
    std::FILE* file_ = nullptr;
    bool fileOpened_ = false;
    std::vector<char> writeBuffer_;
    std::size_t held_ = 0;
    bool readerStarted_ = false;

    std::mutex doneMutex_;
    std::condition_variable doneSignal_;
    bool done_ = false;
    int result_ = -1;
};

} // namespace motrak
