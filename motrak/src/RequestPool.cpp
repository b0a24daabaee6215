#include "RequestPool.h"

#include <chrono>

namespace motrak {

std::optional<std::string> PendingRequest::TakeReply(int ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (!changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return reply_.has_value(); }))
        return std::nullopt;
    std::optional<std::string> out = std::move(reply_);
    reply_.reset();
    changed_.notify_all();
    return out;
}

bool PendingRequest::StoreReply(std::string reply, int stepMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (reply_.has_value() && !freed_)
        changed_.wait_for(lock, std::chrono::milliseconds(stepMs));
    if (freed_)
        return false;
    reply_ = std::move(reply);
    changed_.notify_all();
    return true;
}

void PendingRequest::MarkFreed()
{
    std::lock_guard<std::mutex> lock(mutex_);
    freed_ = true;
    reply_.reset();
    changed_.notify_all();
}

std::shared_ptr<PendingRequest> RequestPool::Alloc()
{
    std::lock_guard<std::mutex> lock(mutex_);
    int seq = seqs_.Take();
    if (seq < 0)
        return nullptr;
    auto request = std::make_shared<PendingRequest>(seq);
    requests_[seq] = request;
    return request;
}

std::shared_ptr<PendingRequest> RequestPool::Find(int seq)
{
    if (seq < 0)
        return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = requests_.find(seq);
    return it == requests_.end() ? nullptr : it->second;
}

void RequestPool::Free(const std::shared_ptr<PendingRequest>& request)
{
    if (!request)
        return;
    request->MarkFreed();
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = requests_.find(request->Seq());
    if (it != requests_.end() && it->second == request) {
        requests_.erase(it);
        seqs_.GiveBack(request->Seq());
    }
}

} // namespace motrak
