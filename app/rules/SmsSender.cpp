#include "rules/SmsSender.h"

#include "net/WebCommandRequests.h"

namespace {

int RequestThroughService(const SmsSender::Message& message, const std::string& account, const std::string& password,
                          const ServerProfile& profile)
{
    return RequestSendSms(message.simNos, message.msgType, profile, account, password, message.msgFormat,
                          message.content);
}

} // namespace

SmsSender::SmsSender(std::chrono::milliseconds idleWait) : queue_(idleWait), request_(RequestThroughService) {}

SmsSender::~SmsSender()
{
    Stop();
}

void SmsSender::Start(const std::string& account, const std::string& password, const std::string& serverList)
{
    {
        std::lock_guard guard(mutex_);
        account_ = account;
        password_ = password;
        profile_.SetServerList(serverList);
    }
    queue_.Start([this](const Message& message) { SendNow(message); }, nullptr);
}

void SmsSender::Stop()
{
    queue_.Stop();
}

bool SmsSender::Send(const std::string& simNos, const std::string& content)
{
    if (queue_.Size() > kMaxWaiting)
        return false;
    return queue_.Push(Message{simNos, content, 0, 15});
}

void SmsSender::SetRequest(Request request)
{
    std::lock_guard guard(mutex_);
    request_ = request ? std::move(request) : Request(RequestThroughService);
}

void SmsSender::SetTimeout(std::chrono::milliseconds timeout)
{
    std::lock_guard guard(mutex_);
    profile_.SetTimeout(timeout);
}

void SmsSender::SendNow(const Message& message)
{
    Request request;
    std::string account;
    std::string password;
    ServerProfile profile;
    {
        std::lock_guard guard(mutex_);
        request = request_;
        account = account_;
        password = password_;
        profile = profile_;
    }
    // A message that fails is neither reported nor retried.
    request(message, account, password, profile);
}
