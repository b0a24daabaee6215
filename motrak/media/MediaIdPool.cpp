#include "motrak/media/MediaIdPool.h"

namespace motrak {

MediaIdPool::MediaIdPool()
{
    for (int id = kFirstId; id <= kLastId; ++id)
        free_.push_back(id);
}

int MediaIdPool::Take()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (free_.empty())
        return -1;
    const int id = free_.front();
    free_.pop_front();
    return id;
}

void MediaIdPool::GiveBack(int id)
{
    if (id < kFirstId || id > kLastId)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    free_.push_back(id);
}

int MediaIdPool::FreeCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(free_.size());
}

} // namespace motrak
