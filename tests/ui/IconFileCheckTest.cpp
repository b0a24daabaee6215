// Which picked icon files the icon dialogs take: files directly in the map folder, named exactly
// as the file system names them.

#include "ui/model/IconFileCheck.h"

#include "../storage/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(IconFileCheck, OnlyAFileDirectlyInTheMapFolderSpelledAsItIs)
{
    TempFolder root;
    namespace fs = std::filesystem;
    fs::create_directories(root.Root() / "Map" / "sub");
    fs::create_directories(root.Root() / "Other");
    for (const char* file : {"Map/Flag.gif", "Map/sub/Deep.gif", "Other/Outside.gif", "Map/\xe5\x8a\xa0\xe6\xb2\xb9.png"})
        std::ofstream(root.Root() / file) << "GIF89a";
    fs::create_directory_symlink(root.Root() / "Map", root.Root() / "MapLink");
    fs::create_symlink(root.Root() / "Other" / "Outside.gif", root.Root() / "Map" / "Linked.gif");
    const std::string map = root.path + "Map/";

    struct Case {
        std::string chosen;
        bool taken;
        std::string name;
    } cases[] = {
        {root.path + "Map/Flag.gif", true, "Flag.gif"},
        {root.path + "Map/\xe5\x8a\xa0\xe6\xb2\xb9.png", true, "\xe5\x8a\xa0\xe6\xb2\xb9.png"},
        {root.path + "Map/sub/../Flag.gif", true, "Flag.gif"},
        {root.path + "MapLink/Flag.gif", true, "Flag.gif"},   // the same folder through a link
        {root.path + "Map/Linked.gif", true, "Linked.gif"},   // its name is in the folder
        {root.path + "Map/flag.gif", false, ""},              // another name on this file system
        {root.path + "MAP/Flag.gif", false, ""},              // another folder
        {root.path + "Map/sub/Deep.gif", false, ""},          // a sub-folder
        {root.path + "Other/Outside.gif", false, ""},
        {root.path + "Map/../Other/Outside.gif", false, ""},
        {root.path + "Map/Missing.gif", false, ""},
        {root.path + "Map/sub", false, ""},                   // a folder is no icon
        {root.path + "Map/", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        std::string name = "untouched";
        EXPECT_EQ(IconFileInMapFolder(map, c.chosen, name), c.taken) << c.chosen;
        EXPECT_EQ(name, c.taken ? c.name : std::string("untouched")) << c.chosen;
    }
    // The map folder itself given without its trailing separator, or missing.
    std::string name;
    EXPECT_TRUE(IconFileInMapFolder(root.path + "Map", root.path + "Map/Flag.gif", name));
    EXPECT_FALSE(IconFileInMapFolder(root.path + "NoMap/", root.path + "NoMap/Flag.gif", name));
    EXPECT_FALSE(IconFileInMapFolder("", root.path + "Map/Flag.gif", name));
}

} // namespace
