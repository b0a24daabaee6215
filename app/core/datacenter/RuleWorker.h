#pragma once
// The one thread on which the operator's rule changes meet the server: jobs run one at a time in
// the order they were posted, so that a rule is on the server before a binding of it is sent,
// and the window that posted them never waits for an answer.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class RuleWorker {
public:
    RuleWorker();
    ~RuleWorker(); // Stop
    RuleWorker(const RuleWorker&) = delete;
    RuleWorker& operator=(const RuleWorker&) = delete;

    // Queues the job; false (the job dropped) once stopped. Any thread.
    bool Post(std::function<void()> job);
    // Lets the running job finish, drops the queued ones and joins the thread: a stop waits for
    // at most one request, never for a queue of them. Later posts are refused.
    void Stop();
    // True when nothing is queued or running; waits up to `timeout` for that.
    bool WaitIdle(std::chrono::milliseconds timeout);
    bool IsIdle() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false; // a job is running
    bool stopping_ = false;
    std::thread thread_;
};
