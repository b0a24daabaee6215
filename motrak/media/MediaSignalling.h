#pragma once
// What the media sessions need of the signalling side. A client unit implements MediaSignalling
// (its registration, its CMS connection and request pool); the library implements MediaHost once
// (the unit table, the last error, the log).

#include "motrak/media/MediaTypes.h"

#include <functional>
#include <string>

namespace motrak {

class StreamFailureCounter;

enum class RequestOutcome {
    Replied,    // the reply with the request's seq arrived; it is in reply
    NoSlot,     // no free request slot: nothing was sent
    SendFailed, // the send did not report a positive count: nothing was awaited
    TimedOut,   // no reply within the wait
};

class MediaSignalling {
public:
    virtual ~MediaSignalling() = default;
    // True while the unit counts as registered.
    virtual bool IsRegistered() const = 0;
    // The unit's index in the unit table.
    virtual int UnitIndex() const = 0;
    // The unit's client-unit id, sent as <cuid>.
    virtual std::string CuId() const = 0;
    // One request exchange on the unit's CMS connection: take a request slot, build the text with
    // the slot's sequence number (build(seq)), send it once, wait up to waitMs for the reply that
    // carries that seq, give the slot back. The whole reply text goes to reply.
    virtual RequestOutcome SendRequest(const std::function<std::string(int seq)>& build, int waitMs,
                                       std::string& reply) = 0;
    // The unit's stream-exception callback as set now (empty when none); a stream copies it at its start.
    virtual StreamExceptionCallback StreamException() const = 0;
    // The restart request to the CMS (lbRestart, cmsRestart, vtduRestart); its result.
    virtual int RestartRemoteServer(int lbRestart, int cmsRestart, int vtduRestart) = 0;
    // The unit's count of failed stream starts.
    virtual StreamFailureCounter& StreamFailures() = 0;
};

class MediaHost {
public:
    virtual ~MediaHost() = default;
    // The registered or unregistered unit with that index, or nullptr.
    virtual MediaSignalling* FindUnit(int index) = 0;
    virtual void SetLastError(int code) = 0;
    // One log line at the library's information level; source and line name the writer.
    virtual void Log(const char* source, int line, const std::string& message) = 0;
};

} // namespace motrak
