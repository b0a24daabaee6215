#pragma once
// The program's periodic thread: it wakes once a tick and calls the callback whenever the tick
// counter passes the period, so a period of N calls back every N + 1 ticks.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TTimer {
public:
    using Callback = std::function<void()>;

    explicit TTimer(std::chrono::milliseconds tick = std::chrono::milliseconds(1000));
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    // False (and the callback dropped) when already running or when the thread cannot start.
    bool Start(std::int32_t period, std::int32_t initialCount, Callback callback);

    // Clears the running flag and joins the thread; returns once a running callback has ended.
    // Called from the callback itself it only clears the flag.
    void Stop();

    bool IsRunning() const { return running_.load(); }

private:
    void Run();

    std::mutex ownerMutex_; // guards thread_ between the owner and a callback that stops the timer
    std::shared_ptr<std::thread> thread_;
    std::int32_t period_ = 0;
    std::int32_t initialCount_ = 0;
    std::atomic<bool> running_{false};
    Callback callback_;

    const std::chrono::milliseconds tick_;
    std::mutex wakeMutex_;
    std::condition_variable wake_;
};
