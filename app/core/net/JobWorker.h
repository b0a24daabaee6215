#pragma once
// A thread of its own that runs the jobs handed to it, oldest first, so that a window never waits
// for a server. The owner starts it and stops it; the stop aborts the transfer in hand (see
// TransferAbort) and drops the jobs still waiting, so a server that accepted and never answered
// does not hold the owner's close up.

#include "net/TransferAbort.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

class JobWorker {
public:
    // A job learns through `stopping` that its worker stops: a job that walks many items checks
    // it between two of them and returns early.
    using Job = std::function<void(const TransferAbort& stopping)>;
    static constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();

    // At most `maxWaiting` jobs wait; more are refused, so that a slow server cannot grow the
    // queue without bound.
    explicit JobWorker(std::size_t maxWaiting = kUnbounded);
    ~JobWorker(); // Stop
    JobWorker(const JobWorker&) = delete;
    JobWorker& operator=(const JobWorker&) = delete;

    // Starts the thread; false when it cannot be started or runs already.
    bool Start();
    // Aborts the job in hand, drops the waiting ones and joins the thread. A stopped worker can
    // be started again.
    void Stop();
    bool IsRunning() const;

    // Any thread: queues `job`. False (nothing queued) when the worker is not running or the
    // queue is full. A job that throws ends itself only.
    bool Post(Job job);
    // Jobs queued and not yet begun.
    std::size_t WaitingCount() const;

private:
    void Run(TransferAbort* abort);

    const std::size_t maxWaiting_;
    std::mutex ownerMutex_; // one Start or Stop at a time
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> waiting_;
    bool running_ = false;
    std::unique_ptr<TransferAbort> abort_; // one per run: an abort stays set
    std::thread thread_;
};
