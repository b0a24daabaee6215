#include "history/CsvExport.h"
#include "../support/NarrowText.h"
#include "../support/ReadFile.h"
#include "../storage/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(CsvExportTest, FieldsAreQuotedOnlyWhenTheyWouldBreakTheLine)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"plain", "plain"},
        {G("浙A12345"), G("浙A12345")},
        {" padded ", " padded "},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"end\n", "\"end\n\""},
        {"\"", "\"\"\"\""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(CsvField(text), expected) << text;
}

TEST(CsvExportTest, TextIsCodePage936WithTrailingCommasAndCrLf)
{
    const std::vector<std::string> captions = {G("目标名称"), G("速度"), G("位置描述")};
    const std::vector<std::vector<std::string>> rows = {
        {G("浙A12345"), "9.50", G("杭州市,西湖区")},
        {"B", "", ""},
    };
    const std::string text = CsvText(captions, rows);
    // The exact bytes: GBK captions, no byte-order mark.
    const std::string expected = "\xC4\xBF\xB1\xEA\xC3\xFB\xB3\xC6,\xCB\xD9\xB6\xC8,\xCE\xBB\xD6\xC3\xC3\xE8\xCA\xF6,\r\n" +
                                 G("浙A12345") + ",9.50,\"" + G("杭州市,西湖区") + "\",\r\nB,,,\r\n";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(CsvText(captions, {}), CsvLine(captions));
    EXPECT_EQ(CsvLine({}), "\r\n");
}

class CsvFileTest : public ::testing::Test {
protected:
    TempFolder folder_;
    const std::filesystem::path& dir_ = folder_.Root();
};

TEST_F(CsvFileTest, AnExistingFileHoldsOnlyTheNewExport)
{
    const auto path = dir_ / "list.csv";
    std::ofstream(path, std::ios::binary) << "old content that is much longer than the new one\r\n";
    ASSERT_TRUE(WriteCsvFile(path.string(), "a,\r\n"));
    EXPECT_EQ(ReadFile(path), "a,\r\n");
}

TEST_F(CsvFileTest, ANarrowPathIsWrittenUnderItsFileSystemName)
{
    const std::string narrow = dir_.string() + "/" + G("监控列表20261226") + ".csv";
    ASSERT_TRUE(WriteCsvFile(narrow, "x,\r\n"));
    EXPECT_EQ(ReadFile(dir_ / "监控列表20261226.csv"), "x,\r\n");
}

TEST_F(CsvFileTest, AFileThatCannotBeOpenedIsReported)
{
    EXPECT_FALSE(WriteCsvFile((dir_ / "missing" / "list.csv").string(), "a,\r\n"));
    EXPECT_FALSE(WriteCsvFile(dir_.string(), "a,\r\n"));
}

} // namespace
