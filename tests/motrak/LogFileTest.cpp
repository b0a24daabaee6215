#include "LogFile.h"
#include "../support/ReadFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <unistd.h>

using namespace motrak;

namespace {

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() / ("motrak-log-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        path_ = (dir_ / "sub" / "SeqLog.log").string();
    }
    void TearDown() override
    {
        LogFile::Close();
        std::filesystem::remove_all(dir_);
    }
    std::string Contents() const { return ReadFile(path_); }
    std::filesystem::path dir_;
    std::string path_;
};

} // namespace

TEST_F(LogFileTest, LineFormatAndLevelFilter)
{
    ASSERT_EQ(LogFile::Open(path_), 0);
    LogFile::SetLevel(7);
    LogFile::Write(6, "ClientUnit.cpp", 42, "RealRegister Connect To CMS Fail\n");
    LogFile::Write(8, "ClientUnit.cpp", 43, "not written\n");
    LogFile::WriteAlways("RealRegister Password\n");
    std::string text = Contents();
    std::regex line1(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\tINFO: ClientUnit\.cpp:42\tRealRegister Connect To CMS Fail\n \n)");
    EXPECT_TRUE(std::regex_search(text, line1)) << text;
    EXPECT_EQ(text.find("not written"), std::string::npos);
    EXPECT_NE(text.find("\tDEBUG: LogFile.cpp:"), std::string::npos) << "the unfiltered line names the writer's level";

    LogFile::SetLevel(5);
    LogFile::Write(6, "x.cpp", 1, "filtered\n");
    EXPECT_EQ(Contents().find("filtered"), std::string::npos);
}

TEST_F(LogFileTest, AppendsAcrossOpensAndIsSilentWhenClosed)
{
    ASSERT_EQ(LogFile::Open(path_), 0);
    LogFile::Write(6, "a.cpp", 1, "first\n");
    LogFile::Close();
    EXPECT_EQ(LogFile::Write(6, "a.cpp", 2, "closed\n"), -1);
    ASSERT_EQ(LogFile::Open(path_), 0);
    LogFile::Write(6, "a.cpp", 3, "second\n");
    std::string text = Contents();
    EXPECT_NE(text.find("first"), std::string::npos);
    EXPECT_NE(text.find("second"), std::string::npos);
    EXPECT_EQ(text.find("closed"), std::string::npos);
}

TEST_F(LogFileTest, LevelNamesAndDefaultPath)
{
    EXPECT_STREQ(LogFile::LevelName(0), "EMERG");
    EXPECT_STREQ(LogFile::LevelName(12), "VERBOSE");
    EXPECT_STREQ(LogFile::LevelName(13), "UNKNOWN");
    EXPECT_STREQ(LogFile::LevelName(-1), "UNKNOWN");

    ::setenv("MOTRAK_LOG_FILE", path_.c_str(), 1);
    EXPECT_EQ(LogFile::DefaultPath(), path_);
    ::unsetenv("MOTRAK_LOG_FILE");
    ::setenv("XDG_STATE_HOME", "/state", 1);
    EXPECT_EQ(LogFile::DefaultPath(), "/state/corvane/SeqLog.log");
    ::unsetenv("XDG_STATE_HOME");
    ::setenv("HOME", "/home/op", 1);
    EXPECT_EQ(LogFile::DefaultPath(), "/home/op/.local/state/corvane/SeqLog.log");
}

TEST(MaskSecretsTest, PasswordValuesNeverReachTheLog)
{
    EXPECT_EQ(MaskSecrets("<result>200</result><dbuser>u</dbuser><dbpasswd>s3cret</dbpasswd>"),
              "<result>200</result><dbuser>u</dbuser><dbpasswd>***</dbpasswd>");
    EXPECT_EQ(MaskSecrets("<passwd>abc</passwd><psw>x</psw><psw>y</psw>"),
              "<passwd>***</passwd><psw>***</psw><psw>***</psw>");
    EXPECT_EQ(MaskSecrets("<dbpasswd>cut"), "<dbpasswd>***");
}
