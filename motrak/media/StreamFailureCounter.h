#pragma once
// Failed live-stream starts of one client unit, counted once per distinct device in a row. The
// third such failure asks the platform to restart its relay service.

namespace motrak {

class StreamFailureCounter {
public:
    // Counts a failure on the device (its id read as a number); true when the restart request
    // is due, in which case the count starts again at 0.
    bool OnFailure(long long deviceNumber);
    void OnSuccess() { count_ = 0; }
    int Count() const { return count_; }

private:
    int count_ = 0;
    long long lastDevice_ = 0;
};

} // namespace motrak
