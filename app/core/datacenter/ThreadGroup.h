#pragma once
// Downloads that belong together run one thread each and are joined before the caller goes on.

#include <functional>
#include <thread>
#include <vector>

using ThreadStarter = std::function<std::thread(std::function<void()>)>;

// Starts one thread per worker, in order, and joins them all. False when a thread cannot be
// started (the starter throws): the threads already started are joined first, so no worker is
// left running against an object that its caller may be about to destroy. An empty starter
// starts plain std::threads.
bool RunThreadGroup(const std::vector<std::function<void()>>& workers, const ThreadStarter& start = {});
