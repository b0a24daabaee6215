#include "platform/DeviceFiles.h"
#include "support/ReadFile.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace device_files;

namespace {

class DeviceFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::path(::testing::TempDir()) /
               ("video_files_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Dir() const { return dir_.string() + "/"; }
    fs::path dir_;
};

} // namespace

TEST(DeviceId, OnlyTheFormThePlatformGivesBecomesPartOfAFileName)
{
    const struct {
        const char* id;
        bool ok;
    } cases[] = {
        {"100000001", true},  {"1abcDEF09", true},  {"200000001", false}, {"10000001", false},
        {"1000000012", false}, {"1/../../x", false}, {"1..000000", false}, {"1000\\0001", false},
        {"10000 001", false}, {"", false},          {"1000000.1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlatformDeviceId(c.id), c.ok) << c.id;
}

TEST(DeviceFileNames, FolderIdChannelAndLocalTime)
{
    ZoneGuard zone("CST-8");
    EXPECT_EQ(LocalTimeStamp(1767225600), "20260101080000"); // 2026-01-01 00:00:00 UTC
    EXPECT_EQ(MakeFilePath("/nonexistent-root-for-names/v/", "Record", "100000007", 2, "20260101080000", ".mp4"),
              "/nonexistent-root-for-names/v/Record/100000007_2_20260101080000.mp4");
    EXPECT_EQ(MakeFilePath("/tmp/", "Record", "../etc/pw", 2, "20260101080000", ".mp4"), "");
}

TEST_F(DeviceFilesTest, FoldersAreMadeAlongThePathAndANewFileOnlyOnce)
{
    // A save folder in code page 936 ("视频") is made under its UTF-8 name.
    const std::string save = Dir() + "a/\xca\xd3\xc6\xb5/";
    const std::string path = MakeFilePath(save, "Record", "100000001", 1, "20260101080000", ".mp4");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(fs::is_directory(dir_ / "a" / "视频" / "Record"));
    const int fd = CreateNewFile(path);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(WriteAll(fd, "head", 4));
    ::close(fd);
    EXPECT_EQ(CreateNewFile(path), -1) << "a file of the same name is never opened again";
    EXPECT_EQ(ReadFile(dir_ / "a" / "视频" / "Record" / "100000001_1_20260101080000.mp4"), "head");
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "a" / "视频" / "Record" / "100000001_1_20260101080000.mp4").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a camera's pictures are the operator's own";

    ASSERT_TRUE(WriteWholeFile(Dir() + "w.jpeg", "first"));
    ASSERT_TRUE(WriteWholeFile(Dir() + "w.jpeg", "2nd"));
    EXPECT_EQ(ReadFile(dir_ / "w.jpeg"), "2nd");
}

TEST_F(DeviceFilesTest, APathTooLongForTheFileSystemIsRefused)
{
    const std::string longPath = Dir() + std::string(5000, 'x') + "/";
    EXPECT_FALSE(MakeFolders(longPath));
    EXPECT_EQ(CreateNewFile(longPath + "f"), -1);
    EXPECT_FALSE(WriteWholeFile(longPath + "f", "x"));
    EXPECT_FALSE(MakeFolders(Dir() + "bad\xff\xff/")) << "not code page 936 text";
}
