#pragma once
// Free numbers 0 to 65534: taken from the front, given back to the back, so a freed number is
// reused only after every never-used one.

#include <deque>
#include <mutex>

namespace motrak {

class IndexPool {
public:
    explicit IndexPool(int count = 65535);
    int Take();             // -1 when empty
    void GiveBack(int value);

private:
    std::mutex mutex_;
    std::deque<int> free_;
};

} // namespace motrak
