#include "rules/StopAlarmConfig.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class StopAlarmConfigFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        home_ = fs::temp_directory_path() / ("corvane-stopalarm-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        fs::create_directories(home_);
        setenv("CORVANE_HOME", home_.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("CORVANE_HOME");
        fs::remove_all(home_);
    }
    fs::path File() const { return home_ / "Config" / "StopAlarmConfig.xml"; }
    void Write(const std::string& text)
    {
        fs::create_directories(home_ / "Config");
        std::ofstream(File(), std::ios::binary) << text;
    }
    std::string Read() const
    {
        std::ifstream in(File(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path home_;
};

StopAlarmSettings Custom()
{
    StopAlarmSettings s;
    s.TimeSpans = {{0, 86399}, {3600, 7200}};
    s.PoiTimeout = 600;
    s.DefTimeout = 120;
    s.PoiDistance = 250;
    s.PoiEnabled = true;
    s.DefEnabled = false;
    return s;
}

} // namespace

TEST_F(StopAlarmConfigFile, SavesTheDocumentAndReadsItBack)
{
    StopAlarmConfig config;
    config.Set(Custom());
    ASSERT_TRUE(config.Save());
    EXPECT_EQ(Read(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<Config>\n"
                      "\t<PoiTimeout>600</PoiTimeout>\n"
                      "\t<DefTimeout>120</DefTimeout>\n"
                      "\t<PoiDistance>250</PoiDistance>\n"
                      "\t<DefEnabled>0</DefEnabled>\n"
                      "\t<PoiEnabled>1</PoiEnabled>\n"
                      "\t<TimeSpanList>\n"
                      "\t\t<TimeSpan begin=\"0\" end=\"86399\"/>\n"
                      "\t\t<TimeSpan begin=\"3600\" end=\"7200\"/>\n"
                      "\t</TimeSpanList>\n"
                      "</Config>\n\n");
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(home_ / "Config"), fs::directory_iterator()), 1);

    StopAlarmConfig loaded;
    ASSERT_TRUE(loaded.Load());
    StopAlarmSettings back;
    loaded.Get(back);
    EXPECT_EQ(back, Custom());
}

TEST_F(StopAlarmConfigFile, MissingElementsKeepTheirValuesAndTheSpansAreAlwaysReplaced)
{
    StopAlarmConfig config;
    config.Set(Custom());
    Write("<?xml version=\"1.0\"?><Config><PoiEnabled>0</PoiEnabled><DefEnabled>7</DefEnabled></Config>");
    ASSERT_TRUE(config.Load());
    StopAlarmSettings s;
    config.Get(s);
    EXPECT_FALSE(s.PoiEnabled);
    EXPECT_TRUE(s.DefEnabled);
    EXPECT_EQ(s.PoiTimeout, 600);
    EXPECT_EQ(s.DefTimeout, 120);
    EXPECT_EQ(s.PoiDistance, 250);
    EXPECT_TRUE(s.TimeSpans.empty());

    // Text that is no number reads 0; every element after the first TimeSpan gives a span.
    Write("<Config><PoiDistance>abc</PoiDistance><TimeSpanList><Other begin='5'/><TimeSpan begin='10' end='20'/>"
          "<Other end='30'/></TimeSpanList></Config>");
    ASSERT_TRUE(config.Load());
    config.Get(s);
    EXPECT_EQ(s.PoiDistance, 0);
    EXPECT_EQ(s.TimeSpans, (std::vector<TimeSpan>{{10, 20}, {0, 30}}));
}

TEST_F(StopAlarmConfigFile, AFileThatCannotBeReadChangesNothing)
{
    StopAlarmConfig config;
    config.Set(Custom());
    EXPECT_FALSE(config.Load()); // no file yet
    for (const char* text : {"", "not xml <", "<Settings><PoiEnabled>0</PoiEnabled></Settings>", "<Config>"}) {
        Write(text);
        EXPECT_FALSE(config.Load()) << text;
    }
    StopAlarmSettings s;
    config.Get(s);
    EXPECT_EQ(s, Custom());

    StopAlarmConfig fresh;
    fresh.Get(s);
    EXPECT_EQ(s, StopAlarmSettings());
    EXPECT_EQ(s.PoiTimeout, 300);
    EXPECT_EQ(s.DefTimeout, 300);
    EXPECT_EQ(s.PoiDistance, 500);
    EXPECT_FALSE(s.PoiEnabled || s.DefEnabled);
}

TEST_F(StopAlarmConfigFile, AFailedSaveSaysSoAndKeepsThePreviousFile)
{
    StopAlarmConfig config;
    config.Set(Custom());
    ASSERT_TRUE(config.Save());
    const std::string before = Read();

    // The disk fills up part-way through the new text: the save fails and the old file is
    // untouched, with no temporary file left beside it.
    StopAlarmSettings other = Custom();
    other.PoiDistance = 1;
    config.Set(other);
    {
        FileSizeLimit full(16);
        EXPECT_FALSE(config.Save());
    }
    EXPECT_EQ(Read(), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(File().parent_path()), fs::directory_iterator()), 1);

    // The file's place is taken by a folder.
    fs::remove(File());
    fs::create_directories(File());
    EXPECT_FALSE(config.Save());
    EXPECT_EQ(std::distance(fs::directory_iterator(home_ / "Config"), fs::directory_iterator()), 1);
}
