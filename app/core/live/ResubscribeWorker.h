#pragma once
// Sends the subscriptions (and the first position queries) after a push-link login on a thread of
// its own: the frame reader that reports the login must go on reading, or a long list would stop
// the link past its silence limit. The requests go out in batches with a pause after each, and a
// batch waits while the link's send queue is still full of earlier frames, so neither the server
// nor the send queue is ever flooded, yet a fleet of ten thousand is subscribed again in seconds.
// A new login or a closed link abandons the run in progress. The monitoring commands append their
// requests to the run in progress (or start one), so they too go out paced and off the window.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ResubscribeWorker {
public:
    enum class StepKind { Subscribe, QueryPosition };
    struct Step {
        StepKind kind;
        std::string targetId;
    };
    // Sends one step; false when the link is gone, which abandons the run.
    using SendStep = std::function<bool(const Step& step)>;
    // Frames still waiting in the link's send queue.
    using QueueDepth = std::function<std::size_t()>;

    // `batch` steps go out back to back, then the worker pauses for `pace`. Before a batch it
    // waits (in pauses of `pace`) while more than `queueRoom` frames wait to be written.
    explicit ResubscribeWorker(std::chrono::milliseconds pace = std::chrono::milliseconds(500), std::size_t batch = 1,
                               std::size_t queueRoom = 1000);
    ~ResubscribeWorker(); // abandons and joins
    ResubscribeWorker(const ResubscribeWorker&) = delete;
    ResubscribeWorker& operator=(const ResubscribeWorker&) = delete;

    // Set before the first run; without it batches never wait for the send queue.
    void SetQueueDepth(QueueDepth depth);

    // Abandons a run in progress, then sends `steps` in order, pausing after each batch.
    // `onComplete` runs on the worker once the last step was sent and its pause is over.
    void Begin(std::vector<Step> steps, SendStep send, std::function<void()> onComplete = {});
    // Adds `steps` to the end of the run in progress, which sends them with its own sender; when
    // none runs, starts one that sends them with `send`.
    void Append(std::vector<Step> steps, SendStep send);
    // Ends a run in progress after the step being sent; returns once the worker has ended.
    void Abandon();
    bool IsRunning() const;

private:
    void Start(std::uint64_t generation, SendStep send, std::function<void()> onComplete);
    void Run(std::uint64_t generation, SendStep send, std::function<void()> onComplete);
    bool Current(std::uint64_t generation) const { return generation_ == generation && !stopping_; }
    // Waits `pace_`; false when the run was abandoned meanwhile.
    bool Pause(std::uint64_t generation);

    const std::chrono::milliseconds pace_;
    const std::size_t batch_;
    const std::size_t queueRoom_;
    QueueDepth queueDepth_;
    std::mutex ownerMutex_; // one Begin, Append or Abandon at a time
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
    bool running_ = false;
    std::deque<Step> pending_; // the run's steps not sent yet
    std::thread worker_;
};
