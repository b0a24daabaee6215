#pragma once
// The wall's tests: the application on Qt's offscreen platform, a wait that runs the event loop,
// and a device that plays nothing and tells what was asked of it.

#include "video/IDevice.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace wall_test {

inline QApplication& App()
{
    static int argc = 1;
    static char name[] = "video-wall-tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A camera channel that plays nothing; its stall follows a clock the test moves.
class FakeDevice : public IDevice {
public:
    FakeDevice(const char* owner, const char* name, const char* id, int channel, const std::int64_t* clock = nullptr)
        : IDevice(owner, name, id, channel), clock_(clock)
    {
    }

    bool Play() override
    {
        ++plays;
        if (clock_)
            lastData = *clock_;
        return playResult;
    }
    void Stop() override { ++stops; recording = false; }
    bool SendPtz(PtzCommand command) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        sent.push_back(command);
        return true;
    }
    bool StartLocalRecord() override
    {
        recording = true;
        return true;
    }
    void StopLocalRecord() override { recording = false; }
    bool IsRecording() override { return recording; }
    bool Snapshot() override
    {
        ++snapshots;
        return snapshotResult;
    }
    unsigned GetSpeed() override { return speed; }
    bool IsTimeout() override { return clock_ && *clock_ - lastData >= 30; }

    std::vector<PtzCommand> Sent()
    {
        std::lock_guard<std::mutex> guard(lock_);
        return sent;
    }

    int plays = 0;
    int stops = 0;
    int snapshots = 0;
    bool playResult = true;
    bool snapshotResult = true;
    bool recording = false;
    unsigned speed = 0;
    std::int64_t lastData = 0;

private:
    const std::int64_t* clock_;
    std::mutex lock_;
    std::vector<PtzCommand> sent;
};

} // namespace wall_test
