#pragma once
// The local files of a device: their folders below the save folder, their names from the device
// id, the channel and the local time, and the checks that keep a name from the platform a bare
// file name.

#include <cstdint>
#include <string>
#include <string_view>

namespace device_files {

// A device id as the platform forms it: nine characters, the first '1', each a letter or a digit
// (so no separator and no "..").
bool IsPlatformDeviceId(std::string_view id);

// "YYYYMMDDhhmmss" of the local time of seconds since 1970.
std::string LocalTimeStamp(std::int64_t seconds);

// saveFolder + folder + "/" + id + "_" + channel + "_" + stamp + extension (narrow text); empty
// when the id is no platform device id. Every folder along saveFolder + folder is made when
// missing, as far as it can be (a failure shows when the file is opened).
std::string MakeFilePath(const std::string& saveFolder, const char* folder, const std::string& deviceId, int channel,
                         const std::string& stamp, const char* extension);

// Makes each missing folder along the narrow path, cut at every "/"; false when the path is
// longer than the file system takes or a folder cannot be made.
bool MakeFolders(const std::string& narrowPath);

// Opens a file for writing only if it does not exist yet (owner-only access); -1 on failure.
int CreateNewFile(const std::string& narrowPath);
// Writes the whole file, replacing one that exists; false on failure.
bool WriteWholeFile(const std::string& narrowPath, const std::string& bytes);
// Writes every byte, retrying short writes; false on an error.
bool WriteAll(int fd, const char* bytes, std::size_t length);

} // namespace device_files
