#include "net/JobWorker.h"

#include <system_error>

JobWorker::JobWorker(std::size_t maxWaiting) : maxWaiting_(maxWaiting) {}

JobWorker::~JobWorker()
{
    Stop();
}

bool JobWorker::Start()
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
        thread_ = std::thread([this, abort = abort_.get()] { Run(abort); });
    } catch (const std::system_error&) {
        std::lock_guard guard(mutex_);
        running_ = false;
        abort_.reset();
        return false;
    }
    return true;
}

void JobWorker::Stop()
{
    std::lock_guard owner(ownerMutex_);
    std::deque<Job> dropped;
    {
        std::lock_guard guard(mutex_);
        running_ = false;
        dropped.swap(waiting_);
    }
    wake_.notify_all();
    if (abort_)
        abort_->Abort();
    if (thread_.joinable())
        thread_.join();
    abort_.reset();
    // Released outside the lock, on the stopping thread: what a job holds may post to a window.
    dropped.clear();
}

bool JobWorker::IsRunning() const
{
    std::lock_guard guard(mutex_);
    return running_;
}

bool JobWorker::Post(Job job)
{
    if (!job)
        return false;
    {
        std::lock_guard guard(mutex_);
        if (!running_ || waiting_.size() >= maxWaiting_)
            return false;
        waiting_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

std::size_t JobWorker::WaitingCount() const
{
    std::lock_guard guard(mutex_);
    return waiting_.size();
}

void JobWorker::Run(TransferAbort* abort)
{
    TransferAbort::Scope scope(*abort);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return !running_ || !waiting_.empty(); });
            if (!running_)
                return;
            job = std::move(waiting_.front());
            waiting_.pop_front();
        }
        try {
            job(*abort);
        } catch (...) {
            // The job is lost; the next one runs.
        }
    }
}
