#include "util/TTimer.h"

TTimer::TTimer(std::chrono::milliseconds tick) : tick_(tick) {}

TTimer::~TTimer()
{
    Stop();
}

bool TTimer::Start(std::int32_t period, std::int32_t initialCount, Callback callback)
{
    std::lock_guard owner(ownerMutex_);
    if (running_.load() || thread_)
        return false;
    initialCount_ = initialCount;
    period_ = period;
    running_.store(true);
    callback_ = std::move(callback);
    try {
        // Run waits for this lock, so a callback that stops the timer sees the thread it runs on.
        std::lock_guard guard(wakeMutex_);
        thread_ = std::make_shared<std::thread>(&TTimer::Run, this);
    } catch (...) {
        running_.store(false);
        callback_ = nullptr;
        return false;
    }
    return true;
}

void TTimer::Stop()
{
    {
        std::lock_guard guard(wakeMutex_);
        running_.store(false);
    }
    wake_.notify_all();

    std::shared_ptr<std::thread> thread;
    {
        std::lock_guard owner(ownerMutex_);
        // Stopped from its own callback: the loop ends once the callback returns; the owner's
        // next Stop (or the destructor) joins it.
        if (!thread_ || thread_->get_id() == std::this_thread::get_id())
            return;
        thread.swap(thread_);
    }
    if (thread->joinable())
        thread->join();
    callback_ = nullptr;
}

void TTimer::Run()
{
    {
        std::lock_guard guard(wakeMutex_);
    }
    if (!running_.load())
        return;
    std::int32_t counter = initialCount_;
    // Ticks are counted from fixed points in time, so a late wake on a busy machine does not make
    // every later tick late too; after a stall of more than a tick the count goes on from now.
    auto nextTick = std::chrono::steady_clock::now();
    while (running_.load()) {
        if (counter > period_) {
            if (callback_)
                callback_();
            counter = 0;
        }
        nextTick += tick_;
        const auto now = std::chrono::steady_clock::now();
        if (nextTick < now - tick_)
            nextTick = now;
        std::unique_lock lock(wakeMutex_);
        if (wake_.wait_until(lock, nextTick, [this] { return !running_.load(); }))
            break;
        ++counter;
    }
}
