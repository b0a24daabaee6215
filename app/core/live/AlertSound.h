#pragma once
// The alarm sound. The program plays it through its media layer; without an audio device it
// stays silent, which is not an error.

#include <string>

class AlertSound {
public:
    virtual ~AlertSound() = default;
    // Starts playing `file` and returns at once; a sound still playing is cut off.
    virtual void Play(const std::string& file) = 0;
};

class SilentAlertSound : public AlertSound {
public:
    void Play(const std::string&) override {}
};

// "sound/alert.wav" in the program folder.
std::string AlertSoundFile();
