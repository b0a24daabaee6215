#include "codes/CodeDefinitions.h"
#include "codes/IniFile.h"
#include "../storage/TempFolder.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

class CodeDefinitions : public ::testing::Test {
protected:
    void Write(const std::string& bytes) { folder_.Write(kFile, bytes); }
    std::string Read() const { return folder_.Read(kFile); }
    CodeTableSet Tables() { return {&status_, &alarm_, &retType_, &retChannel_, &camera_}; }
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Root()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    static constexpr const char* kFile = "LumDef.ini";
    TempFolder folder_;
    const std::string path_ = folder_.File(kFile);
    CodeTextMap status_, alarm_, retType_, retChannel_, camera_;
};

TEST_F(CodeDefinitions, AFileWrittenOnWindowsRoundTripsByteForByte)
{
    // "ACC开" / "超速报警" / "摄像头1" in code page 936, CRLF line ends.
    const std::string file = "[Status]\r\n0=ACC\xBF\xAA\r\n1=Door\r\n"
                             "[Alarm]\r\n2=\xB3\xAC\xCB\xD9\xB1\xA8\xBE\xAF\r\n255=Last\r\n"
                             "[RetType]\r\n1=GPS\r\n"
                             "[RetChannel]\r\n3=GPRS\r\n"
                             "[Camera]\r\n1=\xC9\xE3\xCF\xF1\xCD\xB7" "1\r\n";
    Write(file);
    ASSERT_TRUE(LoadDefinitions(path_, Tables()));
    CodeText row;
    ASSERT_TRUE(alarm_.Find(2, &row));
    EXPECT_EQ(row.text, "\xB3\xAC\xCB\xD9\xB1\xA8\xBE\xAF");
    EXPECT_EQ(status_.map.size(), 2u);
    std::filesystem::remove(path_);
    ASSERT_TRUE(SaveDefinitions(path_, Tables()));
    EXPECT_EQ(Read(), file);
}

TEST_F(CodeDefinitions, ReadsOnlyCodesUpTo255AndTextsUpTo126Characters)
{
    std::string longText;
    for (int i = 0; i < 100; ++i)
        longText += "\xD6\xD0" "a"; // 200 characters, 300 bytes
    status_.Set(300, {300, "too high"}, true);
    status_.Set(-1, {-1, "negative"}, true);
    status_.Set(7, {7, longText}, true);
    alarm_.Set(1, {1, "kept"}, true);
    ASSERT_TRUE(SaveDefinitions(path_, Tables()));
    const std::string saved = Read();
    EXPECT_NE(saved.find("300=too high\r\n"), std::string::npos);
    EXPECT_NE(saved.find("-1=negative\r\n"), std::string::npos);
    EXPECT_EQ(saved.find("[Camera]"), std::string::npos); // an empty table writes no section

    ASSERT_TRUE(LoadDefinitions(path_, Tables()));
    EXPECT_FALSE(status_.Find(300, nullptr));
    EXPECT_FALSE(status_.Find(-1, nullptr));
    CodeText row;
    ASSERT_TRUE(status_.Find(7, &row));
    std::string first126;
    for (int i = 0; i < 63; ++i) // 126 characters
        first126 += "\xD6\xD0" "a";
    EXPECT_EQ(row.text, first126);
    EXPECT_TRUE(alarm_.Find(1, nullptr));
}

TEST_F(CodeDefinitions, EmptyValuesAndMissingFilesGiveNoRows)
{
    status_.Set(4, {4, "stale"}, true);
    Write("[status]\n 4 = \n5=Five \n; comment\n[Other]\n6=x\n");
    ASSERT_TRUE(LoadDefinitions(path_, Tables()));
    EXPECT_FALSE(status_.Find(4, nullptr));
    CodeText row;
    ASSERT_TRUE(status_.Find(5, &row)); // section names match without regard to case
    EXPECT_EQ(row.text, "Five");

    std::filesystem::remove(path_);
    ASSERT_TRUE(LoadDefinitions(path_, Tables()));
    EXPECT_TRUE(status_.map.empty());
}

TEST_F(CodeDefinitions, AFailedWriteKeepsTheOldFileByteForByte)
{
    const std::string old = "[Status]\r\n0=ACC\xBF\xAA\r\n1=Door\r\n";
    Write(old);
    for (int code = 0; code < 200; ++code)
        alarm_.Set(code, {code, "a text long enough that the table outgrows the limit"}, true);
    bool saved = true;
    {
        FileSizeLimit full(64);
        saved = SaveDefinitions(path_, Tables());
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(Read(), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{kFile}); // no temporary file left behind

    // A folder that is not there: nothing written, nothing made.
    EXPECT_FALSE(SaveDefinitions(folder_.File("missing/LumDef.ini"), Tables()));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{kFile});

    // Once there is room, the same tables replace the file whole.
    ASSERT_TRUE(SaveDefinitions(path_, Tables()));
    EXPECT_EQ(Read().find("[Alarm]\r\n0="), 0u);
    EXPECT_NE(Read().find("199=a text long enough"), std::string::npos);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{kFile});
}

TEST_F(CodeDefinitions, ARewriteKeepsTheModeTheFileHad)
{
    Write("[Status]\r\n0=old\r\n");
    ASSERT_EQ(::chmod(path_.c_str(), 0600), 0);
    status_.Set(0, {0, "new"}, true);
    ASSERT_TRUE(SaveDefinitions(path_, Tables()));
    EXPECT_EQ(Read(), "[Status]\r\n0=new\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

} // namespace
