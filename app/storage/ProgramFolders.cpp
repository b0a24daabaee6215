#include "storage/ProgramFolders.h"

#include "util/TextHelpers.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

std::string WithTrailingSeparator(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir.push_back('/');
    return dir;
}

// The Data folder holds the stores of the operator's accounts, alarms and rules: it is made for
// the user alone, whatever the umask. Every other folder takes the umask's view of 0755.
constexpr mode_t kPrivateFolderMode = 0700;

enum class FolderAccess { Open, Private };

// An existing folder is left as it is.
bool MakeFolder(const std::string& fsPath, FolderAccess access)
{
    struct stat st {};
    if (::stat(fsPath.c_str(), &st) == 0)
        return true;
    if (access == FolderAccess::Open)
        return ::mkdir(fsPath.c_str(), 0755) == 0 || errno == EEXIST;
    if (::mkdir(fsPath.c_str(), kPrivateFolderMode) != 0)
        return errno == EEXIST;
    ::chmod(fsPath.c_str(), kPrivateFolderMode);
    return true;
}

// The folders along the path are open; the last one has `lastAccess`.
bool MakeChain(const std::string& path, FolderAccess lastAccess)
{
    std::string fs = FsPath(path);
    if (fs.empty() || fs.size() >= PATH_MAX)
        return false;
    while (fs.size() > 1 && fs.back() == '/')
        fs.pop_back();
    for (std::size_t i = 1; i < fs.size(); ++i) {
        if (fs[i] == '/' && fs[i - 1] != '/' && !MakeFolder(fs.substr(0, i), FolderAccess::Open))
            return false;
    }
    return MakeFolder(fs, lastAccess);
}

std::string SubFolder(const char* name, bool trailingSeparator, FolderAccess access = FolderAccess::Open)
{
    std::string path = GetAppDir() + name;
    if (trailingSeparator)
        path.push_back('/');
    MakeChain(path, access);
    return path;
}

} // namespace

std::string FsPath(const std::string& narrowPath) { return AnsiToUtf8(narrowPath); }

std::string GetAppDir()
{
    if (const char* home = std::getenv("CORVANE_HOME"); home && *home)
        return WithTrailingSeparator(Utf8ToAnsi(std::string(home)));
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
    if (error || exe.empty())
        return {};
    return WithTrailingSeparator(Utf8ToAnsi(exe.parent_path().string()));
}

std::string GetMapDir(bool trailingSeparator) { return SubFolder("Map", trailingSeparator); }
std::string GetConfigDir() { return SubFolder("Config", true); }
std::string GetDataDir() { return SubFolder("Data", true, FolderAccess::Private); }
std::string GetVideoDir() { return SubFolder("Video", true); }

bool CreateDirectoryChain(const std::string& path) { return MakeChain(path, FolderAccess::Open); }
