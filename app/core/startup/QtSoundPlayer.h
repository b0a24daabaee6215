#pragma once
// The alarm sound through Qt Multimedia. Calls from other threads are handed to the thread the
// player lives on; a sound that cannot be played (no file, no audio device) is skipped quietly.

#include "live/AlertSound.h"

#include <QObject>
#include <QString>
#include <atomic>

class QSoundEffect;

class QtSoundPlayer : public QObject, public AlertSound {
    Q_OBJECT
public:
    explicit QtSoundPlayer(QObject* parent = nullptr);
    ~QtSoundPlayer() override;

    void Play(const std::string& path) override;

    // How many plays were asked for (tests and diagnostics).
    int PlayRequests() const { return requests_.load(); }
    // The file last handed to the audio output (empty before the first playable one).
    QString CurrentSource() const;

private:
    void PlayHere(const QString& path);

    QSoundEffect* effect_ = nullptr;
    std::atomic<int> requests_{0};
};
