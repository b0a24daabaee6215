// The history track on the map tab over a recording control: segments and numbered points, the
// satellite filter's numbering, the replay marker, the page load's redraw and the click on a
// drawn point.

#include "MapToolFixture.h"

#include "rules/ui/CPopMessageDlg.h"
#include "util/TimeHelpers.h"

namespace {

class HistoryTrackMap : public MapToolFixture {
protected:
    static Gpsinfo Point(int seconds, double lng, int satellites = 8)
    {
        Gpsinfo p;
        p.targetId = "t1";
        p.gpsTime = TimeText(ParseTimeText("2026-12-25 08:00:00") + seconds);
        p.longitude = lng;
        p.latitude = 39.9;
        p.speed = 30;
        p.satellites = satellites;
        p.direction = 45;
        return p;
    }
    CTabMapView::Options Options()
    {
        CTabMapView::Options options = RecordingOptions();
        options.history = &store_;
        return options;
    }
    CTabMapView& MakeHistoryView()
    {
        view_ = std::make_unique<CTabMapView>(data_, nullptr, Options());
        EXPECT_TRUE(view_->Create());
        ctrl_->FireLoaded();
        return *view_;
    }
    std::vector<std::string> Ids(const char* layer, bool lines = false)
    {
        std::vector<std::string> ids;
        const auto& l = ctrl_->layers[layer];
        if (lines)
            for (const auto& [id, line] : l.lines)
                ids.push_back(id);
        else
            for (const auto& [id, point] : l.points)
                ids.push_back(id);
        return ids;
    }
    HistoryStore store_;
};

} // namespace

TEST_F(HistoryTrackMap, TheTrackIsDrawnInSegmentsOfNumberedPoints)
{
    // Two hours between the third and the fourth point: two segments.
    store_.Install("t1", {Point(0, 116.00), Point(30, 116.001), Point(60, 116.002), Point(7260, 116.003),
                          Point(7290, 116.004)});
    CTabMapView& view = MakeHistoryView();
    view.DrawHistoryTrack();
    EXPECT_EQ(Ids("HISTRACK_LINE", true), (std::vector<std::string>{"t1.0", "t1.1"}));
    EXPECT_EQ(Ids("HISTRACK_POINT"),
              (std::vector<std::string>{"t1.0.0", "t1.0.1", "t1.0.2", "t1.1.0", "t1.1.1"}));
    const NuvarLine& line = ctrl_->layers["HISTRACK_LINE"].lines["t1.0"];
    EXPECT_EQ(line.GetPath().size(), 3u);
    EXPECT_EQ(line.GetLineSymbol().color, 255u);
    const NuvarMarker& point = ctrl_->layers["HISTRACK_POINT"].points["t1.1.0"];
    EXPECT_DOUBLE_EQ(point.GetX(), 116.003);
    EXPECT_NE(point.GetImageSymbol().GetUrl().find("HisPoint.gif"), std::string::npos);
    EXPECT_DOUBLE_EQ(ctrl_->centerX, 116.00) << "the map shows the first point";
    EXPECT_EQ(ctrl_->zoom, 10);
    ASSERT_EQ(view.DrawnHistoryPoints().size(), 5u);
    EXPECT_EQ(view.DrawnHistoryPoints().at("t1.1.1").gpsTime, store_.Records()[4].gpsTime);

    view.ClearHistoryTrack();
    EXPECT_TRUE(Ids("HISTRACK_LINE", true).empty());
    EXPECT_TRUE(Ids("HISTRACK_POINT").empty());
    EXPECT_TRUE(view.DrawnHistoryPoints().empty());
}

TEST_F(HistoryTrackMap, TheSatelliteFilterKeepsThePointsTheirPlaceInTheSegment)
{
    store_.Install("t1", {Point(0, 116.00, 3), Point(30, 116.001, 5), Point(60, 116.002, 2), Point(90, 116.003, 6),
                          Point(120, 116.004, 4)});
    CTabMapView& view = MakeHistoryView();
    view.DrawHistoryTrackByStars(4, true);
    EXPECT_EQ(Ids("HISTRACK_POINT"), (std::vector<std::string>{"t1.0.1", "t1.0.3", "t1.0.4"}));
    EXPECT_EQ(ctrl_->layers["HISTRACK_LINE"].lines["t1.0"].GetPath().size(), 3u);
    EXPECT_DOUBLE_EQ(ctrl_->centerX, 116.00) << "centred on the first point, kept or not";
    view.DrawHistoryTrackByStars(3, false);
    EXPECT_EQ(Ids("HISTRACK_POINT"), (std::vector<std::string>{"t1.0.0", "t1.0.2"}));
    // No point of the segment kept: its line still goes to the page, empty.
    view.DrawHistoryTrackByStars(9, true);
    EXPECT_TRUE(Ids("HISTRACK_POINT").empty());
    ASSERT_EQ(Ids("HISTRACK_LINE", true).size(), 1u);
    EXPECT_TRUE(ctrl_->layers["HISTRACK_LINE"].lines["t1.0"].GetPath().empty());
}

TEST_F(HistoryTrackMap, TheReplayMarkerIsOnePerTargetAndTheTrackSurvivesAPageLoad)
{
    AddTarget("t1", 116, 39.9, false);
    store_.Install("t1", {Point(0, 116.00), Point(30, 116.001)});
    CTabMapView& view = MakeHistoryView();
    EXPECT_EQ(Ids("HISTRACK_POINT").size(), 2u) << "a page that loads draws the track of the store";
    TargetInfo target;
    data_.Account().targets.Find("t1", &target);
    view.DrawHistoryPoint(store_.Records()[0], target);
    view.DrawHistoryPoint(store_.Records()[1], target);
    const auto& points = ctrl_->layers["HISTRACK_POINT"].points;
    ASSERT_EQ(points.count("t1"), 1u);
    EXPECT_DOUBLE_EQ(points.at("t1").GetX(), 116.001);
    EXPECT_EQ(points.at("t1").GetLabel().GetText(), "name-t1[" + QStringToAnsi(U("轨迹")) + "]");
    EXPECT_EQ(view.DrawnHistoryPoints().count("t1"), 0u) << "the marker is no track point";

    ctrl_->layers.clear();
    ctrl_->FireLoaded();
    EXPECT_EQ(Ids("HISTRACK_LINE", true), (std::vector<std::string>{"t1.0"}));
    EXPECT_EQ(Ids("HISTRACK_POINT").size(), 2u);
}

TEST_F(HistoryTrackMap, AClickOnATrackPointShowsThatPointsDetails)
{
    FrameServices services;
    services.map = std::make_shared<MapTabMaker>([this](QWidget* parent) -> CTabWnd* {
        auto* view = new CTabMapView(data_, parent, Options());
        view->Create();
        frameView_ = view;
        return view;
    });
    commands_ = std::make_shared<MapToolCommands>(data_);
    services.dialogs = commands_;
    frame_ = std::make_unique<CMainFrame>(std::move(services));
    RegisterMapToolCommands(*frame_, commands_);
    ASSERT_TRUE(frame_->Create());
    frame_->show();
    ProcessPending();
    ctrl_->FireLoaded();
    Gpsinfo point = Point(30, 116.001234);
    point.speed = 47.5;
    store_.Install("t1", {Point(0, 116.0), point});
    frameView_->DrawHistoryTrack();

    ASSERT_EQ(frameView_->DrawnHistoryPoints().count("t1.0.1"), 1u);
    ctrl_->FireClick("HISTRACK_POINT", "t1.0.1");
    ProcessPending();
    const QString text = frame_->PopMessageDlg()->Text();
    EXPECT_TRUE(text.contains(QString::fromStdString(point.gpsTime))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("47.50"))) << text.toStdString();
    // An id that is no drawn point (the replay marker) shows nothing new.
    frame_->PopMessageDlg()->hide();
    ctrl_->FireClick("HISTRACK_POINT", "t1");
    ProcessPending();
    EXPECT_FALSE(frame_->PopMessageDlg()->isVisible());
}
