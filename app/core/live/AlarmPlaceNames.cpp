#include "live/AlarmPlaceNames.h"


AlarmPlaceNames::AlarmPlaceNames(PlaceNameLookup lookup, NameFound found)
    : lookup_(std::move(lookup)), found_(std::move(found))
{
}

AlarmPlaceNames::~AlarmPlaceNames()
{
    Stop();
}

bool AlarmPlaceNames::Start()
{
    std::lock_guard owner(ownerMutex_);
    std::lock_guard guard(mutex_);
    if (running_)
        return false;
    running_ = true;
    abort_ = std::make_unique<TransferAbort>();
    try {
        worker_ = std::thread(&AlarmPlaceNames::Run, this, abort_.get());
    } catch (...) {
        running_ = false;
        return false;
    }
    return true;
}

void AlarmPlaceNames::Stop()
{
    std::lock_guard owner(ownerMutex_);
    std::thread worker;
    {
        std::lock_guard guard(mutex_);
        running_ = false;
        waiting_.clear(); // their alarms are stored without names
        worker.swap(worker_);
    }
    if (abort_)
        abort_->Abort();
    wake_.notify_all();
    if (worker.joinable())
        worker.join();
}

void AlarmPlaceNames::Request(const std::string& recordId, const Gpsinfo& position)
{
    {
        std::lock_guard guard(mutex_);
        if (!running_)
            return;
        if (waiting_.size() >= kMaxWaiting)
            waiting_.pop_front();
        waiting_.push_back({recordId, position});
    }
    wake_.notify_one();
}

std::size_t AlarmPlaceNames::WaitingCount() const
{
    std::lock_guard guard(mutex_);
    return waiting_.size();
}

void AlarmPlaceNames::Run(TransferAbort* abort)
{
    // Every request of this thread ends once the stop aborts it.
    TransferAbort::Scope abortable(*abort);
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return !running_ || !waiting_.empty(); });
        if (!running_)
            return;
        Pending pending = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        if (lookup_)
            pending.position.placeName = lookup_(pending.position.longitude, pending.position.latitude);
        if (!pending.position.placeName.empty() && !abort->Aborted() && found_)
            found_(pending.recordId, pending.position);
        lock.lock();
    }
}
