#include "player/InputBuffer.h"

#include <new>

bool InputBuffer::Append(const char* bytes, std::size_t length)
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (closed_ || waiting_.size() + length > capacity_) {
            dropped_ += length;
            return false;
        }
        try {
            waiting_.insert(waiting_.end(), bytes, bytes + length);
        } catch (const std::bad_alloc&) {
            dropped_ += length;
            return false;
        }
        appended_ += length;
    }
    ready_.notify_one();
    return true;
}

bool InputBuffer::TakeAll(std::vector<std::uint8_t>* out)
{
    out->clear();
    std::unique_lock<std::mutex> guard(lock_);
    ready_.wait(guard, [this] { return closed_ || !waiting_.empty(); });
    if (waiting_.empty())
        return false;
    waiting_.swap(*out);
    return true;
}

void InputBuffer::Close()
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        closed_ = true;
        waiting_.clear();
    }
    ready_.notify_all();
}

std::uint64_t InputBuffer::Appended() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return appended_;
}

std::uint64_t InputBuffer::Dropped() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return dropped_;
}
