#pragma once
// The alarm sound, played without waiting for it to end. A machine without an audio device
// plays nothing; that is no error for the caller.

#include <string>

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    // Starts playing the sound file (narrow path); returns at once, from any thread.
    virtual void Play(const std::string& path) = 0;
};

// Plays nothing.
class SilentSoundPlayer : public ISoundPlayer {
public:
    void Play(const std::string&) override {}
};
