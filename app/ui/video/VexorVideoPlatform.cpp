#include "ui/video/VexorVideoPlatform.h"

#include <mutex>
#include <shared_mutex>

namespace {

// The notify callback's user value. The platform keeps the callback it was given at the login
// and may call it from its threads until the logout, which can come after the main window is
// gone; so the value it gets lives as long as the process, and the callable behind it is
// replaced under a lock that is held while it runs.
class NotifyRelay {
public:
    static NotifyRelay& Instance()
    {
        static NotifyRelay* relay = new NotifyRelay; // never destroyed: see above
        return *relay;
    }

    void Set(IVideoPlatform::NotifyCallback callback)
    {
        std::lock_guard<std::mutex> guard(lock_);
        callback_ = std::move(callback);
    }

    static int Deliver(int, const char* deviceId, int state, void* user)
    {
        auto* relay = static_cast<NotifyRelay*>(user);
        std::lock_guard<std::mutex> guard(relay->lock_);
        if (relay->callback_ && deviceId)
            relay->callback_(deviceId, state);
        return 0;
    }

private:
    std::mutex lock_;
    IVideoPlatform::NotifyCallback callback_;
};

} // namespace

VexorVideoPlatform::VexorVideoPlatform()
{
    // The instance is made here, on the user-interface thread, before a timer thread asks it.
    VexorServer::GetInstance();
}

VexorVideoPlatform::~VexorVideoPlatform()
{
    if (notifySet_)
        NotifyRelay::Instance().Set({});
}

bool VexorVideoPlatform::IsLogin() const
{
    return VexorServer::GetInstance()->IsLogin();
}

bool VexorVideoPlatform::Login(const VideoAccount& account)
{
    return VexorServer::GetInstance()->Login(account.address.c_str(), account.port, account.account.c_str(),
                                             account.password.c_str());
}

void VexorVideoPlatform::Logout()
{
    VexorServer::GetInstance()->Logout();
}

void VexorVideoPlatform::SetNotifyCallback(NotifyCallback callback)
{
    notifySet_ = static_cast<bool>(callback);
    NotifyRelay& relay = NotifyRelay::Instance();
    relay.Set(std::move(callback));
    VexorServer::GetInstance()->SetNotifyCBF(&NotifyRelay::Deliver, &relay);
}

bool VexorVideoPlatform::CheckOnline(const std::string& deviceId)
{
    return VexorServer::GetInstance()->CheckOnline(deviceId.c_str());
}

int VexorVideoPlatform::CheckOnlineSize() const
{
    return VexorServer::GetInstance()->CheckOnlineSize();
}

int VexorVideoPlatform::OnlineState(const std::string& deviceId) const
{
    LockMap<std::string, int>& set = VexorServer::GetInstance()->GetDevSet();
    std::shared_lock<std::shared_mutex> guard(set.lock);
    const auto found = set.map.find(deviceId);
    return found == set.map.end() ? -1 : found->second;
}

std::shared_ptr<IDevice> VexorVideoPlatform::CreateDevice(const std::string& ownerText, const std::string& displayName,
                                                          const std::string& deviceId, int channel)
{
    // The main stream in live mode, as the client program always asks.
    return VexorServer::GetInstance()->CreateDevice(ownerText.c_str(), displayName.c_str(), deviceId.c_str(), channel,
                                                    1, 1);
}

bool VexorVideoPlatform::SearchDevRecord(const std::string& deviceId, int channel, const VideoTime& from,
                                         const VideoTime& to, std::vector<VexorServer::DevRecFile>* found)
{
    return VexorServer::GetInstance()->SearchDevRecord(deviceId.c_str(), channel, from, to, found);
}
