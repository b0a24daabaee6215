#pragma once
// The map view over a recording control, alone or in a main frame with the map commands, on a
// data manager of the test's own: the map sources "街道图" (0) and "卫星图" (1), targets and
// points of interest added by the test.

#include "FrameTestParts.h"
#include "GuiTestSupport.h"
#include "MapViewTestData.h"
#include "RecordingMapCtrl.h"
#include "../storage/TempFolder.h"

#include "live/CDataManager.h"
#include "storage/icon/IconRegistry.h"
#include "util/TextHelpers.h"
#include "ui/CMainFrame.h"
#include "ui/map/CTabMapView.h"
#include "ui/map/MapToolCommandTable.h"
#include "ui/map/MapToolCommands.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class MapToolFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        if (const char* old = std::getenv("CORVANE_HOME"))
            previousHome_ = old;
        setenv("CORVANE_HOME", home_.path.c_str(), 1);
        PrepareMapViewData(data_);
    }
    void TearDown() override
    {
        frame_.reset();
        view_.reset();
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
        return options;
    }

    // A view of its own whose page has loaded; the visible area is 60..10 north, 70..140 east.
    CTabMapView& MakeView()
    {
        view_ = std::make_unique<CTabMapView>(data_, nullptr, RecordingOptions());
        EXPECT_TRUE(view_->Create());
        ctrl_->FireLoaded();
        return *view_;
    }

    // The main frame with the map tab and the map commands; the page has loaded.
    CMainFrame& MakeFrame(MapToolOptions options = {})
    {
        FrameServices services;
        services.map = std::make_shared<MapTabMaker>([this](QWidget* parent) -> CTabWnd* {
            auto* view = new CTabMapView(data_, parent, RecordingOptions());
            if (!view->Create()) {
                delete view;
                return nullptr;
            }
            frameView_ = view;
            return view;
        });
        services.live = std::make_shared<CachedLiveData>(data_.Live().positions, data_.Account().targets);
        commands_ = std::make_shared<MapToolCommands>(data_, std::move(options));
        services.dialogs = commands_;
        frame_ = std::make_unique<CMainFrame>(std::move(services));
        RegisterMapToolCommands(*frame_, commands_);
        EXPECT_TRUE(frame_->Create());
        frame_->show();
        ProcessPending();
        ctrl_->FireLoaded();
        return *frame_;
    }

    void AddTarget(const std::string& id, double x, double y, bool monitored = true, const std::string& group = "g1")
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
        data_.Live().positions.Update(&position);
        if (monitored)
            data_.Live().monitored.Add(id);
    }

    void AddPoi(const std::string& id, double x, double y, const std::string& type = "")
    {
        Poi poi;
        poi.id = id;
        poi.name = "poi " + id;
        poi.typeId = type;
        poi.longitude = x;
        poi.latitude = y;
        data_.LoadedPois().SetPoi(poi);
    }

    TempFolder home_;
    CDataManager data_;
    RecordingMapCtrl* ctrl_ = nullptr;
    std::unique_ptr<CTabMapView> view_;
    std::shared_ptr<MapToolCommands> commands_;
    std::unique_ptr<CMainFrame> frame_;
    CTabMapView* frameView_ = nullptr;
    std::string previousHome_;
};
