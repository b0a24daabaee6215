#include "live/ResubscribeWorker.h"

#include <algorithm>

ResubscribeWorker::ResubscribeWorker(std::chrono::milliseconds pace, std::size_t batch, std::size_t queueRoom)
    : pace_(pace), batch_(std::max<std::size_t>(batch, 1)), queueRoom_(queueRoom)
{
}

ResubscribeWorker::~ResubscribeWorker()
{
    Abandon();
}

void ResubscribeWorker::SetQueueDepth(QueueDepth depth)
{
    std::lock_guard owner(ownerMutex_);
    std::lock_guard guard(mutex_);
    queueDepth_ = std::move(depth);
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
    {
        std::lock_guard guard(mutex_);
        pending_.assign(std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
    }
    Start(generation, std::move(send), std::move(onComplete));
}

void ResubscribeWorker::Append(std::vector<Step> steps, SendStep send)
{
    if (steps.empty())
        return;
    std::lock_guard owner(ownerMutex_);
    std::thread finished;
    std::uint64_t generation = 0;
    {
        std::lock_guard guard(mutex_);
        if (running_ && !stopping_) {
            // The run takes them before it can end: it looks at the steps under this lock.
            pending_.insert(pending_.end(), std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
            return;
        }
        generation = ++generation_;
        finished.swap(worker_);
        pending_.assign(std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
    }
    // A run that is not running any more has only its last lines left.
    if (finished.joinable())
        finished.join();
    Start(generation, std::move(send), {});
}

void ResubscribeWorker::Start(std::uint64_t generation, SendStep send, std::function<void()> onComplete)
{
    std::lock_guard guard(mutex_);
    stopping_ = false;
    running_ = true;
    try {
        worker_ = std::thread(&ResubscribeWorker::Run, this, generation, std::move(send), std::move(onComplete));
    } catch (...) {
        running_ = false;
        pending_.clear();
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
    pending_.clear();
}

bool ResubscribeWorker::IsRunning() const
{
    std::lock_guard guard(mutex_);
    return running_;
}

bool ResubscribeWorker::Pause(std::uint64_t generation)
{
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, pace_, [&] { return !Current(generation); });
}

void ResubscribeWorker::Run(std::uint64_t generation, SendStep send, std::function<void()> onComplete)
{
    bool complete = true;
    std::size_t inBatch = 0;
    for (;;) {
        Step step;
        QueueDepth depth;
        {
            std::unique_lock lock(mutex_);
            if (!Current(generation)) {
                complete = false;
                break;
            }
            if (pending_.empty()) {
                if (inBatch == 0) {
                    // Ending here, under the lock, is what lets Append rely on a running run.
                    running_ = false;
                    break;
                }
                // The last batch's pause belongs to the run; steps appended meanwhile follow it.
                lock.unlock();
                inBatch = 0;
                if (!Pause(generation)) {
                    complete = false;
                    break;
                }
                continue;
            }
            step = std::move(pending_.front());
            pending_.pop_front();
            depth = queueDepth_;
        }
        // A batch starts only once the frames of the earlier ones have mostly been written.
        if (inBatch == 0 && depth) {
            bool abandoned = false;
            while (depth() > queueRoom_) {
                if (!Pause(generation)) {
                    abandoned = true;
                    break;
                }
            }
            if (abandoned) {
                complete = false;
                break;
            }
        }
        if (!send(step)) {
            complete = false;
            break;
        }
        if (++inBatch == batch_) {
            inBatch = 0;
            if (!Pause(generation)) {
                complete = false;
                break;
            }
        }
    }
    if (complete && onComplete)
        onComplete();
    std::lock_guard guard(mutex_);
    if (generation_ == generation) {
        running_ = false;
        if (!complete)
            pending_.clear();
    }
}
