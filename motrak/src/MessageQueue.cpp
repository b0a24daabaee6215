#include "MessageQueue.h"

#include <chrono>

namespace motrak {

void MessageQueue::Push(Chunk chunk)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        chunks_.push_back(std::move(chunk));
    }
    pushed_.notify_one();
}

std::optional<Chunk> MessageQueue::Pop(int idleMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (!pushed_.wait_for(lock, std::chrono::milliseconds(idleMs), [this] { return !chunks_.empty(); }))
        return std::nullopt;
    Chunk c = std::move(chunks_.front());
    chunks_.pop_front();
    return c;
}

} // namespace motrak
