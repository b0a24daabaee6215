#pragma once
// The live list's place-name lookups, off the user-interface thread: one thread of its own runs
// the lookups handed to it, oldest first; the stop does not wait on the place-name service.

#include "net/JobWorker.h"

#include <cstddef>
#include <functional>

class PlaceNameWorker : public JobWorker {
public:
    // At most this many lookups wait; more are refused (a refused row is asked for again when it
    // is next drawn).
    static constexpr std::size_t kMaxWaiting = 256;

    explicit PlaceNameWorker(std::size_t maxWaiting = kMaxWaiting) : JobWorker(maxWaiting) {}

    // Any thread: queues `lookup`. False (nothing queued) when the worker is not running or
    // kMaxWaiting lookups wait.
    bool Post(std::function<void()> lookup)
    {
        return lookup && JobWorker::Post([lookup = std::move(lookup)](const TransferAbort&) { lookup(); });
    }
};
