#pragma once
// The live list's place-name lookups, off the user-interface thread: one thread of its own runs
// the lookups handed to it, oldest first. Its owner starts it and stops it; the stop does not wait
// on the place-name service (the transfer in hand is aborted, see TransferAbort), so it returns as
// soon as the lookup in hand has seen the abort.

#include "net/TransferAbort.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class PlaceNameWorker {
public:
    // At most this many lookups wait; more are refused, so that a slow service cannot grow the
    // queue without bound (a refused row is asked for again when it is next drawn).
    static constexpr std::size_t kMaxWaiting = 256;

    explicit PlaceNameWorker(std::size_t maxWaiting = kMaxWaiting);
    ~PlaceNameWorker(); // Stop
    PlaceNameWorker(const PlaceNameWorker&) = delete;
    PlaceNameWorker& operator=(const PlaceNameWorker&) = delete;

    // Starts the thread; false when it cannot be started (or already runs).
    bool Start();
    // Aborts the lookup in hand, drops the waiting ones and joins the thread.
    void Stop();
    bool IsRunning() const;

    // Any thread: queues `lookup` to run on the worker. False (nothing queued) when the worker is
    // not running or kMaxWaiting lookups wait. A lookup that throws ends itself only.
    bool Post(std::function<void()> lookup);
    std::size_t WaitingCount() const;

private:
    void Run(TransferAbort* abort);

    const std::size_t maxWaiting_;
    std::mutex ownerMutex_; // one Start or Stop at a time
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> waiting_;
    bool running_ = false;
    std::unique_ptr<TransferAbort> abort_; // one per run: an abort stays set
    std::thread worker_;
};
