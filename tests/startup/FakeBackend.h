#pragma once
// A data manager side that records what the start-up and the shut-down ask of it, in order.

#include "startup/AppParts.h"
#include "storage/settings/ConfigData.h"
#include "storage/settings/MapConfig.h"

#include <functional>
#include <string>
#include <vector>

class FakeBackend : public IAppBackend {
public:
    void CreateDataManager() override { calls.push_back("create"); }
    ConfigData& Settings() override { return settings; }
    MapConfig& MapSettings() override { return map; }
    void ApplySettings() override
    {
        calls.push_back("apply");
        hostAtApply = settings.Host;
    }
    void ApplyServerSettings() override { calls.push_back("apply-server"); }
    void ApplyDisplayUserName() override { calls.push_back("apply-display"); }
    std::string RequestNewestVersion() override
    {
        calls.push_back("version");
        return newestVersion;
    }
    bool Login(const std::string& account, const std::string& password) override
    {
        calls.push_back("login");
        return account == "demo" && password == "demo123";
    }
    bool StartPushLink() override
    {
        calls.push_back("push");
        if (onStartPushLink)
            onStartPushLink();
        return pushStarts;
    }
    FrameServices MakeFrameServices() override
    {
        calls.push_back("frame-services");
        return {};
    }
    void DestroyDataManager() override { calls.push_back("destroy-data"); }
    void DestroyTextMessageLinkage() override { calls.push_back("destroy-sms"); }
    void DestroyIconRegistry() override { calls.push_back("destroy-icons"); }
    void FreeResultTexts() override { calls.push_back("free-texts"); }

    ConfigData settings;
    MapConfig map;
    std::string newestVersion;
    bool pushStarts = true;
    std::function<void()> onStartPushLink;
    std::string hostAtApply;
    std::vector<std::string> calls;
};

class RecordingVideo : public IVideoLibrary {
public:
    explicit RecordingVideo(std::vector<std::string>& calls) : calls_(calls) {}
    bool Init() override
    {
        calls_.push_back("video-init");
        return true;
    }
    void Release() override { calls_.push_back("video-release"); }
    void Cleanup() override { calls_.push_back("video-cleanup"); }

private:
    std::vector<std::string>& calls_;
};

class RecordingHistory : public IHistoryStore {
public:
    explicit RecordingHistory(std::vector<std::string>& calls) : calls_(calls) {}
    void Destroy() override { calls_.push_back("history"); }

private:
    std::vector<std::string>& calls_;
};
