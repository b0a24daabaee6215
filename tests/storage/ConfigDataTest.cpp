#include "storage/settings/ConfigData.h"

#include "TempFolder.h"
#include "util/TextHelpers.h"

#include <gtest/gtest.h>


namespace {

class ConfigFile : public ::testing::Test {
protected:
    std::string Path() const { return folder.File("Config.xml"); }
    TempFolder folder;
};

void ExpectDefaults(const ConfigData& c)
{
    EXPECT_EQ(c.Host, kDefaultHost);
    EXPECT_EQ(c.MapDescrUrl, kDefaultMapDescrUrl);
    EXPECT_EQ(c.DevCmdUrl, kDefaultDevCmdUrl);
    EXPECT_EQ(c.UpdateUrl, "");
    EXPECT_EQ(c.HisStars, 3);
    EXPECT_FALSE(c.DownLastGps);
    EXPECT_FALSE(c.LoginVideo);
    EXPECT_FALSE(c.DisplayUserName);
    EXPECT_TRUE(c.PopWnd);
    EXPECT_TRUE(c.AudioRead);
}

} // namespace

TEST_F(ConfigFile, WrittenByteForByte)
{
    ConfigData c;
    c.Host = "http://10.0.0.1:8001; http://10.0.0.2:8001";
    c.MapDescrUrl = "http://geo.example/rgeo?key=a&b=<1>";
    c.DevCmdUrl = Utf8ToAnsi("http://10.0.0.3/qtn/webui/pelgrin.htm?名=\"x\"");
    c.UpdateUrl = "";
    c.HisStars = 5;
    c.DownLastGps = true;
    c.LoginVideo = false;
    c.DisplayUserName = true;
    c.PopWnd = false;
    c.AudioRead = true;
    ASSERT_TRUE(c.Save(Path()));
    EXPECT_EQ(folder.Read("Config.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<Config>\n"
              "\t<Server>\n"
              "\t\t<Host>http://10.0.0.1:8001; http://10.0.0.2:8001</Host>\n"
              "\t\t<MapDescrUrl>http://geo.example/rgeo?key=a&amp;b=&lt;1&gt;</MapDescrUrl>\n"
              "\t\t<DevCmdUrl>http://10.0.0.3/qtn/webui/pelgrin.htm?名=&quot;x&quot;</DevCmdUrl>\n"
              "\t\t<UpdateUrl/>\n"
              "\t</Server>\n"
              "\t<Normal>\n"
              "\t\t<HisStars>5</HisStars>\n"
              "\t\t<DownLastGps>1</DownLastGps>\n"
              "\t\t<LoginVideo>0</LoginVideo>\n"
              "\t\t<DisplayUserName>1</DisplayUserName>\n"
              "\t</Normal>\n"
              "\t<Alarm>\n"
              "\t\t<PopWnd>0</PopWnd>\n"
              "\t\t<AudioRead>1</AudioRead>\n"
              "\t</Alarm>\n"
              "</Config>\n"
              "\n");

    ConfigData back;
    back.UpdateUrl = "set before";
    ASSERT_TRUE(back.Load(Path()));
    EXPECT_EQ(back.Host, c.Host); // the split into two servers is the server profile's business
    EXPECT_EQ(back.MapDescrUrl, c.MapDescrUrl);
    EXPECT_EQ(back.DevCmdUrl, c.DevCmdUrl);
    EXPECT_EQ(back.UpdateUrl, ""); // from the self-closing element
    EXPECT_EQ(back.HisStars, 5);
    EXPECT_TRUE(back.DownLastGps);
    EXPECT_FALSE(back.LoginVideo);
    EXPECT_TRUE(back.DisplayUserName);
    EXPECT_FALSE(back.PopWnd);
    EXPECT_TRUE(back.AudioRead);
}

TEST_F(ConfigFile, MissingFileChangesNothingAndCreatesNothing)
{
    ConfigData c;
    EXPECT_FALSE(c.Load(Path()));
    ExpectDefaults(c);
    EXPECT_FALSE(folder.Exists("Config.xml"));
}

TEST_F(ConfigFile, DamagedOrForeignFilesChangeNothing)
{
    const std::vector<std::string> files = {
        "",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Config>\n\t<Server>\n\t\t<Host>http://x", // cut short
        "<Config><Server><Host>a</Server></Config>",
        "<Settings><Normal><HisStars>0</HisStars></Normal></Settings>", // no Config root
        "\x01\x02garbage<<",
        // Nested too deep for the parser's recursion, behind as many stray close tags.
        [] {
            std::string deep;
            for (int i = 0; i < 100000; ++i)
                deep += "</a>";
            deep += "<Config>";
            for (int i = 0; i < 100000; ++i)
                deep += "<a>";
            return deep;
        }(),
    };
    for (const std::string& bytes : files) {
        folder.Write("Config.xml", bytes);
        ConfigData c;
        EXPECT_FALSE(c.Load(Path())) << bytes;
        ExpectDefaults(c);
    }
}

TEST_F(ConfigFile, PartialFilesSetOnlyWhatTheyHold)
{
    struct Case {
        std::string xml;
        void (*check)(const ConfigData&);
    };
    const std::vector<Case> cases = {
        {"<Config><Normal><HisStars>0</HisStars></Normal></Config>",
         [](const ConfigData& c) {
             EXPECT_EQ(c.HisStars, 0);
             EXPECT_FALSE(c.DownLastGps);
             EXPECT_TRUE(c.PopWnd);
             EXPECT_EQ(c.Host, kDefaultHost);
         }},
        {"<Config><Normal><DownLastGps>2</DownLastGps><HisStars>abc</HisStars></Normal></Config>",
         [](const ConfigData& c) {
             EXPECT_TRUE(c.DownLastGps);
             EXPECT_EQ(c.HisStars, 0);
         }},
        {"<Config><Alarm><PopWnd></PopWnd><AudioRead>x</AudioRead></Alarm><Server><Host/></Server></Config>",
         [](const ConfigData& c) {
             EXPECT_FALSE(c.PopWnd);
             EXPECT_FALSE(c.AudioRead);
             EXPECT_EQ(c.Host, "");
             EXPECT_EQ(c.MapDescrUrl, kDefaultMapDescrUrl);
         }},
        {"\xEF\xBB\xBF<Config><Server><UpdateUrl> http://u/?a=1&amp;b=2 </UpdateUrl></Server></Config>",
         [](const ConfigData& c) { EXPECT_EQ(c.UpdateUrl, " http://u/?a=1&b=2 "); }},
    };
    for (const Case& c : cases) {
        folder.Write("Config.xml", c.xml);
        ConfigData config;
        ASSERT_TRUE(config.Load(Path())) << c.xml;
        SCOPED_TRACE(c.xml);
        c.check(config);
    }
}

TEST_F(ConfigFile, SaveReplacesTheFileWhole)
{
    folder.Write("Config.xml", std::string(100000, 'x'));
    ConfigData c;
    ASSERT_TRUE(c.Save(Path()));
    ConfigData back;
    ASSERT_TRUE(back.Load(Path()));
    ExpectDefaults(back);
    // No temporary file is left beside it.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path))
        ++files;
    EXPECT_EQ(files, 1u);

    EXPECT_FALSE(c.Save(folder.File("missing/Config.xml")));
    EXPECT_FALSE(folder.Exists("missing"));
}

TEST_F(ConfigFile, AFailedRenameReportsFalseAndLeavesNoTemporaryFile)
{
    std::filesystem::create_directories(folder.path + "Config.xml/inside");
    ConfigData c;
    EXPECT_FALSE(c.Save(Path()));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path + "Config.xml/inside"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path))
        ++entries;
    EXPECT_EQ(entries, 1u);
}
