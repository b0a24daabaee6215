#pragma once
// Failed live-stream starts of one client unit, counted once per distinct device in a row. The
// third such failure asks the platform to restart its relay service. Starts on one unit may run
// on several threads at once: the count is kept under a lock.

#include <mutex>

namespace motrak {

class StreamFailureCounter {
public:
    // Counts a failure on the device (its id read as a number); true when the restart request
    // is due, in which case the count starts again at 0.
    bool OnFailure(long long deviceNumber);
    void OnSuccess();
    int Count() const;

private:
    mutable std::mutex mutex_;
    int count_ = 0;
    long long lastDevice_ = 0;
};

} // namespace motrak
