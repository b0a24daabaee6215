#include "FrameTestParts.h"
#include "GuiTestSupport.h"
#include "MapViewTestData.h"
#include "RecordingMapCtrl.h"

#include "live/CDataManager.h"
#include "util/TextHelpers.h"
#include "storage/icon/IconRegistry.h"
#include "ui/CMainFrame.h"
#include "ui/base/ResourceIds.h"
#include "ui/map/CTabMapView.h"

#include <QAction>
#include <QMenu>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace maplayer;

class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        if (const char* old = std::getenv("CORVANE_HOME"))
            previousHome_ = old;
        setenv("CORVANE_HOME", "/opt/App", 1);
        PrepareMapViewData(data_);
    }
    void TearDown() override
    {
        IconRegistry::DeleteInstance();
        if (previousHome_.empty())
            unsetenv("CORVANE_HOME");
        else
            setenv("CORVANE_HOME", previousHome_.c_str(), 1);
    }

    CTabMapView::Options RecordingOptions()
    {
        CTabMapView::Options options;
        options.makeMapCtrl = [this](QWidget* parent) {
            ctrl_ = new RecordingMapCtrl(parent);
            return ctrl_;
        };
        options.popCircleTime = std::chrono::milliseconds(1000);
        return options;
    }

    // A created view over a recording control whose page has loaded.
    std::unique_ptr<CTabMapView> MakeView()
    {
        auto view = std::make_unique<CTabMapView>(data_, nullptr, RecordingOptions());
        EXPECT_TRUE(view->Create());
        ctrl_->FireLoaded();
        return view;
    }

    void AddTarget(const std::string& id, const std::string& group, double x, double y, bool monitored = true)
    {
        TargetInfo target;
        target.id = id;
        target.name = "name-" + id;
        target.groupId = group;
        data_.Account().targets.Add(id, target, true);
        Gpsinfo position;
        position.targetId = id;
        position.longitude = x;
        position.latitude = y;
        position.speed = 30;
        position.satellites = 8;
        position.direction = 90;
        data_.Live().positions.Update(&position);
        if (monitored)
            data_.Live().monitored.Add(id);
    }

    static TargetInfo Target(const std::string& id)
    {
        TargetInfo target;
        target.id = id;
        target.name = "name-" + id;
        return target;
    }
    static Gpsinfo At(double x, double y, int direction = 0)
    {
        Gpsinfo position;
        position.longitude = x;
        position.latitude = y;
        position.direction = direction;
        position.satellites = 8;
        return position;
    }

    CDataManager data_;
    RecordingMapCtrl* ctrl_ = nullptr;
    std::string previousHome_;
};

TEST_F(MapViewTest, CreationOpensTheCurrentSourceAndEveryPageLoadBuildsTheLayersThenRestoresTheView)
{
    CTabMapView view(data_, nullptr, RecordingOptions());
    ASSERT_TRUE(view.Create());
    EXPECT_TRUE(ctrl_->AllListenersSet());
    EXPECT_EQ(ctrl_->source, "/opt/App/Map/page/index.html");
    EXPECT_EQ(view.GetMapSourceId(), "0");
    EXPECT_EQ(view.windowTitle(), U("街道图"));

    for (int load = 0; load < 2; ++load) {
        ctrl_->log.clear();
        ctrl_->FireLoaded();
        const std::vector<std::string> expected = {"GPS_LAYER@-1",     "HISTORY_LAYER@-1", "TIP_LAYER@-1",
                                                   "GPS_LOCKED_LAYER@-1", "POI_LAYER@-1",   "HISTRACK_LINE@-1",
                                                   "HISTRACK_POINT@-1", "DRAW_LAYER@-1"};
        EXPECT_EQ(ctrl_->CallsOf("AddLayer"), expected) << "load " << load;
        ASSERT_GE(ctrl_->log.size(), 10u);
        EXPECT_EQ(ctrl_->log[8], std::make_pair(std::string("SetCenter"), std::string("120.152086,30.297688")));
        EXPECT_EQ(ctrl_->log[9], std::make_pair(std::string("SetZoom"), std::string("7")));
        // The points of interest (shown from the start) and the live layer follow at once.
        EXPECT_EQ(ctrl_->CallsOf("ClearOnLayer"), (std::vector<std::string>{"POI_LAYER", "GPS_LAYER"}));
    }
}

TEST_F(MapViewTest, WithoutAUsableCurrentSourceNoPageIsOpened)
{
    struct Case {
        const char* name;
        const char* currentId;
        const char* sourceText;
    };
    const Case cases[] = {
        {"unknown id", "7", "\\page\\index.html"},
        {"empty source text", "0", ""},
    };
    for (const Case& c : cases) {
        data_.Map().config.CurMapID = c.currentId;
        data_.Map().config.sources["0"].source = c.sourceText;
        CTabMapView view(data_, nullptr, RecordingOptions());
        ASSERT_TRUE(view.Create()) << c.name;
        EXPECT_TRUE(ctrl_->CallsOf("SetMapSource").empty()) << c.name;
        EXPECT_TRUE(view.GetMapSourceId().empty()) << c.name;
        if (std::string(c.sourceText).empty()) {
            EXPECT_FALSE(view.LoadMapSource(data_.Map().config.sources["0"])) << c.name;
        }
    }
}

TEST_F(MapViewTest, AControlThatCannotBeMadeFailsTheCreation)
{
    CTabMapView::Options options;
    options.makeMapCtrl = [](QWidget*) -> IMapCtrl* { return nullptr; };
    CTabMapView view(data_, nullptr, options);
    EXPECT_FALSE(view.Create());
    EXPECT_EQ(view.GetMapCtrl(), nullptr);
    // Drawing on a view without a control is harmless.
    view.RedrawGpsLayer();
    view.DrawLockedTarget(At(120, 30), Target("t1"));
    EXPECT_EQ(view.GetZoom(), -1);
}

TEST_F(MapViewTest, SwitchingSourcesTwiceReturnsToTheFirstAtTheViewLastSeenOnTheSecond)
{
    auto view = MakeView();
    ctrl_->centerX = 116.4;
    ctrl_->centerY = 39.9;
    ctrl_->zoom = 12;
    view->SaveMapView();
    ASSERT_TRUE(view->LoadMapSource(data_.Map().config.sources["1"]));
    EXPECT_EQ(ctrl_->source, "http://127.0.0.1:9/map.html");
    EXPECT_EQ(view->windowTitle(), U("卫星图"));
    ctrl_->FireLoaded();
    EXPECT_EQ(ctrl_->zoom, 12);

    ctrl_->centerX = 121.5;
    ctrl_->centerY = 31.2;
    ctrl_->zoom = 9;
    view->SaveMapView();
    ASSERT_TRUE(view->LoadMapSource(data_.Map().config.sources["0"]));
    ctrl_->centerX = ctrl_->centerY = 0;
    ctrl_->zoom = 3;
    ctrl_->FireLoaded();
    EXPECT_EQ(view->GetMapSourceId(), "0");
    EXPECT_DOUBLE_EQ(ctrl_->centerX, 121.5);
    EXPECT_DOUBLE_EQ(ctrl_->centerY, 31.2);
    EXPECT_EQ(ctrl_->zoom, 9);

    // A switch while the page has not answered yet keeps the view kept before.
    ctrl_->zoom = -1;
    view->SaveMapView();
    view->LoadMapSource(data_.Map().config.sources["1"]);
    ctrl_->FireLoaded();
    EXPECT_EQ(ctrl_->zoom, 9);
}

TEST_F(MapViewTest, LiveLayerShowsTheMonitoredTargetsOfTheShownGroupInsideTheVisibleArea)
{
    AddTarget("a", "000100010001", 120, 30);
    AddTarget("b", "000100010002", 121, 31);
    AddTarget("outside", "000100010001", 150, 30); // right of the visible area
    AddTarget("unmonitored", "000100010001", 120, 30, false);
    data_.Live().monitored.Add("unknown"); // not in the target cache
    TargetInfo noPosition = Target("noposition");
    data_.Account().targets.Add("noposition", noPosition, true);
    data_.Live().monitored.Add("noposition");
    auto view = MakeView();

    struct Case {
        const char* filter;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"", {"a", "b"}},
        {"000100010001", {"a"}},
        {"0001000100", {}}, // a parent group does not match its sub-groups
    };
    for (const Case& c : cases) {
        data_.Live().monitored.SetGroupFilter(c.filter);
        view->RedrawGpsLayer();
        std::vector<std::string> shown;
        for (const auto& point : ctrl_->layers["GPS_LAYER"].points)
            shown.push_back(point.first);
        EXPECT_EQ(shown, c.shown) << "filter '" << c.filter << "'";
    }

    // The live list's group change empties the layer before its group is drawn again.
    data_.Live().monitored.SetGroupFilter("");
    view->RedrawGpsLayer();
    ASSERT_FALSE(ctrl_->layers["GPS_LAYER"].points.empty());
    static_cast<IFrameMapView&>(*view).ClearGpsLayer();
    EXPECT_TRUE(ctrl_->layers["GPS_LAYER"].points.empty());
}

TEST_F(MapViewTest, TargetMarkerCarriesTheStateIconHeadingAndDisplayNameInTheStyle)
{
    AddTarget("a", "000100010001", 120.5, 30.25);
    TargetInfo target;
    data_.Account().targets.Find("a", &target);
    target.customName = Utf8ToAnsi("浙A12345");
    target.showCustomName = true;
    data_.Account().targets.Add("a", target, true);
    auto view = MakeView();

    const NuvarMarker* marker = ctrl_->Point("GPS_LAYER", "a");
    ASSERT_NE(marker, nullptr);
    EXPECT_DOUBLE_EQ(marker->GetX(), 120.5);
    EXPECT_DOUBLE_EQ(marker->GetY(), 30.25);
    EXPECT_EQ(marker->GetSymbolType(), SymbolImage);
    EXPECT_EQ(marker->GetImageSymbol().GetUrl(), "/opt/App/Map/\\NormalRun.GIF");
    EXPECT_EQ(marker->GetImageSymbol().GetSize(), 15u);
    EXPECT_EQ(marker->GetImageSymbol().GetAngle(), 90);
    EXPECT_TRUE(marker->HasLabel());
    EXPECT_EQ(marker->GetLabel().GetText(), Utf8ToAnsi("浙A12345"));
    EXPECT_EQ(marker->GetLabel().bkColor, data_.Map().symbolStyle.MarkerLabel().bkColor);

    // A stopped target in alarm without a fix takes the icon of that state, from its own set.
    IconSet own;
    own.id = "a";
    own.icons[kIconStop | kIconInvalid | kIconAlarm] = "\\Mine.GIF";
    IconRegistry::GetInstance().SetTargetIcons(own);
    Gpsinfo stopped = At(120.5, 30.25);
    stopped.satellites = 0;
    stopped.alarmCode = 3;
    EXPECT_EQ(view->BuildTargetMarker(stopped, target).GetImageSymbol().GetUrl(), "/opt/App/Map/\\Mine.GIF");
}

TEST_F(MapViewTest, ClusteringIsOnOnlyAboveOneHundredMarkersInView)
{
    struct Case {
        int inView;
        int outOfView;
        int redraws;
        bool clustered;
        std::size_t enables;
        int thenLeaving = 0; // targets that then move out of view before one more redraw
    };
    const Case cases[] = {
        {100, 5, 1, false, 0},
        {101, 0, 1, true, 1},
        {101, 0, 2, true, 1}, // already on: not enabled again
        {0, 0, 1, false, 0},
        {101, 0, 1, false, 1, 1}, // back to 100 in view: off again
    };
    for (const Case& c : cases) {
        CDataManager data;
        data.Map().symbolStyle = data_.Map().symbolStyle;
        for (int i = 0; i < c.inView + c.outOfView; ++i) {
            const std::string id = "t" + std::to_string(i);
            TargetInfo target = Target(id);
            data.Account().targets.Add(id, target, true);
            Gpsinfo position = At(i < c.inView ? 100 + i * 0.01 : 10, 30);
            position.targetId = id;
            data.Live().positions.Update(&position);
            data.Live().monitored.Add(id);
        }
        CTabMapView view(data, nullptr, RecordingOptions());
        ASSERT_TRUE(view.Create());
        ctrl_->FireLoaded();
        for (int i = 1; i < c.redraws; ++i)
            view.RedrawGpsLayer();
        if (c.thenLeaving > 0) {
            ASSERT_TRUE(ctrl_->clustered["GPS_LAYER"]);
            for (int i = 0; i < c.thenLeaving; ++i) {
                Gpsinfo away = At(10, 30);
                away.targetId = "t" + std::to_string(i);
                data.Live().positions.Update(&away);
            }
            view.RedrawGpsLayer();
        }
        const std::string what = std::to_string(c.inView) + " in view, " + std::to_string(c.redraws) + " redraws, " +
                                 std::to_string(c.thenLeaving) + " leaving";
        EXPECT_EQ(ctrl_->PointCount("GPS_LAYER"), static_cast<std::size_t>(c.inView - c.thenLeaving)) << what;
        EXPECT_EQ(ctrl_->clustered["GPS_LAYER"], c.clustered) << what;
        EXPECT_EQ(ctrl_->CallsOf("EnableCluster").size(), c.enables) << what;
        if (c.enables) {
            EXPECT_DOUBLE_EQ(ctrl_->cluster.GetAlpha(), 0.6);
            EXPECT_EQ(ctrl_->cluster.color, 0x9696FFu) << "red 150, green 150, blue 255 as the page takes it";
        }
        // The clustering is set on the emptied layer before its markers come (a page that draws
        // a thousand markers one by one and then gathers them takes seconds).
        // Nor is the page asked anything between the emptying and the markers: the question
        // would make the page show the emptied layer until the markers came.
        bool markerBeforeCluster = false;
        bool markerSinceClear = false;
        bool askedWhileEmpty = false;
        bool emptied = false;
        for (const auto& [op, what] : ctrl_->log) {
            if (op == "ClearOnLayer" && what == "GPS_LAYER")
                emptied = true;
            else if (op == "SetPoint")
                emptied = false;
            else if (op == "IsClusterEnabled")
                askedWhileEmpty = askedWhileEmpty || emptied;
            if (op == "ClearOnLayer" && what == "GPS_LAYER")
                markerSinceClear = false;
            else if (op == "SetPoint" && what.rfind("GPS_LAYER/", 0) == 0)
                markerSinceClear = true;
            else if ((op == "EnableCluster" || op == "DisableCluster") && what == "GPS_LAYER")
                markerBeforeCluster = markerBeforeCluster || markerSinceClear;
        }
        EXPECT_FALSE(markerBeforeCluster) << what;
        EXPECT_FALSE(askedWhileEmpty) << what;
    }
}

// Thousands of vehicles in view: the live layer is drawn in slices between which the window
// answers. The markers on the page stay while the slices replace them, those no longer shown go
// at the end, and what changes between slices (a target taken out, the layer emptied for another
// group, a newer redraw) is followed.
TEST_F(MapViewTest, ALargeLiveLayerIsRedrawnInSlicesThatFollowWhatChangesMeanwhile)
{
    const int fleet = 2500;
    const auto id = [](int i) { return "t" + std::to_string(i); };
    for (int i = 0; i < fleet; ++i)
        AddTarget(id(i), "000100010001", 100 + (i % 50) * 0.2, 20 + (i / 50) * 0.2);
    auto view = MakeView(); // the page load draws the layer
    EXPECT_LT(ctrl_->PointCount("GPS_LAYER"), static_cast<std::size_t>(fleet)) << "one slice at once, not all";
    ASSERT_TRUE(WaitFor([&] { return ctrl_->PointCount("GPS_LAYER") == static_cast<std::size_t>(fleet); }));
    EXPECT_TRUE(ctrl_->clustered["GPS_LAYER"]);

    // t0 drives out of view, t1 leaves monitoring before the redraw, the last one while its
    // slice waits: all three are gone at its end, and the layer was never emptied.
    Gpsinfo away;
    data_.Live().positions.Get(id(0), &away);
    away.longitude = 10;
    data_.Live().positions.Update(&away);
    data_.Live().monitored.Remove(id(1));
    ctrl_->log.clear();
    view->RedrawGpsLayer();
    data_.Live().monitored.Remove(id(fleet - 1));
    ASSERT_TRUE(WaitFor([&] { return ctrl_->PointCount("GPS_LAYER") == static_cast<std::size_t>(fleet - 3); }))
        << ctrl_->PointCount("GPS_LAYER");
    ProcessPending();
    EXPECT_EQ(ctrl_->PointCount("GPS_LAYER"), static_cast<std::size_t>(fleet - 3));
    for (int gone : {0, 1, fleet - 1})
        EXPECT_EQ(ctrl_->Point("GPS_LAYER", id(gone)), nullptr) << id(gone);
    EXPECT_TRUE(ctrl_->CallsOf("ClearOnLayer").empty());

    // Two redraws in a row: the second one's slices draw the layer, once.
    ctrl_->log.clear();
    view->RedrawGpsLayer();
    view->RedrawGpsLayer();
    ProcessPending();
    EXPECT_EQ(ctrl_->PointCount("GPS_LAYER"), static_cast<std::size_t>(fleet - 3));
    EXPECT_EQ(ctrl_->CallsOf("SetPoint").size(), 1000u + (fleet - 3)) << "the first redraw stopped after its first slice";

    // The layer emptied while slices wait (the live list shows another group): they stop.
    view->RedrawGpsLayer();
    static_cast<IFrameMapView&>(*view).ClearGpsLayer();
    ProcessPending();
    EXPECT_EQ(ctrl_->PointCount("GPS_LAYER"), 0u);
}

TEST_F(MapViewTest, APageThatGivesNoAnswerKeepsTheLiveMarkersAndTheZoomItHas)
{
    AddTarget("a", "000100010001", 120, 30);
    AddTarget("b", "000100010001", 121, 30);
    auto view = MakeView();
    ASSERT_EQ(ctrl_->PointCount("GPS_LAYER"), 2u);
    ctrl_->zoom = 12;
    ctrl_->answers = false;
    ctrl_->log.clear();

    view->RedrawGpsLayer();
    EXPECT_EQ(ctrl_->PointCount("GPS_LAYER"), 2u) << "the markers stay until the next refresh";
    EXPECT_TRUE(ctrl_->CallsOf("ClearOnLayer").empty());
    EXPECT_TRUE(ctrl_->CallsOf("DisableCluster").empty());

    view->DrawLockedTarget(At(120.5, 30.5), Target("a"));
    EXPECT_TRUE(ctrl_->CallsOf("SetZoom").empty());
    EXPECT_EQ(ctrl_->zoom, 12);
    EXPECT_DOUBLE_EQ(ctrl_->centerX, 120.5) << "the map still follows the locked target";
}

TEST_F(MapViewTest, LockedTargetDrawsItsMarkersAndATrailFromTheSecondPositionOn)
{
    AddTarget("k", "000100010001", 120, 30);
    auto view = MakeView();
    ASSERT_NE(ctrl_->Point("GPS_LAYER", "k"), nullptr);
    ctrl_->zoom = 8;
    ctrl_->log.clear();

    view->DrawLockedTarget(At(120.1, 30.1, 45), Target("k"));
    ASSERT_NE(ctrl_->Point("GPS_LOCKED_LAYER", "k"), nullptr);
    const NuvarMarker* tip = ctrl_->Point("GPS_LOCKED_LAYER", "LoakedTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->HasLabel());
    EXPECT_EQ(tip->GetImageSymbol().GetUrl(), "/opt/App/Map/Lock.gif");
    EXPECT_EQ(tip->GetImageSymbol().GetSize(), 20u);
    EXPECT_DOUBLE_EQ(tip->GetX(), 120.1);
    EXPECT_EQ(ctrl_->Point("GPS_LAYER", "k"), nullptr) << "the live marker gives way to the locked one";
    EXPECT_EQ(ctrl_->CallsOf("ClearOnLayer"), (std::vector<std::string>{"HISTRACK_POINT", "HISTRACK_LINE"}));
    EXPECT_TRUE(ctrl_->CallsOf("SetLine").empty());
    EXPECT_DOUBLE_EQ(ctrl_->centerX, 120.1);
    EXPECT_EQ(ctrl_->zoom, 10);

    ctrl_->zoom = 12;
    view->DrawLockedTarget(At(120.2, 30.2, 135), Target("k"));
    const NuvarLine* segment = ctrl_->Line("HISTRACK_LINE", "k.0");
    ASSERT_NE(segment, nullptr);
    ASSERT_EQ(segment->GetPath().size(), 2u);
    EXPECT_DOUBLE_EQ(segment->GetPath()[0].x, 120.1);
    EXPECT_DOUBLE_EQ(segment->GetPath()[1].y, 30.2);
    EXPECT_EQ(segment->GetLineSymbol().color, 255u);
    EXPECT_EQ(segment->GetLineSymbol().GetSize(), 3u);
    EXPECT_FALSE(segment->HasLabel());
    const NuvarMarker* point = ctrl_->Point("HISTRACK_POINT", "k.0.0");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetImageSymbol().GetUrl(), "/opt/App/Map/HisPoint.gif");
    EXPECT_EQ(point->GetImageSymbol().GetSize(), 8u);
    EXPECT_EQ(point->GetImageSymbol().GetAngle(), 135);
    EXPECT_FALSE(point->HasLabel());
    EXPECT_EQ(view->TrailSegment(), 1);
    EXPECT_EQ(view->TrailPoint(), 1);
    EXPECT_EQ(ctrl_->zoom, 12) << "a closer zoom is kept";
}

TEST_F(MapViewTest, TrailRestartsAfterAPositionAtLongitudeZeroAndAfterAClearButCountsOnUntilReset)
{
    auto view = MakeView();
    const TargetInfo k = Target("k");
    view->DrawLockedTarget(At(120.1, 30.1), k);
    view->DrawLockedTarget(At(120.2, 30.2), k);          // segment 0
    view->DrawLockedTarget(At(0.0, 0.0), k);             // segment 1, ending at 0, 0
    EXPECT_EQ(view->LastLockedLongitude(), 0.0);
    ctrl_->log.clear();
    view->DrawLockedTarget(At(120.3, 30.3), k);          // starts anew
    EXPECT_TRUE(ctrl_->CallsOf("SetLine").empty());
    EXPECT_EQ(ctrl_->PointCount("HISTRACK_POINT"), 0u);

    view->ClearLockedTrack();
    EXPECT_EQ(ctrl_->CallsOf("ClearOnLayer").back(), "GPS_LOCKED_LAYER");
    EXPECT_EQ(ctrl_->PointCount("GPS_LOCKED_LAYER"), 0u);
    view->DrawLockedTarget(At(120.4, 30.4), k);
    view->DrawLockedTarget(At(120.5, 30.5), k);
    EXPECT_NE(ctrl_->Line("HISTRACK_LINE", "k.2"), nullptr) << "the counters survive a clear";
    EXPECT_NE(ctrl_->Point("HISTRACK_POINT", "k.2.2"), nullptr);

    view->ResetLockedTrail();
    EXPECT_EQ(view->TrailSegment(), 0);
    EXPECT_EQ(view->TrailPoint(), 0);
    view->DrawLockedTarget(At(120.6, 30.6), k);
    view->DrawLockedTarget(At(120.7, 30.7), k);
    EXPECT_NE(ctrl_->Line("HISTRACK_LINE", "k.0"), nullptr);
}

TEST_F(MapViewTest, QueueTakesUpdatesFromAnyThreadAndOneDrainDrawsThemAll)
{
    auto view = MakeView();
    std::vector<std::thread> feeders;
    std::atomic<int> accepted{0};
    for (int t = 0; t < 4; ++t) {
        feeders.emplace_back([&, t] {
            for (int i = 0; i < 250; ++i) {
                if (view->PushGps(Target("k"), At(100 + t + i * 0.001, 30), true))
                    ++accepted;
            }
        });
    }
    for (std::thread& feeder : feeders)
        feeder.join();
    EXPECT_TRUE(view->PushGps(Target("free"), At(120, 30), false)) << "the 1001st update still fits";
    EXPECT_FALSE(view->PushGps(Target("k"), At(120, 30), true)) << "beyond 1001 waiting updates are refused";
    EXPECT_EQ(accepted.load(), 1000);

    // One drain request draws every waiting update; the requests still posted find nothing left.
    EXPECT_EQ(view->OnUpdateQueue(), 1);
    EXPECT_EQ(view->UpdateQueue().Size(), 0u);
    EXPECT_EQ(ctrl_->CallsOf("SetLine").size(), 999u) << "every locked update after the first draws a segment";
    EXPECT_NE(ctrl_->Point("GPS_LAYER", "free"), nullptr);
    const std::size_t calls = ctrl_->log.size();
    ProcessPending();
    EXPECT_EQ(ctrl_->log.size(), calls);
    EXPECT_EQ(view->OnUpdateQueue(), 1);
}

TEST_F(MapViewTest, UpdatesQueuedWhileTheViewWaitsForThePageAreDrawnAfterThoseItHolds)
{
    auto view = MakeView();
    bool pushed = false;
    ctrl_->whileAnswering = [&] {
        if (pushed)
            return;
        pushed = true;
        view->PushGps(Target("k"), At(103, 30), true);
        ProcessPending();
    };
    view->PushGps(Target("k"), At(101, 30), true);
    view->PushGps(Target("k"), At(102, 30), true);
    ProcessPending();
    ctrl_->whileAnswering = nullptr;

    const NuvarLine* first = ctrl_->Line("HISTRACK_LINE", "k.0");
    const NuvarLine* second = ctrl_->Line("HISTRACK_LINE", "k.1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_DOUBLE_EQ(first->GetPath()[0].x, 101);
    EXPECT_DOUBLE_EQ(first->GetPath()[1].x, 102);
    EXPECT_DOUBLE_EQ(second->GetPath()[1].x, 103);
    EXPECT_EQ(view->UpdateQueue().Size(), 0u);
}

TEST_F(MapViewTest, ThePopCircleMarksAPointAndGoesAfterItsTimeCountedFromTheLastShow)
{
    auto view = MakeView();
    EXPECT_EQ(view->ShowPopCircle(120.3, 30.3), 1);
    const NuvarMarker* circle = ctrl_->Point("TIP_LAYER", "POP_CIRCLE");
    ASSERT_NE(circle, nullptr);
    EXPECT_FALSE(circle->HasLabel());
    EXPECT_EQ(circle->GetImageSymbol().GetUrl(), "/opt/App/Map/Focus.gif");
    EXPECT_EQ(circle->GetImageSymbol().GetSize(), 15u);

    QElapsedTimer clock;
    clock.start();
    WaitFor([&] { return clock.elapsed() >= 600; });
    ctrl_->pointResult = 0;
    EXPECT_EQ(view->ShowPopCircle(120.4, 30.4), 0) << "the control's result is passed on";
    clock.restart();
    WaitFor([&] { return clock.elapsed() >= 600; });
    ASSERT_NE(ctrl_->Point("TIP_LAYER", "POP_CIRCLE"), nullptr) << "showing again restarts the time";
    EXPECT_DOUBLE_EQ(ctrl_->Point("TIP_LAYER", "POP_CIRCLE")->GetX(), 120.4);
    EXPECT_TRUE(WaitFor([&] { return ctrl_->Point("TIP_LAYER", "POP_CIRCLE") == nullptr; }));
}

// --- In the main frame ---

class MapViewInFrameTest : public MapViewTest {
protected:
    std::unique_ptr<CMainFrame> MakeFrame()
    {
        struct Details : NullFrameDialogs {
            explicit Details(std::vector<Gpsinfo>& shown) : shown(shown) {}
            void ShowTargetInfo(const Gpsinfo& position) override { shown.push_back(position); }
            std::vector<Gpsinfo>& shown;
        };
        FrameServices services;
        services.map = std::make_shared<MapTabMaker>([this](QWidget* parent) -> CTabWnd* {
            auto* view = new CTabMapView(data_, parent, RecordingOptions());
            if (!view->Create()) {
                delete view;
                return nullptr;
            }
            view_ = view;
            return view;
        });
        services.dialogs = std::make_shared<Details>(shownInfo_);
        services.live = std::make_shared<CachedLiveData>(data_.Live().positions, data_.Account().targets);
        auto frame = std::make_unique<CMainFrame>(std::move(services));
        EXPECT_TRUE(frame->Create());
        frame->show();
        ProcessPending();
        ctrl_->FireLoaded();
        return frame;
    }

    CTabMapView* view_ = nullptr;
    std::vector<Gpsinfo> shownInfo_;
};

TEST_F(MapViewInFrameTest, TheMapTabIsTheViewTitledAfterItsSource)
{
    auto frame = MakeFrame();
    EXPECT_EQ(frame->MapView(), view_);
    EXPECT_EQ(view_->windowTitle(), U("街道图"));
    frame->resize(1000, 700);
    ProcessPending();
    EXPECT_EQ(ctrl_->placed, QRect(QPoint(0, 0), view_->size())) << "the control fills the view";
}

TEST_F(MapViewInFrameTest, RightClickOnATargetMarkerOpensTheMapPopUpForThatTarget)
{
    AddTarget("a", "000100010001", 120, 30);
    data_.SetLockedTarget("locked-one");
    auto frame = MakeFrame();
    bool ranLock = false;
    frame->SetCommandHandler(res::ID_MAPMENU_LOCK, [&] { ranLock = true; }, [](CommandState& state) {
        state.hasText = true;
        state.text = U("解除锁定");
    });

    struct Case {
        const char* layer;
        const char* graphic;
        std::string context; // empty: no menu
    };
    const Case cases[] = {
        {"GPS_LAYER", "a", "a"},
        {"GPS_LAYER", "车1", Utf8ToAnsi("车1")},
        {"GPS_LOCKED_LAYER", "LoakedTip", "locked-one"},
        {"GPS_LOCKED_LAYER", "locked-one", "locked-one"},
        {"POI_LAYER", "poi-1", ""},
        {"HISTRACK_POINT", "k.0.0", ""},
        {"DRAW_LAYER", "MEASURE", ""},
    };
    for (const Case& c : cases) {
        frame->SetContextTargetId("before");
        if (view_->MarkerMenu())
            view_->MarkerMenu()->hide();
        ctrl_->FireRClick(c.layer, c.graphic);
        const bool shown = view_->MarkerMenu() && view_->MarkerMenu()->isVisible();
        EXPECT_EQ(shown, !c.context.empty()) << c.layer << "/" << c.graphic;
        EXPECT_EQ(frame->ContextTargetId(), c.context.empty() ? "before" : c.context) << c.layer << "/" << c.graphic;
    }

    QMenu* menu = view_->MarkerMenu();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    QList<int> ids;
    for (QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        ids << CommandIdOf(action);
        if (!action->isSeparator() && CommandIdOf(action) != res::ID_MAPMENU_LOCK) {
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString() << ": no handler yet";
        }
    }
    EXPECT_EQ(texts, QStringList({U("取消监控"), U("解除锁定"), "-", U("查看轨迹"), "-", U("发送短信"), U("发送设备指令"),
                                  "-", U("规则"), U("图标")}));
    EXPECT_EQ(ids, QList<int>({32954, 32955, -1, 32956, -1, 32957, 32958, -1, 32959, 32965}));

    QAction* lock = menu->actions().at(1);
    EXPECT_TRUE(lock->isEnabled());
    lock->trigger();
    EXPECT_TRUE(ranLock) << "the items run the frame's commands";
    menu->hide();
}

TEST_F(MapViewInFrameTest, ClickOnALiveMarkerShowsTheTargetsDetailsWhenItHasAPosition)
{
    AddTarget("a", "000100010001", 120, 30);
    TargetInfo stale = Target("stale");
    data_.Account().targets.Add("stale", stale, true);
    auto frame = MakeFrame();

    ctrl_->FireClick("GPS_LAYER", "a");
    ctrl_->FireClick("GPS_LAYER", "stale");
    ctrl_->FireClick("GPS_LOCKED_LAYER", "a");
    ctrl_->FireClick("TIP_LAYER", "POP_CIRCLE");
    ASSERT_EQ(shownInfo_.size(), 1u);
    EXPECT_EQ(shownInfo_[0].targetId, "a");
}

TEST_F(MapViewInFrameTest, LocatingATargetCirclesItAndDrawsItsMarker)
{
    AddTarget("a", "000100010001", 125, 35, false);
    auto frame = MakeFrame();
    ctrl_->zoom = 5;
    frame->LocateTarget("a");
    EXPECT_EQ(ctrl_->zoom, 10);
    EXPECT_DOUBLE_EQ(ctrl_->centerX, 125);
    ASSERT_NE(ctrl_->Point("TIP_LAYER", "POP_CIRCLE"), nullptr);
    EXPECT_DOUBLE_EQ(ctrl_->Point("TIP_LAYER", "POP_CIRCLE")->GetY(), 35);
    EXPECT_NE(ctrl_->Point("GPS_LAYER", "a"), nullptr);
}

} // namespace
