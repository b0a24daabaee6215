#include "live/ResubscribeWorker.h"

ResubscribeWorker::ResubscribeWorker(std::chrono::milliseconds pace) : pace_(pace) {}

ResubscribeWorker::~ResubscribeWorker()
{
    Abandon();
}

void ResubscribeWorker::Begin(std::vector<Step> steps, SendStep send, std::function<void()> onComplete)
{
    std::lock_guard owner(ownerMutex_);
    std::thread previous;
    std::uint64_t generation = 0;
    {
        std::lock_guard guard(mutex_);
        generation = ++generation_;
        previous.swap(worker_);
    }
    wake_.notify_all();
    // The previous run ends at its next step or pause: it only ever queues frames, so this is short.
    if (previous.joinable())
        previous.join();
    std::lock_guard guard(mutex_);
    stopping_ = false;
    running_ = true;
    try {
        worker_ = std::thread(&ResubscribeWorker::Run, this, generation, std::move(steps), std::move(send),
                              std::move(onComplete));
    } catch (...) {
        running_ = false;
    }
}

void ResubscribeWorker::Abandon()
{
    std::lock_guard owner(ownerMutex_);
    std::thread worker;
    {
        std::lock_guard guard(mutex_);
        stopping_ = true;
        ++generation_;
        worker.swap(worker_);
    }
    wake_.notify_all();
    if (worker.joinable())
        worker.join();
    std::lock_guard guard(mutex_);
    running_ = false;
}

bool ResubscribeWorker::IsRunning() const
{
    std::lock_guard guard(mutex_);
    return running_;
}

void ResubscribeWorker::Run(std::uint64_t generation, std::vector<Step> steps, SendStep send,
                            std::function<void()> onComplete)
{
    bool complete = true;
    for (const Step& step : steps) {
        {
            std::lock_guard guard(mutex_);
            if (!Current(generation)) {
                complete = false;
                break;
            }
        }
        if (!send(step)) {
            complete = false;
            break;
        }
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, pace_, [&] { return !Current(generation); })) {
            complete = false;
            break;
        }
    }
    if (complete && onComplete)
        onComplete();
    std::lock_guard guard(mutex_);
    if (generation_ == generation)
        running_ = false;
}
