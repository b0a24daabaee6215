#pragma once
// Sends the alarm text messages one by one on its own queue thread through the web command
// service, so that a slow service delays later messages but never an alarm.

#include "net/ServerProfile.h"
#include "util/TQueue.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>

class SmsSender {
public:
    struct Message {
        std::string simNos;  // each number followed by ","
        std::string content; // code page 936
        int msgType = 0;
        int msgFormat = 15;
    };
    // One web command request; the result is the request's (0 = sent). Tests replace it.
    using Request = std::function<int(const Message&, const std::string& account, const std::string& password,
                                      const ServerProfile& profile)>;

    // Messages are dropped while more than this many wait.
    static constexpr std::size_t kMaxWaiting = 1000;

    explicit SmsSender(std::chrono::milliseconds idleWait = std::chrono::milliseconds(1000));
    ~SmsSender(); // stops the queue
    SmsSender(const SmsSender&) = delete;
    SmsSender& operator=(const SmsSender&) = delete;

    // Keeps the account and the password as typed at the login, points its own profile at the
    // server list (the web command service is then the built-in one) and starts the queue.
    void Start(const std::string& account, const std::string& password, const std::string& serverList);
    void Stop();

    // False when more than 1000 messages wait (the message is dropped).
    bool Send(const std::string& simNos, const std::string& content);
    std::size_t WaitingCount() const { return queue_.Size(); }

    void SetRequest(Request request);
    // How long one request may take; 120 s unless changed.
    void SetTimeout(std::chrono::milliseconds timeout);

private:
    void SendNow(const Message& message);

    mutable std::mutex mutex_; // account, password, profile and request
    std::string account_;
    std::string password_; // never logged
    TQueue<Message> queue_;
    ServerProfile profile_;
    Request request_;
};
