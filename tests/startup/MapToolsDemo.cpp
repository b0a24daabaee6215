// The map of the running program on the real map page, in a virtual display: the simulators with
// the demo fixture, the operator's login, the account's vehicles under monitoring, and what the
// operator does on the map.

#include "ProgramHarness.h"

#include "nuvar/WebMapHarness.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ResourceIds.h"
#include "ui/gps/CGpsPane.h"
#include "ui/map/CTabMapView.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"

#include "CWebMapCtrl.h"

#include <QComboBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QWebEngineView>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace nuvartest;

namespace {

class MapToolsDemo : public testing::Test {
protected:
    void SetUp() override
    {
        // The real map page needs the display, not the offscreen platform of the other tests.
        qputenv("QT_QPA_PLATFORM", "xcb");
        GuiApp();
        SetMessageBoxHook([](const QString&, const QString&, int) { return IDYES; });
        sims = std::make_unique<ProgramHarness>();
        ASSERT_TRUE(sims->started);
        std::filesystem::create_symlink(CORVANE_RUNTIME_MAP, sims->home.Path() + "Map");
        std::ofstream(sims->home.Path() + "Config/Map.xml")
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Map>\n<Source>\n"
               "<MS id=\"0\" title=\"" << "\xe5\x9c\xb0\xe5\x9b\xbe" << "\" source=\"\\page\\index.html\"/>\n"
               "</Source>\n<CenterX>116.39</CenterX>\n<CenterY>39.905</CenterY>\n<Level>8</Level>\n"
               "<CurMapID>0</CurMapID>\n</Map>\n";
        ProgramBackend::Options backendOptions = sims->BackendOptions();
        backendOptions.makeMapCtrl = nullptr; // the browser map control
        backend = std::make_unique<ProgramBackend>(backendOptions);
        CCorvaneApp::Options options;
        options.runLogin = [](CCorvaneApp& a) {
            return ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")});
        };
        sims->push->SetPushRate(400);
        app = std::make_unique<CCorvaneApp>(*backend, video, history, options);
        ASSERT_TRUE(app->InitInstance());
        frame = app->MainFrame();
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen && frame->frameGeometry().size() != screen->availableGeometry().size()) {
            frame->showNormal();
            frame->setGeometry(screen->availableGeometry());
        }
        mapView = qobject_cast<CTabMapView*>(frame->MapView());
        ASSERT_NE(mapView, nullptr);
        page = ViewOf(*dynamic_cast<CWebMapCtrl*>(mapView->GetMapCtrl()));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return Js("nuvarMap.layers.length").toInt() == 8; }, 30000));
        ASSERT_TRUE(WaitUntil([&] { return backend->DataManager()->Live().pushLink.IsLoggedIn(); }, 10000));
    }
    void TearDown() override
    {
        if (frame)
            frame->close();
        if (app)
            app->ExitInstance();
        app.reset();
        backend.reset();
        sims.reset();
        SetMessageBoxHook(nullptr);
    }

    CTargetTree* Tree() { return frame->PaneContent<CTargetPane>(res::ID_TARGET_PANE)->Tree(); }

    void MonitorAll()
    {
        Tree()->SelectItem(Tree()->RootItem());
        ASSERT_TRUE(frame->RunCommand(res::ID_TREE_MONITOR));
        const std::size_t all = DemoFixture().root["targets"].size();
        ASSERT_TRUE(WaitUntil([&] { return LayerSize("GPS_LAYER") == static_cast<int>(all); }, 60000))
            << LayerSize("GPS_LAYER");
    }

    QJsonValue Js(const QString& expression)
    {
        return RunJsJson(page, "(function(){ if (!window.nuvarMap) return null; nuvarMap.flush(); return " + expression + "; })()");
    }
    static QString Layer(const char* id)
    {
        return QStringLiteral("nuvarMap.layers.find(function(l){return l.id==='%1';})").arg(QLatin1String(id));
    }
    int LayerSize(const char* id) { return Js(Layer(id) + ".graphics.size").toInt(); }
    // What the operator sees of a layer: its marker icons and cluster bubbles on the page.
    int ShownIcons(const char* layer)
    {
        return Js("(function(l){var p='.leaflet-nuvar-'+l.serial+'-pane ';"
                  "return document.querySelectorAll(p+'.nuvar-icon,'+p+'.nuvar-cluster').length;})(" + Layer(layer) + ")")
            .toInt();
    }

    std::unique_ptr<ProgramHarness> sims;
    std::unique_ptr<ProgramBackend> backend;
    NullVideoLibrary video;
    NullHistoryStore history;
    std::unique_ptr<CCorvaneApp> app;
    CMainFrame* frame = nullptr;
    CTabMapView* mapView = nullptr;
    QWebEngineView* page = nullptr;
};

TEST_F(MapToolsDemo, UnmonitoringTheRootTakesEveryMarkerOffTheMap)
{
    MonitorAll();
    ASSERT_TRUE(Js(Layer("GPS_LAYER") + ".cluster !== null").toBool());
    ASSERT_GT(ShownIcons("GPS_LAYER"), 0);
    Tree()->SelectItem(Tree()->RootItem());
    ASSERT_TRUE(frame->RunCommand(res::ID_TREE_UNMONITOR));
    EXPECT_TRUE(WaitUntil([&] { return LayerSize("GPS_LAYER") == 0; }, 5000)) << LayerSize("GPS_LAYER");
    EXPECT_TRUE(WaitUntil([&] { return ShownIcons("GPS_LAYER") == 0; }, 5000)) << ShownIcons("GPS_LAYER");
    // The refreshes that follow keep it empty.
    WaitUntil([] { return false; }, 3000);
    EXPECT_EQ(LayerSize("GPS_LAYER"), 0);
    EXPECT_EQ(ShownIcons("GPS_LAYER"), 0);
}

// "取消全部监控" while the live list shows one group: the vehicles of the other groups have no
// row, and are unsubscribed all the same, so the refreshes do not bring them back.
TEST_F(MapToolsDemo, UnmonitoringAllEndsEverySubscription)
{
    MonitorAll();
    auto* list = frame->PaneContent<CGpsPane>(res::ID_GPS_PANE);
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GroupCombo()->count(), 2);
    list->GroupCombo()->setCurrentIndex(2);
    list->OnGroupChanged();
    const std::size_t all = DemoFixture().root["targets"].size();
    ASSERT_LT(list->RowTargetIds().size(), all);
    sims->push->Received().Clear();

    ASSERT_TRUE(frame->RunCommand(res::ID_LIST_UNMONITOR_ALL));
    EXPECT_TRUE(WaitUntil([&] { return sims->push->Received().OfKind("unsubscribe").size() == all; }, 10000))
        << sims->push->Received().OfKind("unsubscribe").size();
    WaitUntil([] { return false; }, 1000); // the positions on their way arrive
    const std::uint64_t pushed = sims->push->PushedCount();
    WaitUntil([] { return false; }, 2000);
    EXPECT_EQ(sims->push->PushedCount(), pushed) << "the server no longer sends any of them";
    std::vector<std::string> monitored;
    backend->DataManager()->Live().monitored.GetAll(monitored);
    EXPECT_TRUE(monitored.empty()) << monitored.size() << " came back";
    EXPECT_EQ(LayerSize("GPS_LAYER"), 0);
    EXPECT_EQ(ShownIcons("GPS_LAYER"), 0);
    EXPECT_TRUE(list->RowTargetIds().empty());
}

} // namespace
