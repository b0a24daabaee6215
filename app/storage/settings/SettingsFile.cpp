#include "storage/settings/SettingsFile.h"

#include "storage/ProgramFolders.h"
#include "util/FileReplace.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    const int fd = ::open(FsPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::string content;
    char buffer[16384];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        else if (n == 0)
            break;
        else
            content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (ok)
        bytes = std::move(content);
    return ok;
}

bool ReplaceFile(const std::string& path, const std::string& bytes) { return ReplaceFileContents(path, bytes); }

std::string IntText(std::int32_t value) { return std::to_string(value); }

std::string FixedText(double value)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0.000000");
}

double RealValue(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && text[i] == '+') {
        if (i + 1 < text.size() && text[i + 1] == '-')
            return 0;
        ++i;
    }
    double value = 0;
    if (std::from_chars(text.data() + i, text.data() + text.size(), value).ec != std::errc())
        return 0;
    return value;
}

} // namespace settings
