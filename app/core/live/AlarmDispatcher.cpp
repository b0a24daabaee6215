#include "live/AlarmDispatcher.h"

AlarmDispatcher::AlarmDispatcher(PlaceNameLookup lookup, HandOver handOver)
    : lookup_(std::move(lookup)), handOver_(std::move(handOver))
{
}

AlarmDispatcher::~AlarmDispatcher()
{
    Stop();
}

bool AlarmDispatcher::Start()
{
    std::lock_guard owner(ownerMutex_);
    std::lock_guard guard(mutex_);
    if (running_)
        return false;
    running_ = true;
    try {
        worker_ = std::thread(&AlarmDispatcher::Run, this);
    } catch (...) {
        running_ = false;
        return false;
    }
    return true;
}

void AlarmDispatcher::Stop()
{
    std::lock_guard owner(ownerMutex_);
    std::thread worker;
    {
        std::lock_guard guard(mutex_);
        running_ = false;
        worker.swap(worker_);
    }
    wake_.notify_all();
    if (worker.joinable())
        worker.join();
    DeliverWaitingWithoutLookup();
}

void AlarmDispatcher::Dispatch(const Gpsinfo& position, std::optional<std::string> ruleName)
{
    {
        std::lock_guard guard(mutex_);
        waiting_.push_back({position, std::move(ruleName)});
        if (running_) {
            wake_.notify_one();
            return;
        }
    }
    DeliverWaitingWithoutLookup();
}

std::size_t AlarmDispatcher::WaitingCount() const
{
    std::lock_guard guard(mutex_);
    return waiting_.size();
}

void AlarmDispatcher::Deliver(const Pending& pending)
{
    if (handOver_)
        handOver_(pending.position, pending.ruleName ? &*pending.ruleName : nullptr);
}

void AlarmDispatcher::DeliverWaitingWithoutLookup()
{
    std::lock_guard deliver(deliverMutex_);
    while (true) {
        Pending pending;
        {
            std::lock_guard guard(mutex_);
            if (waiting_.empty())
                return;
            pending = std::move(waiting_.front());
            waiting_.pop_front();
        }
        Deliver(pending);
    }
}

void AlarmDispatcher::Run()
{
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return !running_ || !waiting_.empty(); });
        if (!running_)
            return;
        const bool behind = waiting_.size() >= kMaxWaiting;
        Pending pending = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        {
            std::lock_guard deliver(deliverMutex_);
            if (lookup_ && !behind)
                pending.position.placeName = lookup_(pending.position.longitude, pending.position.latitude);
            Deliver(pending);
        }
        lock.lock();
    }
}
