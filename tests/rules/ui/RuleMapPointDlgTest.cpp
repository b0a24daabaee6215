// The map point picker on a recording map control: what it draws after each click, and its modes.

#include "RuleUiTestSupport.h"

#include "rules/Rule.h"
#include "rules/ui/CRuleMapPointDlg.h"
#include "ui/RecordingMapCtrl.h"

#include <QAction>

namespace {

// The recording control, with the answers and drawings the picker needs: a pixel reads as
// (x / 100, y / 100) degrees.
class PickerMapCtrl : public RecordingMapCtrl {
public:
    using RecordingMapCtrl::RecordingMapCtrl;
    int ToMap(const QPoint& screen, MapPoint* point) override
    {
        *point = MapPoint(screen.x() / 100.0, screen.y() / 100.0);
        return 1;
    }
    int SetRegion(const wchar_t*, const NuvarRegion& region) override
    {
        regions.push_back(region);
        return 1;
    }
    int SetExtent(const wchar_t*, const std::vector<std::wstring>& ids) override
    {
        extent = ids;
        return 1;
    }
    void SetMapSelect(int value) override { mapSelect = value; }
    void FireDown(int x, int y) { m_mouseDown(x, y); }

    std::vector<NuvarRegion> regions;
    std::vector<std::wstring> extent;
    int mapSelect = 0;
};

class RuleMapPointDlgTest : public RuleUiTest {
protected:
    std::unique_ptr<CRuleMapPointDlg> Picker(std::uint32_t kind, std::vector<GeoPoint> points = {})
    {
        RuleMapSettings settings;
        settings.pageAddress = L"page.html";
        settings.hasView = true;
        settings.centerX = 120.5;
        settings.centerY = 30.5;
        settings.zoom = 11;
        settings.mapFolder = "/map/";
        settings.makeMapCtrl = [this](QWidget* parent) { return map = new PickerMapCtrl(parent); };
        auto picker = std::make_unique<CRuleMapPointDlg>(kind, settings);
        picker->points = std::move(points);
        map->FireLoaded();
        return picker;
    }
    // Plays a mouse press and lets the picker's queued handling run.
    void Press(int x, int y)
    {
        map->FireDown(x, y);
        QCoreApplication::processEvents();
    }
    void Click(const char* layer, const char* id)
    {
        map->FireClick(layer, id);
        QCoreApplication::processEvents();
    }
    std::vector<std::string> Markers() const
    {
        std::vector<std::string> ids;
        for (const auto& [id, marker] : map->layers["RULE_LAYER"].points)
            ids.push_back(id + "@" + std::to_string(marker.GetX()));
        return ids;
    }
    PickerMapCtrl* map = nullptr;
};

TEST_F(RuleMapPointDlgTest, AddingRegionPointsDrawsThePolygonSoFarAfterEveryClick)
{
    auto picker = Picker(kRegionRuleType);
    EXPECT_EQ(map->mapSelect, 1) << "the picker's own control draws its polygons";
    EXPECT_EQ(map->source, "page.html");
    EXPECT_EQ(map->CallsOf("AddLayer"), (std::vector<std::string>{"RULE_GRAPHIC@-1", "RULE_LAYER@-1"}));
    EXPECT_EQ(map->CallsOf("SetCenter").back(), "120.500000,30.500000") << "no points: the main map's view";
    EXPECT_EQ(map->zoom, 11);

    Press(12000, 3000); // mode 0: panning, nothing added
    EXPECT_TRUE(picker->points.empty());
    picker->RunCommand(131);
    EXPECT_TRUE(picker->CommandAction(131)->isChecked());
    EXPECT_FALSE(picker->CommandAction(135)->isChecked());
    for (int i = 0; i < 3; ++i) {
        Press(12000 + 10 * i, 3000 + 20 * i);
        ASSERT_EQ(map->regions.back().GetPath().size(), static_cast<std::size_t>(i + 1));
    }
    EXPECT_EQ(map->regions.back().GetID(), "GRAPHIC");
    EXPECT_EQ(map->regions.back().GetRegionSymbol().color, 6579455u);
    EXPECT_DOUBLE_EQ(map->regions.back().GetRegionSymbol().GetAlpha(), 0.3);
    EXPECT_EQ(map->PointCount("RULE_LAYER"), 3u);
    ASSERT_NE(map->Point("RULE_LAYER", "2"), nullptr);
    EXPECT_DOUBLE_EQ(map->Point("RULE_LAYER", "2")->GetX(), 120.2);
    ASSERT_EQ(picker->points.size(), 3u);
    EXPECT_DOUBLE_EQ(picker->points[1].y, 30.2);
}

TEST_F(RuleMapPointDlgTest, MovingTakesAMarkerThenAPlaceAndDeletingRenumbers)
{
    auto picker = Picker(kLineRuleType, {{120, 30}, {121, 31}, {122, 32}});
    EXPECT_EQ(map->extent, (std::vector<std::wstring>{L"0", L"1", L"2"})) << "three points: the view fits them";
    ASSERT_NE(map->Line("RULE_GRAPHIC", "GRAPHIC"), nullptr);
    EXPECT_EQ(map->Line("RULE_GRAPHIC", "GRAPHIC")->GetLineSymbol().color, 255u);

    picker->RunCommand(132);
    Press(15000, 3500); // nothing chosen yet: nothing moves
    EXPECT_DOUBLE_EQ(picker->points[0].x, 120);
    Click("RULE_GRAPHIC", "GRAPHIC"); // the line itself is no point
    EXPECT_TRUE(picker->Selection().empty());
    Click("RULE_LAYER", "1");
    EXPECT_EQ(picker->Selection(), "1");
    EXPECT_EQ(map->Point("RULE_LAYER", "1")->GetTextSymbol().GetColor(), 0x00FF00u) << "chosen: green";
    Press(15000, 3500);
    EXPECT_DOUBLE_EQ(picker->points[1].x, 150);
    EXPECT_TRUE(picker->Selection().empty());

    picker->RunCommand(133);
    Click("RULE_LAYER", "0");
    ASSERT_EQ(picker->points.size(), 2u);
    EXPECT_EQ(Markers(), (std::vector<std::string>{"0@150.000000", "1@122.000000"})) << "renumbered";

    answer = IDNO;
    picker->RunCommand(134);
    EXPECT_EQ(picker->points.size(), 2u);
    EXPECT_EQ(LastMessage(), U("确定要执行?"));
    answer = IDYES;
    picker->RunCommand(134);
    EXPECT_TRUE(picker->points.empty());
    EXPECT_TRUE(map->Line("RULE_GRAPHIC", "GRAPHIC")->GetPath().empty());
    EXPECT_EQ(picker->CurrentMode(), CRuleMapPointDlg::ModeDelete) << "clearing keeps the mode";
}

TEST_F(RuleMapPointDlgTest, APointRuleShowsFlagsAndOnePointCentresTheMap)
{
    auto picker = Picker(kPointRuleType, {{121.25, 31.5}});
    EXPECT_EQ(map->CallsOf("SetCenter").back(), "121.250000,31.500000");
    EXPECT_EQ(map->zoom, 8);
    ASSERT_NE(map->Point("RULE_LAYER", "0"), nullptr);
    EXPECT_EQ(map->Point("RULE_LAYER", "0")->GetImageSymbol().GetUrl(), "/map/Flag.gif");
    picker->RunCommand(132);
    Click("RULE_LAYER", "0");
    EXPECT_EQ(map->Point("RULE_LAYER", "0")->GetImageSymbol().GetUrl(), "/map/Flag2.gif");
    picker->RunCommand(131);
    Press(12000, 3000);
    EXPECT_EQ(picker->points.size(), 2u) << "the picker sets no limit of one";
    picker->RunCommand(2);
    EXPECT_EQ(picker->result(), QDialog::Rejected);
}

} // namespace
