#pragma once
// The media ids 1 to 499, shared by every client unit and session kind. An id is a session's
// handle and its <cuport>; freed ids go to the back, so they are reused first-freed first-reused
// and only after every never-used id.

#include <deque>
#include <mutex>

namespace motrak {

class MediaIdPool {
public:
    static constexpr int kFirstId = 1;
    static constexpr int kLastId = 499;

    MediaIdPool();
    // The id at the front, or -1 when every id is in use.
    int Take();
    void GiveBack(int id);
    int FreeCount() const;

private:
    mutable std::mutex mutex_;
    std::deque<int> free_;
};

} // namespace motrak
