#include "IndexPool.h"

namespace motrak {

IndexPool::IndexPool(int count)
{
    for (int i = 0; i < count; ++i)
        free_.push_back(i);
}

int IndexPool::Take()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (free_.empty())
        return -1;
    int v = free_.front();
    free_.pop_front();
    return v;
}

void IndexPool::GiveBack(int value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    free_.push_back(value);
}

} // namespace motrak
