#include "startup/ProgramVideo.h"

#include "live/CDataManager.h"
#include "storage/ProgramFolders.h"
#include "video/VexorServer.h"

#include <mutex>
#include <shared_mutex>

bool ProgramVideoLibrary::Init()
{
    return VexorServer::Init();
}

void ProgramVideoLibrary::Release()
{
    VexorServer::Release();
}

void ProgramVideoLibrary::Cleanup()
{
    VexorServer::Cleanup();
}

bool ProgramFrameVideo::LoginAtStart() const
{
    return data_.Config().LoginVideo;
}

VideoAccount ProgramFrameVideo::Account() const
{
    const LoginInfo info = data_.LoginRecord();
    VideoAccount account;
    account.address = info.videoServerAddress;
    account.port = static_cast<std::uint16_t>(lbPort_ != 0 ? lbPort_ : info.videoServerPort);
    account.account = info.videoAccount;
    account.password = info.videoPassword;
    account.operatorPassword = info.password;
    return account;
}

std::map<std::string, TargetInfo> ProgramFrameVideo::Targets() const
{
    const auto& targets = data_.Account().targets;
    std::shared_lock<std::shared_mutex> lock(targets.lock);
    return targets.map;
}

bool ProgramFrameVideo::FindTarget(const std::string& targetId, TargetInfo* target) const
{
    return data_.Account().targets.Find(targetId, target);
}

bool ProgramFrameVideo::CameraText(int code, std::string& text) const
{
    CodeText entry;
    if (!data_.Codes().Camera.Find(code, &entry))
        return false;
    text = entry.text;
    return true;
}

std::string ProgramFrameVideo::VideoFolder() const
{
    return GetVideoDir();
}
