#include "motrak/media/RingBuffer.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace motrak {

RingBuffer::RingBuffer(WhenFull whenFull, std::size_t capacity, int fullGraceMs)
    : whenFull_(whenFull), fullGraceMs_(fullGraceMs), data_(capacity)
{
}

int RingBuffer::Write(const char* src, int len)
{
    if (!src || len <= 0)
        return -1;
    const std::size_t n = static_cast<std::size_t>(len);
    std::unique_lock<std::mutex> lock(mutex_);
    if (closed_)
        return -1;
    if (n > data_.size()) {
        ++droppedWrites_;
        droppedBytes_ += n;
        return -1;
    }
    if (data_.size() - size_ < n) {
        if (whenFull_ == WhenFull::DropNewest) {
            ++droppedWrites_;
            droppedBytes_ += n;
            return -1;
        }
        writable_.wait(lock, [&] { return closed_ || data_.size() - size_ >= n; });
        if (closed_)
            return -1;
    }
    std::size_t write = (read_ + size_) % data_.size();
    const std::size_t first = std::min(n, data_.size() - write);
    std::memcpy(data_.data() + write, src, first);
    if (first < n)
        std::memcpy(data_.data(), src + first, n - first);
    size_ += n;
    lock.unlock();
    readable_.notify_one();
    return 0;
}

int RingBuffer::CopyOut(char* dst, int len)
{
    const std::size_t n = std::min(static_cast<std::size_t>(len), size_);
    const std::size_t first = std::min(n, data_.size() - read_);
    std::memcpy(dst, data_.data() + read_, first);
    if (first < n)
        std::memcpy(dst + first, data_.data(), n - first);
    read_ = (read_ + n) % data_.size();
    size_ -= n;
    return static_cast<int>(n);
}

int RingBuffer::Read(char* dst, int len)
{
    if (!dst || len <= 0)
        return -1;
    std::unique_lock<std::mutex> lock(mutex_);
    if (size_ == 0)
        return -1;
    const int n = CopyOut(dst, len);
    lock.unlock();
    writable_.notify_one();
    return n;
}

int RingBuffer::ReadWait(char* dst, int len, int waitMs)
{
    if (!dst || len <= 0)
        return -1;
    std::unique_lock<std::mutex> lock(mutex_);
    if (size_ == 0) {
        readable_.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return size_ > 0 || wake_; });
        wake_ = false;
        if (size_ == 0)
            return -1;
    }
    const int n = CopyOut(dst, len);
    lock.unlock();
    writable_.notify_one();
    return n;
}

std::pair<char*, std::size_t> RingBuffer::WritableSpan()
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (whenFull_ == WhenFull::Wait) {
        writable_.wait(lock, [&] { return closed_ || size_ < data_.size(); });
    } else if (size_ == data_.size() && !dropping_) {
        writable_.wait_for(lock, std::chrono::milliseconds(fullGraceMs_),
                           [&] { return closed_ || size_ < data_.size(); });
        dropping_ = size_ == data_.size();
    }
    if (closed_ || size_ == data_.size())
        return {nullptr, 0};
    if (size_ == 0)
        read_ = 0; // the reader holds nothing: start again where the bytes are still in the cache
    const std::size_t write = (read_ + size_) % data_.size();
    const std::size_t free = data_.size() - size_;
    return {data_.data() + write, std::min(free, data_.size() - write)};
}

void RingBuffer::CommitWrite(std::size_t n)
{
    if (n == 0)
        return;
    bool wasEmpty;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wasEmpty = size_ == 0;
        size_ += std::min(n, data_.size() - size_);
    }
    if (wasEmpty) // a reader only ever waits on an empty ring
        readable_.notify_one();
}

void RingBuffer::CountDropped(std::size_t n)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ++droppedWrites_;
    droppedBytes_ += n;
}

std::pair<const char*, std::size_t> RingBuffer::ReadableSpan(std::size_t max, int waitMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (size_ == 0) {
        readable_.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return size_ > 0 || wake_; });
        wake_ = false;
        if (size_ == 0)
            return {nullptr, 0};
    }
    return {data_.data() + read_, std::min({max, size_, data_.size() - read_})};
}

void RingBuffer::CommitRead(std::size_t n)
{
    bool wasFull;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        n = std::min(n, size_);
        wasFull = size_ == data_.size();
        read_ = (read_ + n) % data_.size();
        size_ -= n;
        if (n > 0)
            dropping_ = false;
    }
    if (wasFull || whenFull_ == WhenFull::Wait)
        writable_.notify_one();
}

void RingBuffer::Close()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
        wake_ = true;
    }
    writable_.notify_all();
    readable_.notify_all();
}

void RingBuffer::WakeReader()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wake_ = true;
    }
    readable_.notify_all();
}

std::size_t RingBuffer::Size() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return size_;
}

std::uint64_t RingBuffer::DroppedBytes() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return droppedBytes_;
}

std::uint64_t RingBuffer::DroppedWrites() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return droppedWrites_;
}

} // namespace motrak
