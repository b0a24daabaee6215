#pragma once
// A firmware file sent to a device through the relay from the device's resume offset on, while
// the device's 16-byte status records come back on the same connection.

#include "motrak/media/MediaSession.h"

#include <atomic>

namespace motrak {

class CUpGrade : public MediaSession {
public:
    static constexpr int kRecordSize = 16;
    static constexpr int kStatusStarted = 1;
    static constexpr int kStatusFailed = 2;
    static constexpr int kStatusDone = 8;

    CUpGrade(int id, MediaLibrary& library);
    ~CUpGrade() override;

    int StartUpGrade(const std::string& filePath);
    // The bye's result; the upgrade is stopped whatever it is.
    int StopUpGrade();
    int Status() const { return status_; }
    int ResumeOffset() const { return offset_; }
    int FileSize() const { return fileSize_; }

private:
    void ReadLoop();
    int Bye();

    std::string path_;
    int fileSize_ = 0;
    int offset_ = 0;
    std::atomic<int> status_{kStatusStarted};
    std::atomic<long long> deviceReceived_{0};
};

} // namespace motrak
