#pragma once
// The video library in the program: its process-wide start and end around the program's life,
// and the main window's video login with the login reply's video account, after which every
// target's video device is queued for the online poll.

#include "startup/AppParts.h"
#include "ui/FrameServices.h"

#include <cstdint>

class CDataManager;

class ProgramVideoLibrary : public IVideoLibrary {
public:
    bool Init() override;
    void Release() override;
    void Cleanup() override;
};

class ProgramFrameVideo : public IFrameVideo {
public:
    // lbPort: the load balancer's port; 0 takes the login reply's.
    ProgramFrameVideo(CDataManager& data, std::uint16_t lbPort) : data_(data), lbPort_(lbPort) {}

    bool LoginAtStart() const override;
    // On failure the operator is told "登录视频服务器失败!".
    void Login() override;

private:
    CDataManager& data_;
    std::uint16_t lbPort_;
};
