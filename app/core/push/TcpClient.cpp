#include "push/TcpClient.h"

#include "push/TcpCommand.h"
#include "util/GuidHelpers.h"

#include <mutex>

TcpClient::TcpClient(std::chrono::milliseconds tick) : imp_(tick), timer_(tick) {}

TcpClient::~TcpClient()
{
    Stop();
}

bool TcpClient::Start(const std::string& host, const std::string& userName, std::uint16_t port,
                      const std::string& password)
{
    host_ = host;
    userName_ = userName;
    port_ = port;
    password_ = password;
    imp_.SetHandler(CmdLoginReply, [this](const TcpHeader& frame) { OnLoginReply(frame); });
    imp_.SetOnClose([this] { loggedIn_.store(false); });
    return timer_.Start(kTimerPeriod, kTimerInitialCount, [this] { OnTimer(); });
}

void TcpClient::Stop()
{
    imp_.Abort(); // a connection attempt in the timer's callback ends at once
    timer_.Stop();
    imp_.Close();
}

void TcpClient::RegisterHandler(std::uint32_t command, Handler handler)
{
    imp_.SetHandler(command, std::move(handler));
}

void TcpClient::SetLoginResultCallback(LoginResultCallback callback)
{
    loginResult_ = std::move(callback);
}

std::string TcpClient::GetSessionId() const
{
    std::shared_lock lock(sessionMutex_);
    return sessionId_;
}

bool TcpClient::Subscribe(const std::string& targetId, const std::string& messageId)
{
    return imp_.SendSubscribe(messageId, targetId, GetSessionId());
}

bool TcpClient::Unsubscribe(const std::string& targetId, const std::string& messageId)
{
    return imp_.SendUnsubscribe(messageId, targetId, GetSessionId());
}

bool TcpClient::QueryPosition(const std::string& targetId, const std::string& messageId)
{
    return imp_.SendQueryPosition(messageId, targetId, GetSessionId());
}

bool TcpClient::SendDeviceMessage(const std::string& text, const std::string& messageId, const std::string& targetId,
                                  const std::string& number)
{
    return imp_.SendDeviceMessage(text, targetId, number, messageId, GetSessionId());
}

void TcpClient::OnTimer()
{
    if (imp_.IsTimedOut() || !loggedIn_.load()) {
        // A new connection is logged in only by its own reply; a flag kept from the old one
        // would send keep-alives on a connection whose login was never answered.
        loggedIn_.store(false);
        imp_.Close();
        if (imp_.Connect(host_, port_, kIoThreads))
            imp_.SendLogin(password_, NewUuidText(), userName_);
        return;
    }
    imp_.SendHeartbeat(NewUuidText(), GetSessionId());
}

void TcpClient::OnLoginReply(const TcpHeader& frame)
{
    if (frame.status == 0) {
        {
            std::unique_lock lock(sessionMutex_);
            sessionId_ = GuidToText(frame.sessionId.data());
        }
        loggedIn_.store(true);
    }
    if (loginResult_)
        loginResult_(static_cast<int>(frame.status));
}
