#pragma once
// The video platform's slow calls, off the user-interface thread: the login and the logout, the
// pan/tilt/zoom commands and the recording searches each wait for the platform's answer, so one
// thread of their own runs them, oldest first. Results go back to the windows through posts.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class VideoWorker {
public:
    // At most this many calls wait; more are refused (an operator pressing a pan/tilt button of a
    // camera whose platform went silent cannot grow the queue without bound).
    static constexpr std::size_t kMaxWaiting = 64;

    explicit VideoWorker(std::size_t maxWaiting = kMaxWaiting);
    ~VideoWorker(); // Stop
    VideoWorker(const VideoWorker&) = delete;
    VideoWorker& operator=(const VideoWorker&) = delete;

    // Starts the thread; false when it cannot (or runs already).
    bool Start();
    // Drops the waiting calls and joins the thread once the call in hand has returned (each
    // returns within the platform library's own time-outs).
    void Stop();
    bool IsRunning() const;

    // Any thread: queues a call; false (nothing queued) when not running or full. A call that
    // throws ends itself only.
    bool Post(std::function<void()> call);
    std::size_t WaitingCount() const;
    // Whether a call is waiting or running.
    bool IsBusy() const;

private:
    void Run();

    const std::size_t maxWaiting_;
    std::mutex ownerMutex_; // one Start or Stop at a time
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> waiting_;
    bool running_ = false;
    bool inHand_ = false;
    std::thread thread_;
};
