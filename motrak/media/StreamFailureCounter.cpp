#include "motrak/media/StreamFailureCounter.h"

namespace motrak {

bool StreamFailureCounter::OnFailure(long long deviceNumber)
{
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

} // namespace motrak
