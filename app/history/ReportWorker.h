#pragma once
// The thread on which a report window asks the servers and reads the alarm store, so that the
// window never waits for them. Jobs run one after another, oldest first. The owner starts it and
// stops it; the stop aborts the transfer in hand (see TransferAbort) and drops the jobs still
// waiting, so a server that accepted and never answered does not hold the window's close up.

#include "net/TransferAbort.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class ReportWorker {
public:
    // A job learns through `stopping` that its worker stops: a job that walks many targets
    // checks it between two of them and returns early.
    using Job = std::function<void(const TransferAbort& stopping)>;

    ReportWorker() = default;
    ~ReportWorker(); // Stop
    ReportWorker(const ReportWorker&) = delete;
    ReportWorker& operator=(const ReportWorker&) = delete;

    // Starts the thread; false when it cannot be started or runs already.
    bool Start();
    // Aborts the job in hand, drops the waiting ones and joins the thread. A stopped worker can
    // be started again.
    void Stop();
    bool IsRunning() const;

    // Any thread: queues `job`. False (nothing queued) when the worker is not running. A job that
    // throws ends itself only.
    bool Post(Job job);
    // Jobs queued and not yet begun.
    std::size_t WaitingCount() const;

private:
    void Run(TransferAbort* abort);

    std::mutex ownerMutex_; // one Start or Stop at a time
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> waiting_;
    bool running_ = false;
    std::unique_ptr<TransferAbort> abort_; // one per run: an abort stays set
    std::thread thread_;
};
