#pragma once
// The newest client version, from the version service (text 3 of the profile).

#include "net/ServerProfile.h"

#include <string>

struct UpdateInfo {
    std::string CMD;
    std::string exe;
    std::string version;
};

// POSTs {"CMD":"213"}. 0 when the transfer completed (info filled only from a JSON object
// reply; a member that is missing or no string gives an empty text), else the transfer result
// with info left as it was (an HTTP error status counts as a failure).
int RequestUpdateInfo(UpdateInfo& info, const ServerProfile& profile);

// Reads a reply (code page 936): false, info untouched, when it is no JSON text; a JSON object
// fills the three texts from its string members.
bool ReadUpdateReply(const std::string& text, UpdateInfo& info);
