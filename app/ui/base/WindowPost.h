#pragma once
// Hands work from any thread to a window on the user-interface thread. Threads keep a shared
// handle; the window detaches it before it goes, and from then on every post is refused, so no
// thread ever posts to a destroyed window.

#include <QObject>
#include <functional>
#include <memory>
#include <mutex>

class WindowPost {
public:
    explicit WindowPost(QObject* receiver);

    // Queues `call` to run on the receiver's thread; false once the receiver has detached.
    // Values the call needs travel inside it, by value.
    bool Post(std::function<void()> call);

    // Refuses every later post. Calls queued before stay queued and are discarded with the
    // receiver.
    void Detach();
    bool IsAttached() const;

private:
    mutable std::mutex mutex_;
    QObject* receiver_;
};

using WindowPostHandle = std::shared_ptr<WindowPost>;
