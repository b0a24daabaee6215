#include "storage/ProgramFolders.h"
#include "FileModes.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class ProgramFolders : public ::testing::Test {
protected:
    void TearDown() override { unsetenv("CORVANE_HOME"); }

    TempFolder folder_;
    const fs::path& root_ = folder_.Root();
};

} // namespace

TEST_F(ProgramFolders, AppDirIsTheProgramsFolderWithATrailingSeparator)
{
    unsetenv("CORVANE_HOME");
    const std::string dir = GetAppDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(fs::exists(fs::path(dir) / "storage_folder_tests"));
}

TEST_F(ProgramFolders, HomeOverrideAndSubFoldersCreated)
{
    setenv("CORVANE_HOME", root_.c_str(), 1);
    EXPECT_EQ(GetAppDir(), root_.string() + "/");
    EXPECT_EQ(GetConfigDir(), root_.string() + "/Config/");
    EXPECT_EQ(GetDataDir(), root_.string() + "/Data/");
    EXPECT_EQ(GetVideoDir(), root_.string() + "/Video/");
    EXPECT_EQ(GetMapDir(false), root_.string() + "/Map");
    for (const char* name : {"Config", "Data", "Video", "Map"})
        EXPECT_TRUE(fs::is_directory(root_ / name)) << name;
}

TEST_F(ProgramFolders, ChainCreation)
{
    const std::string deep = root_.string() + "/a/b/c";
    EXPECT_TRUE(CreateDirectoryChain(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(CreateDirectoryChain(deep + "/")); // existing: unchanged, true

    // Chinese folder names are held in code page 936 and created in UTF-8.
    const std::string gbk = root_.string() + "/\xB3\xB5\xC1\xBE"; // 车辆
    EXPECT_TRUE(CreateDirectoryChain(gbk));
    EXPECT_TRUE(fs::is_directory(root_ / "\xE8\xBD\xA6\xE8\xBE\x86"));

    // A file in the way makes it fail.
    const fs::path file = root_ / "file";
    { std::FILE* f = std::fopen(file.c_str(), "w"); std::fclose(f); }
    EXPECT_FALSE(CreateDirectoryChain(file.string() + "/sub"));
}

TEST_F(ProgramFolders, TooLongPathFailsAndCreatesNothing)
{
    std::string longPath = root_.string() + "/top";
    while (longPath.size() < 5000)
        longPath += "/abcdefghij";
    EXPECT_FALSE(CreateDirectoryChain(longPath));
    EXPECT_FALSE(fs::exists(root_ / "top"));
}

TEST_F(ProgramFolders, TheDataFolderIsMadeForTheUserAloneWhateverTheUmask)
{
    for (const mode_t mask : {mode_t{0}, mode_t{0277}}) {
        SCOPED_TRACE(mask);
        const fs::path home = root_ / ("home" + std::to_string(mask));
        setenv("CORVANE_HOME", home.c_str(), 1);
        UmaskGuard guard(mask);
        EXPECT_EQ(GetDataDir(), home.string() + "/Data/");
        EXPECT_EQ(ModeOf((home / "Data").string()), 0700);
    }
    // The other folders take what the umask leaves of the usual mode.
    UmaskGuard permissive(0);
    setenv("CORVANE_HOME", (root_ / "home0").c_str(), 1);
    EXPECT_EQ(ModeOf((root_ / "home0").string()), 0755);
    GetConfigDir();
    EXPECT_EQ(ModeOf((root_ / "home0" / "Config").string()), 0755);

    // A Data folder that already exists is the installer's or the user's choice, and stays.
    const fs::path existing = root_ / "existing";
    fs::create_directories(existing / "Data");
    ASSERT_EQ(::chmod((existing / "Data").c_str(), 0750), 0);
    setenv("CORVANE_HOME", existing.c_str(), 1);
    GetDataDir();
    EXPECT_EQ(ModeOf((existing / "Data").string()), 0750);
}
