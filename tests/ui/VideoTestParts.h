#pragma once
// The video side of the main frame in tests: a platform that answers from the test's own tables
// (and can hold its login until the test lets it go), the frame's video part on the target tree
// fixture, and a camera that plays nothing and tells what was asked of it.

#include "TargetTreeFixture.h"

#include "ui/FrameServices.h"
#include "ui/video/IVideoPlatform.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class FakeCamera : public IDevice {
public:
    FakeCamera(const std::string& owner, const std::string& name, const std::string& id, int channel)
        : IDevice(owner.c_str(), name.c_str(), id.c_str(), channel)
    {
    }
    bool Play() override
    {
        ++plays;
        return true;
    }
    bool SendPtz(PtzCommand command) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        sent.push_back(command);
        return true;
    }
    std::vector<PtzCommand> Sent()
    {
        std::lock_guard<std::mutex> guard(lock_);
        return sent;
    }
    int plays = 0;

private:
    std::mutex lock_;
    std::vector<PtzCommand> sent;
};

class FakeVideoPlatform : public IVideoPlatform {
public:
    bool IsLogin() const override
    {
        std::lock_guard<std::mutex> guard(lock_);
        return loggedIn_;
    }
    bool Login(const VideoAccount& account) override
    {
        std::unique_lock<std::mutex> guard(lock_);
        logins.push_back(account.address + ":" + std::to_string(account.port) + " " + account.account + " " +
                         account.password);
        held_.wait(guard, [this] { return !holdLogin_; });
        loggedIn_ = loginResult;
        return loginResult;
    }
    void Logout() override
    {
        std::lock_guard<std::mutex> guard(lock_);
        loggedIn_ = false;
        ++logouts;
    }
    void SetNotifyCallback(NotifyCallback callback) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        notify_ = std::move(callback);
    }
    bool CheckOnline(const std::string& deviceId) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        checks.push_back(deviceId);
        return true;
    }
    int CheckOnlineSize() const override
    {
        std::lock_guard<std::mutex> guard(lock_);
        return waiting;
    }
    int OnlineState(const std::string& deviceId) const override
    {
        std::lock_guard<std::mutex> guard(lock_);
        const auto found = states.find(deviceId);
        return found == states.end() ? -1 : found->second;
    }
    std::shared_ptr<IDevice> CreateDevice(const std::string& owner, const std::string& name, const std::string& id,
                                          int channel) override
    {
        auto camera = std::make_shared<FakeCamera>(owner, name, id, channel);
        created.push_back(camera);
        return camera;
    }
    bool SearchDevRecord(const std::string& deviceId, int channel, const VideoTime& from, const VideoTime& to,
                         std::vector<VexorServer::DevRecFile>* found) override
    {
        {
            std::lock_guard<std::mutex> guard(lock_);
            searches.push_back(deviceId + " " + std::to_string(channel) + " " + std::to_string(from.hour) + ":" +
                               std::to_string(from.minute) + "-" + std::to_string(to.hour) + ":" +
                               std::to_string(to.minute));
        }
        *found = recordings;
        return true;
    }

    // The platform's notification, on the calling thread.
    void Notify(const std::string& deviceId, int state)
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (notify_)
            notify_(deviceId, state);
    }
    bool HasNotify() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return static_cast<bool>(notify_);
    }
    void HoldLogin(bool hold)
    {
        {
            std::lock_guard<std::mutex> guard(lock_);
            holdLogin_ = hold;
        }
        held_.notify_all();
    }
    std::vector<std::string> Checks() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return checks;
    }
    std::vector<std::string> Searches() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return searches;
    }
    int Logouts() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return logouts;
    }

    bool loginResult = true;
    int waiting = 0;
    std::map<std::string, int> states;
    std::vector<std::shared_ptr<FakeCamera>> created;
    std::vector<std::string> logins;
    std::vector<VexorServer::DevRecFile> recordings;

private:
    mutable std::mutex lock_;
    std::condition_variable held_;
    bool holdLogin_ = false;
    bool loggedIn_ = false;
    int logouts = 0;
    std::vector<std::string> checks;
    std::vector<std::string> searches;
    NotifyCallback notify_;
};

class FakeFrameVideo : public IFrameVideo {
public:
    FakeFrameVideo(FakeVideoPlatform& platform, const TargetTreeFixture& fixture)
        : platform_(platform), fixture_(fixture)
    {
        account.address = "127.0.0.1";
        account.port = 5660;
        account.account = "200000001";
        account.password = "v-demo-123";
        account.operatorPassword = "demo123";
    }
    bool LoginAtStart() const override { return loginAtStart; }
    IVideoPlatform& Platform() override { return platform_; }
    VideoAccount Account() const override { return account; }
    std::map<std::string, TargetInfo> Targets() const override
    {
        std::shared_lock<std::shared_mutex> lock(fixture_.targets.lock);
        return fixture_.targets.map;
    }
    bool FindTarget(const std::string& id, TargetInfo* target) const override
    {
        return fixture_.targets.Find(id, target);
    }
    bool CameraText(int code, std::string& text) const override
    {
        CodeText entry;
        if (!fixture_.cameras.Find(code, &entry))
            return false;
        text = entry.text;
        return true;
    }
    std::string VideoFolder() const override { return "/tmp/corvane-video/"; }

    VideoAccount account;
    bool loginAtStart = false;

private:
    FakeVideoPlatform& platform_;
    const TargetTreeFixture& fixture_;
};
