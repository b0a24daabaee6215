#pragma once
// The process's one two-way audio talk: the device's audio to the caller's callback, the caller's
// audio to the device, on one relay connection. Its media id is taken once and kept.

#include "motrak/media/MediaSession.h"

#include <atomic>

namespace motrak {

class CAudioChat : public MediaSession {
public:
    CAudioChat(int id, MediaLibrary& library);
    ~CAudioChat() override;

    void SetCallback(AudioDataCallback cb, void* user);
    int Start();
    // The bye's result; -1 without sending anything when no talk runs.
    int Stop();
    // One send of the bytes to the device: the count sent, or -1 without a talk.
    int InputData(const char* data, int len);

    bool Running() const { return running_; }
    void SetRunning(bool running) { running_ = running; }

private:
    void ReadLoop();

    AudioDataCallback callback_;
    void* user_ = nullptr;
    std::atomic<bool> running_{false};
};

} // namespace motrak
