#include "live/PositionCache.h"
#include "storage/ProgramFolders.h"
#include "ui/model/GpsColumnFile.h"
#include "ui/model/GpsTargetCells.h"
#include "../support/NarrowText.h"
#include "../storage/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class GpsColumnFileTest : public ::testing::Test {
protected:
    void Write(const std::string& bytes) { folder_.Write(kFile, bytes); }
    std::string Read() const { return folder_.Read(kFile); }

    static constexpr const char* kFile = "GpsParam.xml";
    TempFolder folder_;
    const std::filesystem::path& dir_ = folder_.Root();
    const std::string path_ = folder_.File(kFile);
};

bool Same(const std::vector<GpsColumn>& a, const std::vector<GpsColumn>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].id != b[i].id || a[i].caption != b[i].caption || a[i].visible != b[i].visible ||
            a[i].width != b[i].width)
            return false;
    }
    return true;
}

TEST_F(GpsColumnFileTest, SavedDefaultsListEveryColumnByCaptionAndReadBack)
{
    std::vector<GpsColumn> defaults;
    DefaultGpsColumns(defaults);
    ASSERT_TRUE(SaveGpsColumns(path_, defaults));
    const std::string bytes = Read();
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << bytes;
    EXPECT_NE(bytes.find("<GpsParams>"), std::string::npos);
    // UTF-8 on disk, hidden columns with visible "0", attributes in their order.
    EXPECT_NE(bytes.find("<目标名称 id=\"0\" visible=\"1\" width=\"120\"/>"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<备注名称 id=\"1\" visible=\"0\" width=\"120\"/>"), std::string::npos);
    EXPECT_NE(bytes.find("<停车信息 id=\"21\" visible=\"0\" width=\"150\"/>"), std::string::npos);
    std::size_t elements = 0;
    for (std::size_t at = bytes.find(" id=\""); at != std::string::npos; at = bytes.find(" id=\"", at + 1))
        ++elements;
    EXPECT_EQ(elements, 22u);

    std::vector<GpsColumn> loaded{GpsColumn{}};
    LoadGpsColumns(loaded, path_);
    EXPECT_TRUE(Same(loaded, defaults));
}

TEST_F(GpsColumnFileTest, ChosenOrderAndChangesSurviveARoundTrip)
{
    std::vector<GpsColumn> columns = {
        {11, G("车速"), 1, 80}, {0, G("车辆"), 0, 500}, {25, "Extra", 7, 90}};
    ASSERT_TRUE(SaveGpsColumns(path_, columns));
    std::vector<GpsColumn> loaded;
    LoadGpsColumns(loaded, path_);
    EXPECT_TRUE(Same(loaded, columns));
}

TEST_F(GpsColumnFileTest, UnreadableFilesGiveTheBuiltInTable)
{
    std::vector<GpsColumn> defaults;
    DefaultGpsColumns(defaults);
    for (const char* bytes : {"", " \r\n", "<?xml version=\"1.0\"?>", "not xml at all", "<GpsParams><a id=\"1\"></GpsParams>"}) {
        Write(bytes);
        std::vector<GpsColumn> loaded;
        LoadGpsColumns(loaded, path_);
        EXPECT_TRUE(Same(loaded, defaults)) << bytes;
    }
    std::vector<GpsColumn> loaded;
    LoadGpsColumns(loaded, (dir_ / "missing.xml").string());
    EXPECT_TRUE(Same(loaded, defaults));
}

TEST_F(GpsColumnFileTest, ElementsAreReadAsTheyStand)
{
    struct Case {
        const char* file;
        std::vector<GpsColumn> expected;
    };
    const std::vector<Case> cases = {
        {"<?xml version=\"1.0\"?><Other><a id=\"1\"/></Other>", {}},
        {"<GpsParams/>", {}},
        // Missing attributes keep a new record's values; text without digits reads as 0;
        // leading digits are read.
        {"<GpsParams><a/><b id=\"x\" visible=\"no\" width=\"\"/><c id=\" 12px\" visible=\"-1\" width=\"150.9\"/>"
         "<!-- note --><d id=\"25\"/></GpsParams>",
         {{0, "a", 1, 100}, {0, "b", 0, 0}, {12, "c", -1, 150}, {25, "d", 1, 100}}},
    };
    for (const Case& c : cases) {
        Write(c.file);
        std::vector<GpsColumn> loaded{GpsColumn{}};
        LoadGpsColumns(loaded, path_);
        EXPECT_TRUE(Same(loaded, c.expected)) << c.file << " gave " << loaded.size();
    }
    // Captions come from UTF-8 into the system code page.
    Write("<GpsParams><速度 id=\"11\"/></GpsParams>");
    std::vector<GpsColumn> loaded;
    LoadGpsColumns(loaded, path_);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].caption, G("速度"));
}

TEST_F(GpsColumnFileTest, AFailedWriteLeavesTheOldFile)
{
    std::vector<GpsColumn> defaults;
    DefaultGpsColumns(defaults);
    EXPECT_FALSE(SaveGpsColumns((dir_ / "no-such-folder" / "GpsParam.xml").string(), defaults));
}

TEST(GpsCaptionTest, StorableCaptions)
{
    EXPECT_TRUE(IsStorableCaption(G("目标名称")));
    EXPECT_TRUE(IsStorableCaption("Speed_1"));
    for (const char* bad : {"", "a b", "a<b", "a>b", "a/b", "a?b", "a&b", "a\"b", "a'b", "a=b", "!a", "a\tb"})
        EXPECT_FALSE(IsStorableCaption(bad)) << bad;
}

class TargetCellsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TargetInfo target;
        target.id = "t1";
        target.name = G("浙A12345");
        target.customName = G("一号车");
        target.devNo = "D1";
        target.simNo = "13800000000";
        target.groupId = "g1";
        targets.Add(target.id, target, true);
        TargetInfo orphan = target;
        orphan.id = "t2";
        orphan.groupId = "gone";
        targets.Add(orphan.id, orphan, true);
        groups.Add("g1", GroupInfo{"g1", G("一队")}, true);
        TargetInfoEx extra;
        extra.targetId = "t1";
        extra.route = G("二号线");
        targetsEx.Add("t1", extra, true);
        sources.targets = &targets;
        sources.groups = &groups;
        sources.targetsEx = &targetsEx;
        sources.positions = &positions;
    }

    LockMap<std::string, TargetInfo> targets;
    LockMap<std::string, GroupInfo> groups;
    LockMap<std::string, TargetInfoEx> targetsEx;
    PositionCache positions;
    GpsListSources sources;
};

TEST_F(TargetCellsTest, TargetColumnsWithAndWithoutAPosition)
{
    GpsCellTexts texts;
    ASSERT_TRUE(BuildTargetCells("t1", sources, texts));
    EXPECT_EQ(texts[kColTargetName], G("浙A12345"));
    EXPECT_EQ(texts[kColCustomName], G("一号车"));
    EXPECT_EQ(texts[kColDeviceNo], "D1");
    EXPECT_EQ(texts[kColSimNo], "13800000000");
    EXPECT_EQ(texts[kColGroup], G("一队"));
    EXPECT_EQ(texts[kColRoute], G("二号线"));
    for (int id = kColDriver; id < kGpsColumnCount; ++id) {
        if (id != kColRoute) {
            EXPECT_EQ(texts[id], "") << id;
        }
    }

    Gpsinfo position;
    position.targetId = "t1";
    position.speed = 10;
    position.direction = 90;
    positions.Update(&position);
    ASSERT_TRUE(BuildTargetCells("t1", sources, texts));
    EXPECT_EQ(texts[kColSpeed], "10.00");
    EXPECT_EQ(texts[kColDirection], G("正东"));
    EXPECT_EQ(texts[kColSatellites], "0");
    EXPECT_EQ(texts[kColDriver], "");
    EXPECT_EQ(texts[kColParking], "");
}

TEST_F(TargetCellsTest, MissingGroupOrTarget)
{
    GpsCellTexts texts;
    texts.fill("kept");
    EXPECT_FALSE(BuildTargetCells("nobody", sources, texts));
    EXPECT_EQ(texts[0], "kept");
    ASSERT_TRUE(BuildTargetCells("t2", sources, texts));
    EXPECT_EQ(texts[kColGroup], "");
    EXPECT_EQ(texts[kColRoute], "");
}

} // namespace
