#include "ui/model/VideoWorker.h"

#include <exception>
#include <system_error>

VideoWorker::VideoWorker(std::size_t maxWaiting) : maxWaiting_(maxWaiting) {}

VideoWorker::~VideoWorker()
{
    Stop();
}

bool VideoWorker::Start()
{
    std::lock_guard<std::mutex> owner(ownerMutex_);
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (running_)
            return false;
        running_ = true;
    }
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> guard(mutex_);
        running_ = false;
        return false;
    }
    return true;
}

void VideoWorker::Stop()
{
    std::lock_guard<std::mutex> owner(ownerMutex_);
    {
        std::lock_guard<std::mutex> guard(mutex_);
        running_ = false;
        waiting_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

bool VideoWorker::IsRunning() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return running_;
}

bool VideoWorker::Post(std::function<void()> call)
{
    if (!call)
        return false;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (!running_ || waiting_.size() >= maxWaiting_)
            return false;
        waiting_.push_back(std::move(call));
    }
    wake_.notify_one();
    return true;
}

std::size_t VideoWorker::WaitingCount() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return waiting_.size();
}

bool VideoWorker::IsBusy() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return inHand_ || !waiting_.empty();
}

void VideoWorker::Run()
{
    for (;;) {
        std::function<void()> call;
        {
            std::unique_lock<std::mutex> guard(mutex_);
            wake_.wait(guard, [this] { return !running_ || !waiting_.empty(); });
            if (!running_)
                return;
            call = std::move(waiting_.front());
            waiting_.pop_front();
            inHand_ = true;
        }
        try {
            call();
        } catch (const std::exception&) {
            // A failed call ends itself; the next one runs.
        }
        std::lock_guard<std::mutex> guard(mutex_);
        inHand_ = false;
    }
}
