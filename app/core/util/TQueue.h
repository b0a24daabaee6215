#pragma once
// A first-in first-out queue with its own worker thread: the worker hands each item to the
// message handler and, when the queue is empty, calls the idle handler and sleeps the idle wait.
// A push into an empty queue waits for the end of the current sleep. The queue sets no limit.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

template <typename T>
class TQueue {
public:
    using MessageHandler = std::function<void(const T&)>;
    using IdleHandler = std::function<void()>;

    explicit TQueue(std::chrono::milliseconds idleWait = std::chrono::milliseconds(1000))
        : configuredIdleWait_(idleWait)
    {
    }
    virtual ~TQueue()
    {
        Stop();
        messageHandler_ = nullptr;
        idleHandler_ = nullptr;
    }
    TQueue(const TQueue&) = delete;
    TQueue& operator=(const TQueue&) = delete;

    // False (handlers dropped) when already running or when the worker cannot start.
    bool Start(MessageHandler messageHandler, IdleHandler idleHandler)
    {
        std::lock_guard owner(ownerMutex_);
        if (running_.load())
            return false;
        running_.store(true);
        idleWait_ = configuredIdleWait_;
        messageHandler_ = std::move(messageHandler);
        idleHandler_ = std::move(idleHandler);
        try {
            worker_ = std::make_shared<std::thread>(&TQueue::Run, this);
        } catch (...) {
            running_.store(false);
            return false;
        }
        return true;
    }

    // Clears the running flag and joins the worker (after its current item or sleep).
    void Stop()
    {
        std::shared_ptr<std::thread> worker;
        {
            std::lock_guard owner(ownerMutex_);
            if (!running_.load() && !worker_)
                return;
            {
                std::lock_guard guard(mutex_);
                running_.store(false);
            }
            wake_.notify_all();
            worker.swap(worker_);
        }
        if (worker && worker->joinable() && worker->get_id() != std::this_thread::get_id())
            worker->join();
        else if (worker && worker->joinable())
            worker->detach();
    }

    bool Push(const T& item)
    {
        std::lock_guard guard(mutex_);
        try {
            items_.push_back(item);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    bool Pop(T& out)
    {
        std::lock_guard guard(mutex_);
        if (items_.empty())
            return false;
        out = std::move(items_.front());
        items_.pop_front();
        return true;
    }

    std::size_t Size() const
    {
        std::lock_guard guard(mutex_);
        return items_.size();
    }

    bool IsRunning() const { return running_.load(); }

private:
    void Run()
    {
        T item{};
        while (running_.load()) {
            if (Pop(item)) {
                if (messageHandler_)
                    messageHandler_(item);
                continue;
            }
            if (idleHandler_)
                idleHandler_();
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, idleWait_, [this] { return !running_.load(); });
        }
    }

    std::deque<T> items_;
    MessageHandler messageHandler_;
    IdleHandler idleHandler_;
    mutable std::mutex mutex_;
    std::mutex ownerMutex_;
    std::shared_ptr<std::thread> worker_;
    std::atomic<bool> running_{false};
    std::chrono::milliseconds idleWait_{0};
    const std::chrono::milliseconds configuredIdleWait_;
    std::condition_variable wake_;
};
