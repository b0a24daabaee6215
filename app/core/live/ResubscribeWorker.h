#pragma once
// Sends the subscriptions (and the first position queries) after a push-link login, one every
// 500 ms, on a thread of its own: the frame reader that reports the login must go on reading, or
// a long list would stop the link past its silence limit. A new login or a closed link abandons
// the run in progress.

#include <chrono>
#include <condition_variable>
#include <cstdint>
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

    explicit ResubscribeWorker(std::chrono::milliseconds pace = std::chrono::milliseconds(500));
    ~ResubscribeWorker(); // abandons and joins
    ResubscribeWorker(const ResubscribeWorker&) = delete;
    ResubscribeWorker& operator=(const ResubscribeWorker&) = delete;

    // Abandons a run in progress, then sends `steps` in order, waiting the pace after each.
    // `onComplete` runs on the worker once the last step was sent and its pause is over.
    void Begin(std::vector<Step> steps, SendStep send, std::function<void()> onComplete = {});
    // Ends a run in progress after the step being sent; returns once the worker has ended.
    void Abandon();
    bool IsRunning() const;

private:
    void Run(std::uint64_t generation, std::vector<Step> steps, SendStep send, std::function<void()> onComplete);
    bool Current(std::uint64_t generation) const { return generation_ == generation && !stopping_; }

    const std::chrono::milliseconds pace_;
    std::mutex ownerMutex_; // one Begin or Abandon at a time
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
    bool running_ = false;
    std::thread worker_;
};
