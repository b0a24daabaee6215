#include "ui/model/VideoChannels.h"

namespace {

bool IsPolled(const std::string& deviceId)
{
    return !deviceId.empty() && deviceId != "null";
}

} // namespace

std::vector<std::string> PolledVideoDevices(const std::map<std::string, TargetInfo>& targets)
{
    std::vector<std::string> ids;
    for (const auto& [id, target] : targets) {
        (void)id;
        if (IsPolled(target.videoDevice))
            ids.push_back(target.videoDevice);
    }
    return ids;
}

std::string TargetOfVideoDevice(const std::map<std::string, TargetInfo>& targets, const std::string& deviceId)
{
    if (!IsPolled(deviceId))
        return {};
    for (const auto& [id, target] : targets) {
        if (target.videoDevice == deviceId)
            return id;
    }
    return {};
}

std::string VideoChannelName(const TargetInfo& target, int channel,
                             const std::function<bool(int code, std::string& text)>& cameraText)
{
    std::string name = target.DisplayName();
    if (channel >= 1 && static_cast<std::size_t>(channel) <= target.channels.size() && cameraText) {
        std::string camera;
        if (cameraText(target.channels[static_cast<std::size_t>(channel - 1)], camera))
            name += "-" + camera;
    }
    return name;
}
