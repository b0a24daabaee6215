#include "datacenter/ThreadGroup.h"

bool RunThreadGroup(const std::vector<std::function<void()>>& workers, const ThreadStarter& start)
{
    std::vector<std::thread> threads;
    bool started = true;
    try {
        threads.reserve(workers.size());
        for (const auto& worker : workers)
            threads.push_back(start ? start(worker) : std::thread(worker));
    } catch (...) {
        started = false;
    }
    for (auto& thread : threads)
        if (thread.joinable())
            thread.join();
    return started;
}
