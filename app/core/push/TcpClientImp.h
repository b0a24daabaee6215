#pragma once
// The socket side of the push link: one TCP connection on Boost.Asio, the I/O threads that read
// frames and run the registered handlers, and the bounded queue of frames waiting to be written.
//
// Every operation on the socket runs on one strand, because frames are sent from many threads
// while the I/O threads complete reads and writes. The handlers run off the strand, so a slow
// handler holds up the reading of the link but not the writing of queued frames.

#include "push/TcpHeader.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>

class TcpClientImp {
public:
    using Handler = std::function<void(const TcpHeader&)>;

    static constexpr std::size_t kMaxWaitingFrames = 5000;
    static constexpr int kSilenceTicks = 60;

    // `tick` is the unit of the silence rule: the link counts as timed out after more than 60 ticks
    // without a whole received frame (counted from the connection).
    explicit TcpClientImp(std::chrono::milliseconds tick = std::chrono::seconds(1));
    ~TcpClientImp();
    TcpClientImp(const TcpClientImp&) = delete;
    TcpClientImp& operator=(const TcpClientImp&) = delete;

    // Starts `threadCount` I/O threads and connects to a numeric IPv4 or IPv6 address, blocking
    // the caller until the connection is made or refused; then starts reading. False (and the
    // link closed) when the address is not numeric or the connection fails. Connect and Close
    // are called from one thread at a time (the keep-alive timer's).
    bool Connect(const std::string& host, std::uint16_t port, int threadCount);

    // Stops the I/O threads (joining them), closes the socket and drops the waiting frames.
    // Must not be called from an I/O thread or a handler.
    void Close();

    // Makes a waiting Connect fail at once, and every later one too: the owner's first step when
    // it stops, so that a stop never waits on a connection attempt.
    void Abort();

    bool IsTimedOut() const;

    // Queues a serialized frame for writing. False when no connection is open, when the frame is
    // empty or when more than 5000 frames already wait; the frame is then dropped.
    bool Send(std::string frame);
    // Frames queued and not yet written; 0 without a connection.
    std::size_t WaitingFrames() const;

    bool SendLogin(const std::string& password, const std::string& messageId, const std::string& userName);
    bool SendHeartbeat(const std::string& messageId, const std::string& sessionId);
    // These four return false without sending when the target id is not a uuid text.
    bool SendSubscribe(const std::string& messageId, const std::string& targetId, const std::string& sessionId);
    bool SendUnsubscribe(const std::string& messageId, const std::string& targetId, const std::string& sessionId);
    bool SendQueryPosition(const std::string& messageId, const std::string& targetId, const std::string& sessionId);
    bool SendDeviceMessage(const std::string& text, const std::string& targetId, const std::string& number,
                           const std::string& messageId, const std::string& sessionId);

    // Set before the first Connect; not locked.
    void SetHandler(std::uint32_t command, Handler handler);
    void SetOnClose(std::function<void()> onClose);

private:
    struct Link;

    std::shared_ptr<Link> CurrentLink() const;
    void StartRead(Link& link);
    void OnRead(Link& link, std::size_t received);
    void StartWrite(Link& link);
    void OnWriteError(Link& link);
    void NotifyClosed();

    const std::chrono::milliseconds tick_;
    mutable std::shared_mutex linkMutex_;
    std::shared_ptr<Link> link_;
    std::atomic<std::int64_t> lastFrame_{0}; // steady-clock count of the last whole frame
    std::atomic<bool> aborted_{false};
    std::map<std::uint32_t, Handler> handlers_;
    std::function<void()> onClose_;
};
