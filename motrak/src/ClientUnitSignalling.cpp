// The client unit as its media sessions see it: requests through the unit's pool and connection,
// and the stream-exception slot as the sessions hold callbacks.

#include "ClientUnit.h"

namespace motrak {

RequestOutcome ClientUnit::SendRequest(const std::function<std::string(int seq)>& build, int waitMs,
                                       std::string& reply)
{
    std::shared_ptr<PendingRequest> request = pool_.Alloc();
    if (!request)
        return RequestOutcome::NoSlot;
    const std::string text = build(request->Seq());
    if (text.empty() || cms_.Send(text.data(), text.size()) <= 0) {
        pool_.Free(request);
        return RequestOutcome::SendFailed;
    }
    std::optional<std::string> answer = request->TakeReply(waitMs);
    pool_.Free(request);
    if (!answer)
        return RequestOutcome::TimedOut;
    reply = std::move(*answer);
    return RequestOutcome::Replied;
}

StreamExceptionCallback ClientUnit::StreamException() const
{
    const StreamExceptionCBF cb = Callbacks().streamException;
    if (!cb)
        return {};
    return [cb](void* user, int cuIndex, int handle) { cb(user, cuIndex, handle); };
}

} // namespace motrak
