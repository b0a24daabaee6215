#pragma once
// Received bytes on their way from a unit's receive thread to its dispatch thread. No size limit;
// a quit chunk ends the dispatch thread after the chunks ahead of it.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace motrak {

struct Chunk {
    enum Type { Data = 0, Quit = 1, Reset = 2 }; // Reset: a new connection starts
    Type type = Data;
    std::string data;
};

class MessageQueue {
public:
    void Push(Chunk chunk);
    // The front chunk; waits up to idleMs for one when the queue is empty, none on time-out.
    std::optional<Chunk> Pop(int idleMs);

private:
    std::mutex mutex_;
    std::condition_variable pushed_;
    std::deque<Chunk> chunks_;
};

} // namespace motrak
