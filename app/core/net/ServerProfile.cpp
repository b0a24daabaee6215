#include "net/ServerProfile.h"

#include <utility>

namespace {

std::mutex& DefaultsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& DefaultBase()
{
    static std::string base = "http://127.0.0.1:8001";
    return base;
}

} // namespace

ServerProfile::ServerProfile(const ServerProfile& other)
{
    std::lock_guard guard(other.mutex_);
    texts_ = other.texts_;
    timeout_ = other.timeout_;
}

ServerProfile& ServerProfile::operator=(const ServerProfile& other)
{
    if (this == &other)
        return *this;
    std::scoped_lock guard(mutex_, other.mutex_);
    texts_ = other.texts_;
    timeout_ = other.timeout_;
    return *this;
}

std::string ServerProfile::Text(ProfileText which) const
{
    std::lock_guard guard(mutex_);
    return which < kProfileTextCount ? texts_[which] : std::string();
}

void ServerProfile::SetText(ProfileText which, std::string value)
{
    std::lock_guard guard(mutex_);
    if (which < kProfileTextCount)
        texts_[which] = std::move(value);
}

void ServerProfile::SetServerList(const std::string& list)
{
    std::string compact;
    for (const char c : list)
        if (c != ' ')
            compact.push_back(c);
    const auto semicolon = compact.find(';');
    std::string primary = compact.substr(0, semicolon);
    std::string backup;
    if (semicolon != std::string::npos) {
        const auto next = compact.find(';', semicolon + 1);
        backup = compact.substr(semicolon + 1, next == std::string::npos ? std::string::npos : next - semicolon - 1);
    }
    std::string base = DefaultWebCommandBase();
    std::lock_guard guard(mutex_);
    texts_[kPrimaryServer] = std::move(primary);
    texts_[kBackupServer] = std::move(backup);
    texts_[kWebCommandBase] = std::move(base);
}

std::chrono::milliseconds ServerProfile::Timeout() const
{
    std::lock_guard guard(mutex_);
    return timeout_;
}

void ServerProfile::SetTimeout(std::chrono::milliseconds timeout)
{
    std::lock_guard guard(mutex_);
    timeout_ = timeout;
}

std::string ServerProfile::DefaultWebCommandBase()
{
    std::lock_guard guard(DefaultsMutex());
    return DefaultBase();
}

void ServerProfile::SetDefaultWebCommandBase(std::string base)
{
    std::lock_guard guard(DefaultsMutex());
    DefaultBase() = std::move(base);
}

std::string ServiceUrlOf(const std::string& address)
{
    if (address.empty())
        return {};
    std::string url = address;
    if (url.back() == '/')
        url.pop_back();
    return url + "/wcorvane50/newperson.ashx";
}
