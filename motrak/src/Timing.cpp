#include "Timing.h"

#include <mutex>

namespace motrak {
namespace {

std::mutex& ProfileMutex()
{
    static std::mutex m;
    return m;
}

TimingProfile& Profile()
{
    static TimingProfile p;
    return p;
}

} // namespace

TimingProfile CurrentTiming()
{
    std::lock_guard<std::mutex> lock(ProfileMutex());
    return Profile();
}

void SetTiming(const TimingProfile& profile)
{
    std::lock_guard<std::mutex> lock(ProfileMutex());
    Profile() = profile;
}

std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace motrak
