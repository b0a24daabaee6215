#pragma once
// The newest client version, from the version service (text 3 of the profile).

#include "net/ServerProfile.h"

#include <cstddef>
#include <string>

struct UpdateInfo {
    std::string CMD;
    std::string exe;
    std::string version;
};

// POSTs {"CMD":"213"}. 0 when the transfer completed (info filled only from a JSON object
// reply; a member that is missing or no string gives an empty text), else the transfer result
// with info left as it was (an HTTP error status counts as a failure). An unreadable reply is a
// completed transfer that leaves info as it was.
int RequestUpdateInfo(UpdateInfo& info, const ServerProfile& profile);

// What a reply may hold: real replies are one flat object of a few dozen bytes.
inline constexpr std::size_t kMaxUpdateReplyBytes = 64 * 1024;
inline constexpr std::size_t kMaxUpdateTextBytes = 256; // each of the three texts
inline constexpr int kMaxUpdateReplyNesting = 16; // levels of arrays and objects

// Reads a reply (code page 936): false, info untouched, when it is unreadable: no JSON text,
// nested deeper than kMaxUpdateReplyNesting, beyond the bounds above or holding a NUL byte. A JSON
// object fills the three texts from its string members.
bool ReadUpdateReply(const std::string& text, UpdateInfo& info);
