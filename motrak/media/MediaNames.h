#pragma once
// The local names of snapshot and download files, and the check every name passes before it
// becomes a path: names come from the caller, the device id or the device's own file list.

#include "motrak/media/MediaTypes.h"

#include <ctime>
#include <string>

namespace motrak {

// A bare file name: not empty, no '/' or '\\', no "..", no control characters, at most 127 bytes.
bool IsBareFileName(const std::string& name);
// True when the text holds a character that would change the XML of a request ('<', '>', '&', quotes).
bool HasMarkup(const std::string& text);
// "%s%02d%04d%02d%02d%02d%02d%02d.jpg": device id, channel, local date and time.
std::string SnapshotDefaultName(const std::string& puid, int channel, const std::tm& local);
// "ch%02d%02x%04d%02d%02d%02d%02d%02d%04d%02d%02d%02d%02d%02d": channel, file type, start, end.
std::string DownloadNameByTime(int channel, int fileType, const MediaTime& start, const MediaTime& end);
// The folder ("." when empty), a separator and the name.
std::string JoinPath(const std::string& folder, const std::string& name);

} // namespace motrak
