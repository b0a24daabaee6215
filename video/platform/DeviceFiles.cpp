#include "platform/DeviceFiles.h"

#include "platform/NarrowPath.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace device_files {

bool IsPlatformDeviceId(std::string_view id)
{
    if (id.size() != 9 || id[0] != '1')
        return false;
    for (char c : id) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum)
            return false;
    }
    return true;
}

std::string LocalTimeStamp(std::int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

bool MakeFolders(const std::string& narrowPath)
{
    const std::string path = NarrowToFileSystem(narrowPath);
    if (path.empty() || path.size() >= PATH_MAX)
        return false;
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/')
            continue;
        if (path[i - 1] == '/')
            continue;
        const std::string prefix = path.substr(0, i);
        struct stat st {};
        if (::stat(prefix.c_str(), &st) == 0)
            continue;
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

std::string MakeFilePath(const std::string& saveFolder, const char* folder, const std::string& deviceId, int channel,
                         const std::string& stamp, const char* extension)
{
    if (!IsPlatformDeviceId(deviceId))
        return {};
    const std::string dir = saveFolder + folder + "/";
    MakeFolders(dir);
    return dir + deviceId + "_" + std::to_string(channel) + "_" + stamp + extension;
}

int CreateNewFile(const std::string& narrowPath)
{
    const std::string path = NarrowToFileSystem(narrowPath);
    if (path.empty() || path.size() >= PATH_MAX)
        return -1;
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

bool WriteAll(int fd, const char* bytes, std::size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteWholeFile(const std::string& narrowPath, const std::string& bytes)
{
    const std::string path = NarrowToFileSystem(narrowPath);
    if (path.empty() || path.size() >= PATH_MAX)
        return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, bytes.data(), bytes.size());
    return ::close(fd) == 0 && written;
}

} // namespace device_files
