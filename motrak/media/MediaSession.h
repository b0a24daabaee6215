#pragma once
// What every media session shares: its id, its unit, the request exchange, the relay addresses of
// the invite reply, its ring buffer, transport and reader thread.

#include "motrak/media/MediaMessages.h"
#include "motrak/media/MediaTypes.h"
#include "motrak/media/RingBuffer.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace motrak {

class CTransportWrapper;
class MediaHost;
class MediaLibrary;
class MediaReply;
class MediaSignalling;

class MediaSession {
public:
    MediaSession(int id, MediaLibrary& library, MediaType type, RingBuffer::WhenFull whenFull);
    virtual ~MediaSession();
    MediaSession(const MediaSession&) = delete;
    MediaSession& operator=(const MediaSession&) = delete;

    int MediaId() const { return id_; }
    // Binds the session to its unit and device for its whole life.
    void AttachUnit(MediaSignalling& unit, const std::string& puid);
    const MediaTransportParams& TransportParams() const { return params_; }
    // The unit the session was attached to (nullptr before).
    const MediaSignalling* Unit() const { return unit_; }
    // Bytes the relay sent that were dropped because the reader was behind.
    std::uint64_t DroppedBytes() const;

protected:
    static constexpr int kTimedOut = -2;

    // One request exchange: the parser's result; -1 when no slot was free or the send failed;
    // kTimedOut when no reply came in time (the caller logs and sets its kind's code).
    int SendMediaRequest(const std::function<std::string(int seq)>& build,
                         const std::function<int(const std::string& reply)>& parse);
    // vtduaddr, sendport and vtduport are all present.
    static bool HasRelayElements(const MediaReply& reply);
    // Stores the relay address, the connect address (vtdutocuaddr, else vtduinaddr, else vtduaddr),
    // the send port and the relay port.
    void StoreRelay(const MediaReply& reply);
    RelayEcho Echo() const;

    // Creates a fresh ring and the transport and connects it: 0, -1 (connect failed) or -2 (no transport).
    int OpenTransport(const char* filePath, int offset);
    void SetExceptionTarget(StreamExceptionCallback cb, void* user);
    int StartTransport();
    void StopTransport();
    int StartReader(std::function<void()> body);
    // Sets the quit flag, wakes the reader and joins it.
    void QuitReader();
    // Stops everything the session runs; derived destructors call it before their members go.
    void Halt();

    MediaLibrary& library_;
    MediaHost& host_;
    const MediaTiming& timing_;
    const int id_;
    const RingBuffer::WhenFull whenFull_;
    MediaSignalling* unit_ = nullptr;
    int cuIndex_ = -1;
    std::string cuId_;
    std::string puId_;
    std::atomic<bool> quit_{true};
    std::unique_ptr<RingBuffer> ring_;
    std::unique_ptr<CTransportWrapper> transport_;
    MediaTransportParams params_;
    int relayPort_ = 0;
    std::thread reader_;
};

} // namespace motrak
