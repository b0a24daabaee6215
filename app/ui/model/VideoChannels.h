#pragma once
// The decisions of the main frame's video commands that need no window: which device ids the
// online poll asks for, which target a device's notification is about, and the name a played
// channel shows. Texts are narrow (code page 936).

#include "records/TargetRecords.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// The video device ids of the targets, in target order, without empty ids and "null".
std::vector<std::string> PolledVideoDevices(const std::map<std::string, TargetInfo>& targets);

// The first target, in map order, whose video device is the id; empty when none.
std::string TargetOfVideoDevice(const std::map<std::string, TargetInfo>& targets, const std::string& deviceId);

// A played channel's name: the target's display name, then "-" and the camera text of the
// channel's code when the channel (from 1) is within the channel list and the code has a text.
std::string VideoChannelName(const TargetInfo& target, int channel,
                             const std::function<bool(int code, std::string& text)>& cameraText);
