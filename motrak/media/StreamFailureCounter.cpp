#include "motrak/media/StreamFailureCounter.h"

namespace motrak {

bool StreamFailureCounter::OnFailure(long long deviceNumber)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (deviceNumber != lastDevice_) {
        ++count_;
        lastDevice_ = deviceNumber;
    }
    if (count_ >= 3) {
        count_ = 0;
        return true;
    }
    return false;
}

void StreamFailureCounter::OnSuccess()
{
    std::lock_guard<std::mutex> lock(mutex_);
    count_ = 0;
}

int StreamFailureCounter::Count() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return count_;
}

} // namespace motrak
