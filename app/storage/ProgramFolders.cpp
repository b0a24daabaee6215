#include "storage/ProgramFolders.h"

#include "util/TextHelpers.h"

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

bool MakeFolder(const std::string& fsPath)
{
    struct stat st {};
    if (::stat(fsPath.c_str(), &st) == 0)
        return true;
    return ::mkdir(fsPath.c_str(), 0755) == 0 || errno == EEXIST;
}

std::string SubFolder(const char* name, bool trailingSeparator)
{
    std::string path = GetAppDir() + name;
    if (trailingSeparator)
        path.push_back('/');
    CreateDirectoryChain(path);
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
std::string GetDataDir() { return SubFolder("Data", true); }
std::string GetVideoDir() { return SubFolder("Video", true); }

bool CreateDirectoryChain(const std::string& path)
{
    const std::string fs = FsPath(path);
    if (fs.empty() || fs.size() >= PATH_MAX)
        return false;
    for (std::size_t i = 1; i < fs.size(); ++i) {
        if (fs[i] == '/' && fs[i - 1] != '/' && !MakeFolder(fs.substr(0, i)))
            return false;
    }
    return MakeFolder(fs);
}
