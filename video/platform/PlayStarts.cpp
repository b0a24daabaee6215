#include "platform/PlayStarts.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

std::mutex g_lock;
std::condition_variable g_idle;
int g_inFlight = 0;
std::atomic<std::uint64_t> g_generation{0};

} // namespace

void PlayStarts::Begin()
{
    std::lock_guard<std::mutex> guard(g_lock);
    ++g_inFlight;
}

void PlayStarts::End()
{
    {
        std::lock_guard<std::mutex> guard(g_lock);
        --g_inFlight;
    }
    g_idle.notify_all();
}

void PlayStarts::WaitIdle()
{
    std::unique_lock<std::mutex> guard(g_lock);
    g_idle.wait(guard, [] { return g_inFlight == 0; });
}

int PlayStarts::InFlight()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_inFlight;
}

std::uint64_t PlayStarts::Generation()
{
    return g_generation.load();
}

void PlayStarts::NextGeneration()
{
    ++g_generation;
}
