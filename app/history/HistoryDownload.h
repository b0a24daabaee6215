#pragma once
// One target's history track fetched on a worker thread into a list of the worker's own. The
// user-interface thread polls the state and, once the worker is done, takes the list and installs
// it in the history store itself: the store is never written while anybody may read it. The state
// is the hand-over (release on the worker, acquire on the reader). A new start joins the worker of
// the previous attempt first; the destructor joins the last one.

#include "records/PositionRecords.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class HistoryDownload {
public:
    enum : int { kRunning = 0, kSucceeded = 1, kFailed = -1, kIdle = 2 };

    // Fills the list; 0 on success, else the request's failure code. Runs on the worker.
    using Fetch = std::function<int(std::vector<Gpsinfo>& out)>;
    // Starts `body` on a new thread stored in `thread`; false when no thread could be made.
    using ThreadStarter = std::function<bool(std::thread& thread, std::function<void()> body)>;

    HistoryDownload();
    explicit HistoryDownload(ThreadStarter starter); // empty: a plain thread
    ~HistoryDownload();
    HistoryDownload(const HistoryDownload&) = delete;
    HistoryDownload& operator=(const HistoryDownload&) = delete;

    // Joins the previous worker, then starts the fetch. False, with the state idle, when the
    // thread could not be started.
    bool Start(Fetch fetch);
    int State() const { return state_.load(std::memory_order_acquire); }
    // The fetch's result code once the state is not running.
    int Result() const { return result_; }
    // The fetched points, moved out; only after the state left running (joins the worker).
    std::vector<Gpsinfo> TakeRecords();
    void Join();

private:
    ThreadStarter starter_;
    std::thread worker_;
    std::vector<Gpsinfo> records_;
    int result_ = 0;
    std::atomic<int> state_{kIdle};
};
