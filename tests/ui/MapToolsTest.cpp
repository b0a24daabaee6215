// The map tools of the map view on a recording control: the page's mouse events in pixels (the
// control turns pixel (x, y) into the map point (x / 10, y / 10)), what each tool draws and what
// it hands to its callback; and the points of interest.

#include "MapToolFixture.h"

#include "rules/GeoMath.h"
#include "ui/base/QtText.h"

#include <QMenu>
#include <vector>

namespace {

using namespace maplayer;

using Points = std::vector<MapPoint>;

std::string Text(const Points& points)
{
    std::string out;
    for (const MapPoint& p : points)
        out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return out;
}

class MapToolsTest : public MapToolFixture {};

// Setting a tool drops the previous one's callback, points and drawing; the box tool stops the
// map from panning (dragging draws the box) and, but on the second source, starts the page's own
// box; every other tool ends it.
TEST_F(MapToolsTest, EachToolSetsItsModeAndDropsThePreviousTool)
{
    CTabMapView& view = MakeView();
    EXPECT_EQ(view.ToolMode(), maptool::kArrow);
    int called = 0;
    const auto count = [&](const Points&) { ++called; };

    struct Case {
        int mode;
        bool withCallback;
        int sourceIndex;
        std::vector<std::string> calls; // after ClearOnLayer("DRAW_LAYER")
    };
    const Case cases[] = {
        {maptool::kArrow, false, 0, {"MouseClick", "EnablePan 1"}},
        {maptool::kArrow, false, 1, {"EnablePan 1"}},
        {maptool::kMeasure, false, 0, {"MouseClick", "EnablePan 1"}},
        {maptool::kBoxSelection, true, 0, {"SetRegionABC", "EnablePan 0"}},
        {maptool::kBoxSelection, true, 1, {"EnablePan 0"}},
        {maptool::kPosition, true, 0, {"MouseClick", "EnablePan 1"}},
        {maptool::kPlaceName, true, 1, {"EnablePan 1"}},
    };
    for (const Case& c : cases) {
        view.SwitchMapSource(c.sourceIndex, "absent"); // the index only: no such source
        view.OnMapMouseDown(1200, 300);                // leaves a point behind in the measuring mode
        ctrl_->log.clear();
        if (c.withCallback)
            view.SetToolModeWithCallback(count, c.mode);
        else
            view.SetToolMode(c.mode);
        EXPECT_EQ(view.ToolMode(), c.mode);
        EXPECT_TRUE(view.ToolPoints().empty()) << c.mode;
        std::vector<std::string> calls;
        for (const auto& [op, what] : ctrl_->log)
            calls.push_back(what.empty() ? op : op + " " + what);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), "ClearOnLayer DRAW_LAYER") << c.mode;
        EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.end()), c.calls)
            << "mode " << c.mode << " on source " << c.sourceIndex;
    }
    // The previous tool's callback is gone: the release of a box after SetToolMode calls nothing.
    view.SetToolModeWithCallback(count, maptool::kBoxSelection);
    view.SetToolMode(maptool::kBoxSelection);
    view.OnMapMouseDown(1200, 300);
    view.OnMapMouseUp(1210, 310);
    EXPECT_EQ(called, 0);
}

// The box: the press gives the first corner, each move the four corners, the release hands them
// to the callback and clears the drawing, ready for the next box. A press and a release without a
// move hand over the one corner.
TEST_F(MapToolsTest, TheBoxHandsItsCornersToTheCallbackOnRelease)
{
    CTabMapView& view = MakeView();
    std::vector<Points> boxes;
    view.SetToolModeWithCallback([&](const Points& corners) { boxes.push_back(corners); }, maptool::kBoxSelection);

    view.OnMapMouseMove(1300, 400); // no press yet: nothing
    EXPECT_TRUE(view.ToolPoints().empty());
    view.OnMapMouseDown(1200, 300);
    EXPECT_EQ(Text(view.ToolPoints()), Text({{120, 30}}));
    view.OnMapMouseMove(1250, 350);
    view.OnMapMouseMove(1210, 320);
    EXPECT_EQ(Text(view.ToolPoints()), Text({{120, 30}, {120, 32}, {121, 32}, {121, 30}}));
    view.OnMapMouseMove(-5, 320); // the page gives no point for it: the box stays
    EXPECT_EQ(Text(view.ToolPoints()), Text({{120, 30}, {120, 32}, {121, 32}, {121, 30}}));
    EXPECT_TRUE(ctrl_->CallsOf("SetRegion").empty()) << "the page draws the box on the first source";
    ctrl_->log.clear();
    view.OnMapMouseUp(1210, 320);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Text(boxes[0]), Text({{120, 30}, {120, 32}, {121, 32}, {121, 30}}));
    EXPECT_EQ(ctrl_->CallsOf("ClearOnLayer"), std::vector<std::string>{"DRAW_LAYER"});
    EXPECT_TRUE(view.ToolPoints().empty());
    EXPECT_EQ(view.ToolMode(), maptool::kBoxSelection);

    view.OnMapMouseDown(1400, 500);
    view.OnMapMouseUp(1400, 500);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Text(boxes[1]), Text({{140, 50}}));

    // A press the page gives no point for starts no box; its release hands nothing over.
    view.OnMapMouseDown(-1, 0);
    view.OnMapMouseUp(-1, 0);
    EXPECT_EQ(boxes.size(), 2u);

    // The tool outlives a page load: the fresh page is told not to pan and to draw its box.
    ctrl_->log.clear();
    ctrl_->FireLoaded();
    EXPECT_EQ(ctrl_->CallsOf("SetRegionABC").size(), 1u);
    EXPECT_EQ(ctrl_->CallsOf("EnablePan"), std::vector<std::string>{"0"});
    EXPECT_EQ(view.ToolMode(), maptool::kBoxSelection);

    // On the second source the control draws the box itself.
    view.SwitchMapSource(1, "absent");
    view.SetToolModeWithCallback([&](const Points& corners) { boxes.push_back(corners); }, maptool::kBoxSelection);
    view.OnMapMouseDown(1200, 300);
    view.OnMapMouseMove(1210, 320);
    const NuvarRegion* box = ctrl_->Region("DRAW_LAYER", "RECT_SEL");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Text(box->GetPath()), Text({{120, 30}, {120, 32}, {121, 32}, {121, 30}}));
    EXPECT_DOUBLE_EQ(box->GetRegionSymbol().GetAlpha(), 0.4);
    EXPECT_EQ(box->GetRegionSymbol().color, 0x6464C8u);
    EXPECT_FALSE(box->HasLabel());
    view.OnMapMouseUp(1210, 320);
    EXPECT_EQ(ctrl_->Region("DRAW_LAYER", "RECT_SEL"), nullptr);
}

// The position tools hand the released point over and draw nothing; the other tools hand nothing.
TEST_F(MapToolsTest, ThePositionToolsHandTheReleasedPointOver)
{
    CTabMapView& view = MakeView();
    for (int mode : {maptool::kPosition, maptool::kPlaceName}) {
        std::vector<Points> picked;
        view.SetToolModeWithCallback([&](const Points& points) { picked.push_back(points); }, mode);
        ctrl_->log.clear();
        view.OnMapMouseDown(1201, 302);
        view.OnMapMouseMove(1205, 305);
        view.OnMapMouseUp(1201, 302);
        ASSERT_EQ(picked.size(), 1u) << mode;
        EXPECT_EQ(Text(picked[0]), Text({{120.1, 30.2}}));
        EXPECT_TRUE(ctrl_->CallsOf("SetPoint").empty() && ctrl_->CallsOf("SetLine").empty());
        view.OnMapMouseUp(-1, 0); // no point under the mouse: nothing
        EXPECT_EQ(picked.size(), 1u);
    }
    for (int mode : {maptool::kArrow, maptool::kMeasure}) {
        view.SetToolMode(mode);
        view.OnMapMouseMove(1205, 305);
        view.OnMapMouseUp(1201, 302);
        EXPECT_TRUE(ctrl_->CallsOf("SetRegion").empty());
    }
}

// Measuring: every press adds a point; the line runs through them, and from the second point on
// the label at the last one gives the length of all legs.
TEST_F(MapToolsTest, MeasuringDrawsTheLineAndTheLengthOfAllLegs)
{
    CTabMapView& view = MakeView();
    view.SetToolMode(maptool::kMeasure);
    view.OnMapMouseDown(1200, 300);
    const NuvarLine* line = ctrl_->Line("DRAW_LAYER", "MEASURE");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(Text(line->GetPath()), Text({{120, 30}}));
    EXPECT_EQ(line->GetLineSymbol().color, 255u);
    EXPECT_EQ(line->GetLineSymbol().GetSize(), 5u);
    EXPECT_FALSE(line->HasLabel());
    EXPECT_EQ(ctrl_->Point("DRAW_LAYER", "MEASURE_LABEL"), nullptr) << "one point: no label";
    EXPECT_DOUBLE_EQ(view.MeasureLengthKm(), 0);

    view.OnMapMouseDown(1201, 300);
    view.OnMapMouseDown(-3, 300); // no point for it: skipped
    view.OnMapMouseDown(1201, 301);
    line = ctrl_->Line("DRAW_LAYER", "MEASURE");
    EXPECT_EQ(Text(line->GetPath()), Text({{120, 30}, {120.1, 30}, {120.1, 30.1}}));
    const double km = GeoDistanceKm(120, 30, 120.1, 30) + GeoDistanceKm(120.1, 30, 120.1, 30.1);
    EXPECT_DOUBLE_EQ(view.MeasureLengthKm(), km);
    EXPECT_NEAR(km, 20.77, 0.005);

    const NuvarMarker* label = ctrl_->Point("DRAW_LAYER", "MEASURE_LABEL");
    ASSERT_NE(label, nullptr);
    EXPECT_DOUBLE_EQ(label->GetX(), 120.1);
    EXPECT_DOUBLE_EQ(label->GetY(), 30.1);
    EXPECT_TRUE(label->HasLabel());
    EXPECT_EQ(label->GetLabel().GetText(), "20.77 km");
    EXPECT_EQ(label->GetSymbolType(), SymbolText);
    const NuvarTextSymbol& dot = label->GetTextSymbol();
    EXPECT_EQ(dot.GetSize(), 6u);
    EXPECT_TRUE(dot.GetBorder());
    EXPECT_EQ(dot.GetBorderSize(), 2u);
    EXPECT_EQ(dot.GetColor(), 0xBE6482u);
    EXPECT_EQ(dot.GetBorderColor(), 0xFF0000u);
    EXPECT_EQ(label->GetLabel().GetBkColor(), 0xBE6482u);
    EXPECT_TRUE(label->GetLabel().GetBorder());
    EXPECT_EQ(label->GetLabel().GetBorderColor(), 0u);
    EXPECT_EQ(label->GetLabel().GetColor(), 0xFFFFFFu);

    // Setting the tool again starts a new measurement.
    view.SetToolMode(maptool::kMeasure);
    EXPECT_TRUE(view.ToolPoints().empty());
    EXPECT_EQ(ctrl_->Line("DRAW_LAYER", "MEASURE"), nullptr);
}

// A press on the map closes a menu that is still open.
TEST_F(MapToolsTest, APressOnTheMapClosesAnOpenMenu)
{
    CTabMapView& view = MakeView();
    QMenu menu;
    menu.addAction(QStringLiteral("x"));
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(WaitFor([&] { return menu.isVisible(); }));
    view.OnMapMouseDown(1200, 300);
    EXPECT_TRUE(WaitFor([&] { return !menu.isVisible(); }));
}

// The points of interest: the first 100 of the registry that lie in view, each in its type's
// icon (a bare file name of the Map folder, else the flag) and colours.
TEST_F(MapToolsTest, PointsOfInterestInViewAreDrawnInTheirTypesLook)
{
    PoiType depot;
    depot.id = "depot";
    depot.iconFile = "Depot.gif";
    depot.backColor = 0x0000FF; // red, as a Windows colour
    depot.textColor = 0xFFFFFF;
    data_.LoadedPois().SetPoiType(depot);
    PoiType escaping = depot;
    escaping.id = "escaping";
    escaping.iconFile = "..\\..\\etc\\x.gif";
    data_.LoadedPois().SetPoiType(escaping);
    PoiType pathed = depot;
    pathed.id = "pathed";
    pathed.iconFile = "icons/x.gif";
    data_.LoadedPois().SetPoiType(pathed);
    for (int i = 0; i < 150; ++i) {
        char id[8];
        std::snprintf(id, sizeof id, "p%03d", i);
        AddPoi(id, 100 + i * 0.1, 30, "depot");
    }
    AddPoi("a-outside", 150, 30, "depot"); // east of the visible area, first in the registry
    AddPoi("q-untyped", 101, 31);
    AddPoi("q-escaping", 101, 32, "escaping");
    AddPoi("q-pathed", 101, 33, "pathed");

    CTabMapView& view = MakeView(); // the page load draws them: they start shown
    EXPECT_EQ(ctrl_->PointCount("POI_LAYER"), 100u);
    EXPECT_EQ(ctrl_->Point("POI_LAYER", "a-outside"), nullptr);
    EXPECT_NE(ctrl_->Point("POI_LAYER", "p099"), nullptr);
    EXPECT_EQ(ctrl_->Point("POI_LAYER", "p100"), nullptr) << "only the first 100 in view";

    const NuvarMarker* p = ctrl_->Point("POI_LAYER", "p000");
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->GetX(), 100);
    EXPECT_TRUE(p->HasLabel());
    EXPECT_EQ(p->GetLabel().GetText(), "poi p000");
    EXPECT_EQ(p->GetSymbolType(), SymbolImage);
    EXPECT_EQ(p->GetImageSymbol().GetSize(), 12u);
    EXPECT_EQ(p->GetImageSymbol().GetUrl(), data_.Map().symbolStyle.IconFolder() + "Depot.gif");
    EXPECT_EQ(p->GetLabel().GetBkColor(), 0x0000FFu);
    EXPECT_EQ(p->GetLabel().bkColor, 0xFF0000u) << "the page receives red";
    EXPECT_EQ(p->GetLabel().GetColor(), 0xFFFFFFu);
    EXPECT_TRUE(p->GetLabel().GetBorder());
    EXPECT_EQ(p->GetLabel().GetPosition(), LabelLeft);

    for (const char* id : {"q-untyped", "q-escaping", "q-pathed"}) {
        const Poi poi = [&] {
            Poi found;
            data_.LoadedPois().FindPoi(id, found);
            return found;
        }();
        ctrl_->log.clear();
        EXPECT_EQ(view.DrawPoi(poi), 1);
        const NuvarMarker* drawn = ctrl_->Point("POI_LAYER", id);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->GetImageSymbol().GetUrl(), data_.Map().symbolStyle.IconFolder() + "Flag.gif") << id;
    }
    PoiType none;
    const NuvarMarker* untyped = ctrl_->Point("POI_LAYER", "q-untyped");
    EXPECT_EQ(untyped->GetLabel().GetBkColor(), none.backColor);
    EXPECT_EQ(untyped->GetLabel().GetColor(), none.textColor & 0xFFFFFF);

    // Switched off, a page load (a fresh page, without them) draws none.
    data_.Map().poisShown = false;
    ctrl_->layers.clear();
    ctrl_->log.clear();
    ctrl_->FireLoaded();
    EXPECT_EQ(ctrl_->PointCount("POI_LAYER"), 0u);
    EXPECT_EQ(ctrl_->CallsOf("ClearOnLayer"), std::vector<std::string>{"GPS_LAYER"});
}

// A page busy answering another question gives no visible area: the points it shows stay, and
// the drawing is tried again until the page answers.
TEST_F(MapToolsTest, APageThatGivesNoAreaKeepsThePointsOfInterestAndIsAskedAgain)
{
    AddPoi("p1", 100, 30);
    CTabMapView& view = MakeView();
    ASSERT_NE(ctrl_->Point("POI_LAYER", "p1"), nullptr);
    AddPoi("p2", 101, 30);
    ctrl_->answers = false;
    view.DrawPois();
    EXPECT_NE(ctrl_->Point("POI_LAYER", "p1"), nullptr) << "kept while the page gives no area";
    ctrl_->answers = true;
    EXPECT_TRUE(WaitFor([&] { return ctrl_->Point("POI_LAYER", "p2") != nullptr; }));
    EXPECT_NE(ctrl_->Point("POI_LAYER", "p1"), nullptr);
}

} // namespace
