#include "startup/ProgramVideo.h"

#include "live/CDataManager.h"
#include "ui/base/MessageBox.h"
#include "video/VexorServer.h"

#include <cstdio>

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

void ProgramFrameVideo::Login()
{
    std::map<std::string, TargetInfo> targets;
    {
        std::shared_lock<std::shared_mutex> lock(data_.Account().targets.lock);
        targets = data_.Account().targets.map;
    }
    const LoginInfo info = data_.LoginRecord();
    const auto port = static_cast<unsigned short>(lbPort_ != 0 ? lbPort_ : info.videoServerPort);
    VexorServer* server = VexorServer::GetInstance();
    if (!server->Login(info.videoServerAddress.c_str(), port, info.videoAccount.c_str(), info.videoPassword.c_str())) {
        std::fprintf(stderr, "Corvane: video login at %s:%u failed\n", info.videoServerAddress.c_str(), port);
        ShowMessage(QString::fromUtf8("登录视频服务器失败!"), MB_OK | MB_ICONSTOP);
        return;
    }
    std::fprintf(stderr, "Corvane: logged in to the video platform at %s:%u\n", info.videoServerAddress.c_str(), port);
    for (const auto& [id, target] : targets) {
        (void)id;
        if (!target.videoDevice.empty() && target.videoDevice != "null")
            server->CheckOnline(target.videoDevice.c_str());
    }
}
