#pragma once
// The video platform of the program: the video library's one connection (VexorServer), with its
// notify callback relayed to a callable that can be cleared while the platform's threads run.

#include "ui/video/IVideoPlatform.h"

class VexorVideoPlatform : public IVideoPlatform {
public:
    VexorVideoPlatform();
    ~VexorVideoPlatform() override; // clears the notify callback

    bool IsLogin() const override;
    bool Login(const VideoAccount& account) override;
    void Logout() override;
    void SetNotifyCallback(NotifyCallback callback) override;
    bool CheckOnline(const std::string& deviceId) override;
    int CheckOnlineSize() const override;
    int OnlineState(const std::string& deviceId) const override;
    std::shared_ptr<IDevice> CreateDevice(const std::string& ownerText, const std::string& displayName,
                                          const std::string& deviceId, int channel) override;
    bool SearchDevRecord(const std::string& deviceId, int channel, const VideoTime& from, const VideoTime& to,
                         std::vector<VexorServer::DevRecFile>* found) override;

private:
    bool notifySet_ = false;
};
