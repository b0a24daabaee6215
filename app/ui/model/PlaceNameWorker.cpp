#include "ui/model/PlaceNameWorker.h"

#include <system_error>

PlaceNameWorker::PlaceNameWorker(std::size_t maxWaiting) : maxWaiting_(maxWaiting) {}

PlaceNameWorker::~PlaceNameWorker()
{
    Stop();
}

bool PlaceNameWorker::Start()
{
    std::lock_guard owner(ownerMutex_);
    {
        std::lock_guard guard(mutex_);
        if (running_)
            return false;
        running_ = true;
    }
    abort_ = std::make_unique<TransferAbort>();
    try {
        worker_ = std::thread([this, abort = abort_.get()] { Run(abort); });
    } catch (const std::system_error&) {
        std::lock_guard guard(mutex_);
        running_ = false;
        return false;
    }
    return true;
}

void PlaceNameWorker::Stop()
{
    std::lock_guard owner(ownerMutex_);
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard guard(mutex_);
        running_ = false;
        dropped.swap(waiting_);
    }
    wake_.notify_all();
    if (abort_)
        abort_->Abort();
    if (worker_.joinable())
        worker_.join();
    abort_.reset();
    // Dropped outside the lock: what a lookup holds is released on the stopping thread.
    dropped.clear();
}

bool PlaceNameWorker::IsRunning() const
{
    std::lock_guard guard(mutex_);
    return running_;
}

bool PlaceNameWorker::Post(std::function<void()> lookup)
{
    {
        std::lock_guard guard(mutex_);
        if (!running_ || waiting_.size() >= maxWaiting_)
            return false;
        waiting_.push_back(std::move(lookup));
    }
    wake_.notify_one();
    return true;
}

std::size_t PlaceNameWorker::WaitingCount() const
{
    std::lock_guard guard(mutex_);
    return waiting_.size();
}

void PlaceNameWorker::Run(TransferAbort* abort)
{
    TransferAbort::Scope scope(*abort);
    for (;;) {
        std::function<void()> lookup;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return !running_ || !waiting_.empty(); });
            if (!running_)
                return;
            lookup = std::move(waiting_.front());
            waiting_.pop_front();
        }
        try {
            lookup();
        } catch (...) {
            // The lookup is lost; the next one runs.
        }
    }
}
