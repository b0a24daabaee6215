#include "platform/PlayStarts.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// Never destroyed: a play thread that a stop let go may still be finishing at the process's end.
struct Starts {
    std::mutex lock;
    std::condition_variable idle;
    int inFlight = 0;
};

Starts& State()
{
    static Starts* state = new Starts;
    return *state;
}

std::atomic<std::uint64_t> g_generation{0};

} // namespace

void PlayStarts::Begin()
{
    Starts& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    ++s.inFlight;
}

void PlayStarts::End()
{
    Starts& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    --s.inFlight;
    s.idle.notify_all();
}

void PlayStarts::WaitIdle()
{
    Starts& s = State();
    std::unique_lock<std::mutex> guard(s.lock);
    s.idle.wait(guard, [&s] { return s.inFlight == 0; });
}

int PlayStarts::InFlight()
{
    Starts& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.inFlight;
}

std::uint64_t PlayStarts::Generation()
{
    return g_generation.load();
}

void PlayStarts::NextGeneration()
{
    ++g_generation;
}
