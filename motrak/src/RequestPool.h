#pragma once
// Requests in flight on one client unit, keyed by their sequence number. A requester waits on its
// own PendingRequest; the dispatch thread stores the reply with the same seq into it. Requests are
// shared, so storing a reply never needs the pool's lock while it waits, and a request freed while
// a reply is being stored is simply marked freed.

#include "IndexPool.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace motrak {

class PendingRequest {
public:
    explicit PendingRequest(int seq) : seq_(seq) {}
    int Seq() const { return seq_; }

    // Waits up to ms for a reply and takes it; none on time-out. Taking a reply lets the next
    // reply with the same seq be stored.
    std::optional<std::string> TakeReply(int ms);
    // Stores a reply; while an earlier one is still held, waits in steps of stepMs for it to be
    // taken. false when the request was freed meanwhile (the reply is dropped).
    bool StoreReply(std::string reply, int stepMs);
    void MarkFreed();

private:
    const int seq_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> reply_;
    bool freed_ = false;
};

class RequestPool {
public:
    RequestPool() = default;
    std::shared_ptr<PendingRequest> Alloc(); // nullptr when every seq is in use
    std::shared_ptr<PendingRequest> Find(int seq);
    void Free(const std::shared_ptr<PendingRequest>& request);

private:
    std::mutex mutex_;
    IndexPool seqs_;
    std::map<int, std::shared_ptr<PendingRequest>> requests_;
};

} // namespace motrak
