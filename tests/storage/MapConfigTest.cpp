#include "storage/settings/MapConfig.h"

#include "TempFolder.h"
#include "util/TextHelpers.h"
#include "storage/ProgramFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class MapFile : public ::testing::Test {
protected:
    std::string Path() const { return folder.File("Map.xml"); }
    MapConfig LoadText(const std::string& xml, bool expected = true)
    {
        folder.Write("Map.xml", xml);
        MapConfig config;
        config.sources["old"] = MapSource{"old", "Old", "\\old.html"};
        config.CurMapID = "old";
        EXPECT_EQ(config.Load(Path()), expected) << xml;
        return config;
    }
    TempFolder folder;
};

std::vector<std::string> Ids(const MapConfig& config)
{
    std::vector<MapSource> list;
    config.ListSources(list);
    std::vector<std::string> ids;
    for (const MapSource& s : list)
        ids.push_back(s.id);
    return ids;
}

} // namespace

TEST_F(MapFile, DefaultsAndAMissingFile)
{
    MapConfig config;
    EXPECT_FALSE(config.Load(Path()));
    EXPECT_TRUE(config.sources.empty());
    EXPECT_EQ(config.CenterX, 120.152086);
    EXPECT_EQ(config.CenterY, 30.297688);
    EXPECT_EQ(config.Level, 7);
    EXPECT_EQ(config.CurMapID, "");
    EXPECT_EQ(config.Resource, "");
    EXPECT_FALSE(folder.Exists("Map.xml"));
}

TEST_F(MapFile, WrittenByteForByte)
{
    MapConfig config;
    config.sources["b"] = MapSource{"b", "Street \"day\"", "http://tiles.example/?a=1&b=<2>"};
    config.sources["a"] = MapSource{"a", Utf8ToAnsi("本地地图"), "\\index.html"};
    config.sources["c"] = MapSource{"c", "", ""};
    config.CenterX = 116.3974289;
    config.CenterY = -0.5;
    config.Level = 12;
    config.Resource = "never written";
    ASSERT_TRUE(config.Save(Path()));
    EXPECT_EQ(folder.Read("Map.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<Map>\n"
              "\t<Source>\n"
              "\t\t<MS id=\"a\" title=\"本地地图\" source=\"\\index.html\"/>\n"
              "\t\t<MS id=\"b\" title='Street \"day\"' source=\"http://tiles.example/?a=1&amp;b=&lt;2&gt;\"/>\n"
              "\t\t<MS id=\"c\" title=\"\" source=\"\"/>\n"
              "\t</Source>\n"
              "\t<CenterX>116.397429</CenterX>\n"
              "\t<CenterY>-0.500000</CenterY>\n"
              "\t<Level>12</Level>\n"
              "\t<CurMapID/>\n"
              "</Map>\n"
              "\n");

    MapConfig back;
    back.Resource = "kept";
    ASSERT_TRUE(back.Load(Path()));
    EXPECT_EQ(Ids(back), (std::vector<std::string>{"a", "b", "c"}));
    MapSource found;
    ASSERT_TRUE(back.FindSource("b", found));
    EXPECT_EQ(found.title, "Street \"day\"");
    EXPECT_EQ(found.source, "http://tiles.example/?a=1&b=<2>");
    ASSERT_TRUE(back.FindSource("a", found));
    EXPECT_EQ(found.title, Utf8ToAnsi("本地地图"));
    EXPECT_FALSE(back.FindSource("z", found));
    EXPECT_EQ(back.CenterX, 116.397429); // rounded to six decimals by the file
    EXPECT_EQ(back.CenterY, -0.5);
    EXPECT_EQ(back.Level, 12);
    EXPECT_EQ(back.Resource, "kept");
}

TEST_F(MapFile, NonAsciiIdsSurviveRepeatedSaves)
{
    MapConfig config;
    const std::string id = Utf8ToAnsi("卫星");
    config.sources[id] = MapSource{id, "t", "s"};
    config.CurMapID = id;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(config.Save(Path()));
        config = MapConfig();
        ASSERT_TRUE(config.Load(Path()));
    }
    EXPECT_EQ(config.CurMapID, id);
    MapSource found;
    EXPECT_TRUE(config.FindSource(id, found));
    EXPECT_EQ(found.id, id);
}

TEST_F(MapFile, WithoutSourceNothingChanges)
{
    MapConfig config = LoadText("<Map><CenterX>1.5</CenterX><Level>3</Level><CurMapID>x</CurMapID></Map>", false);
    EXPECT_EQ(config.CenterX, 120.152086);
    EXPECT_EQ(config.Level, 7);
    EXPECT_EQ(config.CurMapID, "old");
    EXPECT_EQ(config.sources.size(), 1u);

    for (const char* broken : {"", "<Map><Source>", "<Other><Source/></Other>", "<Map><Source><MS id='a'></Map>"}) {
        config = LoadText(broken, false);
        EXPECT_EQ(config.CurMapID, "old");
        EXPECT_EQ(config.sources.size(), 1u);
    }
}

TEST_F(MapFile, ReadingTheElementsThatArePresent)
{
    MapConfig config = LoadText("<Map><Source/><CenterY>31.25</CenterY><Level></Level></Map>");
    EXPECT_TRUE(config.sources.empty()); // emptied even with no MS element
    EXPECT_EQ(config.CenterX, 120.152086);
    EXPECT_EQ(config.CenterY, 31.25);
    EXPECT_EQ(config.Level, 0);
    EXPECT_EQ(config.CurMapID, "old");

    config = LoadText("<Map><Source><MS id='1' title='first'/><MS id='2'/><MS id='1' title='second' "
                      "source='\\p.html'/><Other id='3'/></Source><Resource>r</Resource>"
                      "<CenterX> 12.5abc</CenterX></Map>");
    EXPECT_EQ(Ids(config), (std::vector<std::string>{"1", "2"}));
    MapSource found;
    ASSERT_TRUE(config.FindSource("1", found));
    EXPECT_EQ(found.title, "second"); // the later one of the same id
    EXPECT_EQ(found.source, "\\p.html");
    ASSERT_TRUE(config.FindSource("2", found));
    EXPECT_EQ(found.title, "");
    EXPECT_EQ(config.Resource, "r");
    EXPECT_EQ(config.CenterX, 12.5);

    ASSERT_TRUE(config.Save(Path()));
    EXPECT_EQ(folder.Read("Map.xml").find("Resource"), std::string::npos);
}

TEST_F(MapFile, ResolveMapPath)
{
    setenv("CORVANE_HOME", folder.path.c_str(), 1);
    const std::string map = GetMapDir(false);
    const std::string tricky = Utf8ToAnsi("乗"); // its second byte is a backslash
    struct Case {
        std::string source, resolved;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"http://127.0.0.1/map.html", "http://127.0.0.1/map.html"},
        {"map.html", "map.html"},
        {"\\index.html", map + "/index.html"},
        {"\\resources\\map\\index.html", map + "/resources/map/index.html"},
        {"\\" + tricky + "\\a.html", map + "/" + tricky + "/a.html"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveMapPath(c.source), c.resolved) << c.source;
    unsetenv("CORVANE_HOME");
}

// The map sources file a new program folder starts with: the offline page, and the same page over
// a tile server for machines that reach one, with the server's credit line.
TEST_F(MapFile, TheShippedFileOffersTheOfflinePageAndATileServer)
{
    MapConfig config;
    ASSERT_TRUE(config.Load(CORVANE_SHIPPED_MAP_XML));
    EXPECT_EQ(Ids(config), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(config.CurMapID, "0") << "offline first: it needs no network";
    MapSource offline;
    MapSource online;
    ASSERT_TRUE(config.FindSource("0", offline));
    ASSERT_TRUE(config.FindSource("1", online));
    EXPECT_EQ(offline.source, "\\page\\index.html");
    EXPECT_EQ(AnsiToUtf8(online.title), "在线地图");
    const std::string query = online.source.substr(online.source.find('?') + 1);
    EXPECT_EQ(online.source.substr(0, online.source.find('?')), offline.source) << "the same page";
    EXPECT_EQ(query.find("tiles=https://"), 0u) << query;
    EXPECT_NE(query.find("%7Bz%7D/%7Bx%7D/%7By%7D"), std::string::npos) << "the template's places, encoded";
    EXPECT_NE(query.find("&attribution="), std::string::npos) << query;
}
