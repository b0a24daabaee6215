#pragma once
// The push link as the rest of the program uses it: the address and account, the keep-alive and
// reconnection timer, the login and its session, and one send operation per command.

#include "push/TcpClientImp.h"
#include "push/TcpHeader.h"
#include "util/TTimer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <shared_mutex>
#include <string>

class TcpClient {
public:
    using Handler = TcpClientImp::Handler;
    using LoginResultCallback = std::function<void(int result)>;

    static constexpr int kIoThreads = 3;
    static constexpr std::int32_t kTimerPeriod = 20;       // ticks: a call every 21 ticks
    static constexpr std::int32_t kTimerInitialCount = 20; // the first call after one tick

    // `tick` is one second in the program; tests pass a shorter one.
    explicit TcpClient(std::chrono::milliseconds tick = std::chrono::seconds(1));
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Stores the address and account and starts the timer; the first tick connects and logs in.
    // False when the timer cannot be started (or already runs).
    bool Start(const std::string& host, const std::string& userName, std::uint16_t port,
               const std::string& password);

    // Stops the timer (joining it) and then closes the socket side. A stopped client stays stopped.
    void Stop();

    // Replaces the handler of a command. Call before Start.
    void RegisterHandler(std::uint32_t command, Handler handler);
    // Called with the status of every login reply, on an I/O thread. Call before Start.
    void SetLoginResultCallback(LoginResultCallback callback);

    std::string GetSessionId() const;
    // Whether the last login reply on the current connection was a success.
    bool IsLoggedIn() const { return loggedIn_.load(); }

    // True when the frame was queued. The message id is a new uuid text made by the caller.
    bool Subscribe(const std::string& targetId, const std::string& messageId);
    bool Unsubscribe(const std::string& targetId, const std::string& messageId);
    bool QueryPosition(const std::string& targetId, const std::string& messageId);
    bool SendDeviceMessage(const std::string& text, const std::string& messageId, const std::string& targetId,
                           const std::string& number);

    // The socket side, for senders that pass their own session id (the re-subscription after a login).
    TcpClientImp& SocketSide() { return imp_; }

private:
    void OnTimer();
    void OnLoginReply(const TcpHeader& frame);

    mutable std::shared_mutex sessionMutex_;
    std::string sessionId_;
    std::string host_;
    std::uint16_t port_ = 0;
    std::string userName_;
    std::string password_; // the peer's login takes it as typed; never logged
    std::atomic<bool> loggedIn_{false};
    TcpClientImp imp_;
    TTimer timer_;
    LoginResultCallback loginResult_;
};
