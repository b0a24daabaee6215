#pragma once
// The video platform as the main frame's video commands use it: the login of the client unit,
// the online queries and their notifications, the devices that play a camera channel, and the
// recording searches. The program's is the video library's one connection (VexorVideoPlatform);
// the null one never logs in. Texts are narrow (code page 936).

#include "video/IDevice.h"
#include "video/VexorServer.h"
#include "video/VideoTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The login reply's video account, and the password the operator logged in with.
struct VideoAccount {
    std::string address; // the load balancer (VSVRIP)
    std::uint16_t port = 0;
    std::string account;
    std::string password;
    std::string operatorPassword;
};

class IVideoPlatform {
public:
    // (device id, online state): on a foreign thread; it must return quickly and touch no window.
    using NotifyCallback = std::function<void(const std::string& deviceId, int state)>;

    virtual ~IVideoPlatform() = default;

    // Any thread.
    virtual bool IsLogin() const = 0;
    // Wait for the platform: called on the video worker, never on the user-interface thread.
    virtual bool Login(const VideoAccount& account) = 0;
    virtual void Logout() = 0;
    // The platform's state notifications and the answers of the online queries; an empty one
    // stops them (none runs once it returned). Takes effect for both at once.
    virtual void SetNotifyCallback(NotifyCallback callback) = 0;
    // Any thread: queues an online query; false when the queue is full.
    virtual bool CheckOnline(const std::string& deviceId) = 0;
    virtual int CheckOnlineSize() const = 0;
    // The state the platform last reported for the device; -1 when it was never asked.
    virtual int OnlineState(const std::string& deviceId) const = 0;
    virtual std::shared_ptr<IDevice> CreateDevice(const std::string& ownerText, const std::string& displayName,
                                                  const std::string& deviceId, int channel) = 0;
    // Waits for the platform: the video worker only.
    virtual bool SearchDevRecord(const std::string& deviceId, int channel, const VideoTime& from, const VideoTime& to,
                                 std::vector<VexorServer::DevRecFile>* found) = 0;
};

class NullVideoPlatform : public IVideoPlatform {
public:
    bool IsLogin() const override { return false; }
    bool Login(const VideoAccount&) override { return false; }
    void Logout() override {}
    void SetNotifyCallback(NotifyCallback) override {}
    bool CheckOnline(const std::string&) override { return false; }
    int CheckOnlineSize() const override { return 0; }
    int OnlineState(const std::string&) const override { return -1; }
    std::shared_ptr<IDevice> CreateDevice(const std::string&, const std::string&, const std::string&, int) override
    {
        return nullptr;
    }
    bool SearchDevRecord(const std::string&, int, const VideoTime&, const VideoTime&,
                         std::vector<VexorServer::DevRecFile>* found) override
    {
        if (found)
            found->clear();
        return true;
    }
};
