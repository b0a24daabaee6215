#pragma once
// The video library in the program: its process-wide start and end around the program's life,
// and the main window's video side: the video library's one connection as its platform, the
// login reply's video account, the target map and the "Camera" code table of the data manager.

#include "startup/AppParts.h"
#include "ui/FrameServices.h"
#include "ui/video/VexorVideoPlatform.h"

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
    IVideoPlatform& Platform() override { return platform_; }
    VideoAccount Account() const override;
    std::map<std::string, TargetInfo> Targets() const override;
    bool FindTarget(const std::string& targetId, TargetInfo* target) const override;
    bool CameraText(int code, std::string& text) const override;
    std::string VideoFolder() const override;

private:
    CDataManager& data_;
    std::uint16_t lbPort_;
    VexorVideoPlatform platform_;
};
