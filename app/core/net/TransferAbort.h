#pragma once
// Lets the owner of a worker end the worker's HTTP transfers at once, so that a worker waiting on
// a service that accepted and never answers does not hold up its owner's stop for the whole
// time-out. While a TransferAbort::Scope lives on a thread, every HttpClient transfer made on that
// thread watches the abort: Abort shuts down the sockets of the transfer in hand (its wait ends
// at once) and makes every later transfer on that thread fail before it connects.

#include <mutex>
#include <vector>

class TransferAbort {
public:
    TransferAbort() = default;
    TransferAbort(const TransferAbort&) = delete;
    TransferAbort& operator=(const TransferAbort&) = delete;

    // Any thread; the abort stays set.
    void Abort();
    bool Aborted() const;

    // Binds an abort to the constructing thread until the scope ends (scopes nest).
    class Scope {
    public:
        explicit Scope(TransferAbort& abort);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TransferAbort* previous_;
    };

    // The abort bound to the calling thread, or null.
    static TransferAbort* OfThisThread();
    // Makes a transfer handle (a CURL easy handle) open its sockets through this abort and stop
    // when it is set. The abort must outlive the transfer.
    void Watch(void* transferHandle);

private:
    struct Callbacks; // the transfer library's callbacks, in the source file

    mutable std::mutex mutex_;
    bool aborted_ = false;
    std::vector<int> sockets_; // the open sockets of the watched transfers
};
