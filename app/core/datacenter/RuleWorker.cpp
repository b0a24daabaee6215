#include "datacenter/RuleWorker.h"

RuleWorker::RuleWorker() : thread_([this] { Run(); }) {}

RuleWorker::~RuleWorker()
{
    Stop();
}

bool RuleWorker::Post(std::function<void()> job)
{
    if (!job)
        return false;
    {
        std::lock_guard guard(mutex_);
        if (stopping_)
            return false;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void RuleWorker::Stop()
{
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard guard(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
    idle_.notify_all();
}

bool RuleWorker::WaitIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock guard(mutex_);
    return idle_.wait_for(guard, timeout, [this] { return jobs_.empty() && !running_; });
}

bool RuleWorker::IsIdle() const
{
    std::lock_guard guard(mutex_);
    return jobs_.empty() && !running_;
}

void RuleWorker::Run()
{
    std::unique_lock guard(mutex_);
    for (;;) {
        wake_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_)
            break;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        guard.unlock();
        try {
            job();
        } catch (...) {
            // A job that throws (memory ran out) must not take the worker with it.
        }
        job = nullptr; // what the job held goes before the worker counts as idle
        guard.lock();
        running_ = false;
        if (jobs_.empty())
            idle_.notify_all();
    }
    running_ = false;
}
