#include "ui/model/IconFileCheck.h"

#include <filesystem>
#include <system_error>

bool IconFileInMapFolder(const std::string& mapFolder, const std::string& chosenPath, std::string& fileName)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path chosen = fs::path(chosenPath);
    const fs::path name = chosen.filename();
    if (mapFolder.empty() || name.empty() || name == "." || name == "..")
        return false;
    const fs::path folder = fs::canonical(fs::path(mapFolder), error);
    if (error)
        return false;
    // The folder the file is in, resolved; the file itself may be a link to an icon kept elsewhere
    // (an installed icon set), as long as its name is in the map folder.
    const fs::path parent = fs::canonical(chosen.has_parent_path() ? chosen.parent_path() : fs::path("."), error);
    if (error || parent != folder)
        return false;
    if (!fs::is_regular_file(folder / name, error) || error)
        return false;
    fileName = name.string(); // file system paths are UTF-8 here
    return true;
}
