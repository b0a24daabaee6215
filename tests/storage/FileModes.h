#pragma once
// File modes as the file system reports them, and a umask set for one test.

#include <string>
#include <sys/stat.h>

// The permission bits of the file or folder at `path`; -1 when it does not exist.
inline int ModeOf(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Sets the umask for its lifetime, so a mode that only holds under the usual 022 shows.
class UmaskGuard {
public:
    explicit UmaskGuard(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskGuard() { ::umask(previous_); }
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t previous_;
};
