// The map view on the real map page: what the operator sees after a page load and a refresh.

#include "nuvar/WebMapHarness.h"

#include "live/CDataManager.h"
#include "storage/icon/IconRegistry.h"
#include "ui/map/CTabMapView.h"

#include "CWebMapCtrl.h"
#include "IMapCtrl.h"

#include <QDir>
#include <QFileInfo>
#include <QWebEngineView>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

using namespace nuvartest;

namespace {

class MapViewPage : public testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is the build's, where the map page was copied.
        const QString programFolder =
            QFileInfo(QStringLiteral(NUVAR_MAP_PAGE)).dir().absoluteFilePath(QStringLiteral("../.."));
        setenv("CORVANE_HOME", QDir::cleanPath(programFolder).toUtf8().constData(), 1);

        data.Map().symbolStyle.LoadDefaults();
        data.Map().config.sources.clear();
        data.Map().config.sources["0"] = MapSource{"0", "page", "\\page\\index.html"};
        data.Map().config.CurMapID = "0";
        data.Map().config.CenterX = 120;
        data.Map().config.CenterY = 30;
        data.Map().config.Level = 9;
        IconSet global;
        global.id = GlobalIconSetId();
        for (const BuiltInIcon& icon : kBuiltInIcons)
            global.icons[icon.state] = icon.icon;
        IconRegistry::GetInstance().SetGlobalIcons(global);
    }
    void TearDown() override
    {
        view.reset();
        IconRegistry::DeleteInstance();
    }

    void AddTarget(const std::string& id, double x, double y)
    {
        TargetInfo target;
        target.id = id;
        target.name = "car " + id;
        data.Account().targets.Add(target.id, target, true);
        Gpsinfo position;
        position.targetId = target.id;
        position.longitude = x;
        position.latitude = y;
        position.speed = 20;
        position.satellites = 9;
        data.Live().positions.Update(&position);
        data.Live().monitored.Add(target.id);
    }

    // Opens the view on the page and waits for the page load's layers.
    void Open()
    {
        view = std::make_unique<CTabMapView>(data, nullptr);
        view->resize(800, 600);
        ASSERT_TRUE(view->Create());
        view->show();
        auto* ctrl = dynamic_cast<CWebMapCtrl*>(view->GetMapCtrl());
        ASSERT_NE(ctrl, nullptr);
        page = ViewOf(*ctrl);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return Js("nuvarMap.layers.length").toInt() == 8; }, 20000))
            << "the page load made the layers";
    }

    QJsonValue Js(const QString& expression)
    {
        return RunJsJson(page, "(function(){ if (!window.nuvarMap) return null; nuvarMap.flush(); return " + expression + "; })()");
    }
    static QString Layer(const char* id)
    {
        return QStringLiteral("nuvarMap.layers.find(function(l){return l.id==='%1';})").arg(QLatin1String(id));
    }
    // What the operator sees of a layer: its marker icons and cluster bubbles on the page.
    int ShownIcons(const char* layer)
    {
        return Js("(function(l){var p='.leaflet-nuvar-'+l.serial+'-pane ';"
                  "return document.querySelectorAll(p+'.nuvar-icon,'+p+'.nuvar-cluster').length;})(" + Layer(layer) + ")")
            .toInt();
    }

    CDataManager data;
    std::unique_ptr<CTabMapView> view;
    QWebEngineView* page = nullptr;
};

TEST_F(MapViewPage, ThePageGetsTheLayersTheLiveMarkersWithTheirStateIconsAndTheLockedTrail)
{
    for (int i = 0; i < 3; ++i)
        AddTarget("t" + std::to_string(i), 120 + i * 0.01, 30);
    Open();
    EXPECT_EQ(Js("nuvarMap.layers.map(function(l){return l.id;}).join()").toString(),
              "GPS_LAYER,HISTORY_LAYER,TIP_LAYER,GPS_LOCKED_LAYER,POI_LAYER,HISTRACK_LINE,HISTRACK_POINT,DRAW_LAYER");
    EXPECT_EQ(view->GetZoom(), 9);

    view->RedrawGpsLayer();
    const QString gps = Layer("GPS_LAYER");
    ASSERT_TRUE(WaitUntil([&] { return Js(gps + ".graphics.size").toInt() == 3; }, 10000));
    // The stored icon text's backslash reads as a separator in the page's address.
    const QString source = Js("document.querySelector('.nuvar-image').src").toString();
    EXPECT_TRUE(source.startsWith("file://")) << source.toStdString();
    EXPECT_TRUE(source.endsWith("/Map//NormalRun.GIF")) << source.toStdString();
    EXPECT_TRUE(WaitUntil([&] { return Js("document.querySelector('.nuvar-image').naturalWidth").toInt() == 24; }, 10000))
        << "the icon file beside the program is found and read";

    TargetInfo locked;
    data.Account().targets.Find("t1", &locked);
    Gpsinfo position;
    data.Live().positions.Get("t1", &position);
    view->DrawLockedTarget(position, locked);
    position.longitude += 0.005;
    view->DrawLockedTarget(position, locked);
    EXPECT_TRUE(WaitUntil([&] { return Js(Layer("HISTRACK_LINE") + ".graphics.size").toInt() == 1; }, 10000));
    EXPECT_EQ(Js(gps + ".graphics.size").toInt(), 2) << "the locked target left the live layer";
    EXPECT_EQ(view->GetZoom(), 10);
}

// The demo's account: 240 vehicles monitored, clustered. Taking them all out of monitoring
// removes every marker from the map, not only from the page's bookkeeping.
TEST_F(MapViewPage, UnmonitoredTargetsLeaveTheClusteredLiveLayer)
{
    for (int i = 0; i < 240; ++i)
        AddTarget("c" + std::to_string(i), 119.8 + (i % 20) * 0.02, 29.8 + (i / 20) * 0.03);
    Open();
    view->RedrawGpsLayer();
    ASSERT_TRUE(WaitUntil([&] { return Js(Layer("GPS_LAYER") + ".graphics.size").toInt() == 240; }, 10000));
    ASSERT_TRUE(Js(Layer("GPS_LAYER") + ".cluster !== null").toBool()) << "more than 100 in view cluster";
    ASSERT_GT(ShownIcons("GPS_LAYER"), 0);

    // "取消监控" on the tree's root: each target leaves the set and its marker the live layer.
    IMapCtrl* map = view->GetMapCtrl();
    for (int i = 0; i < 240; ++i) {
        const std::string id = "c" + std::to_string(i);
        data.Live().monitored.Remove(id);
        map->DelFeature(L"GPS_LAYER", std::wstring(id.begin(), id.end()).c_str());
    }
    EXPECT_TRUE(WaitUntil([&] { return Js(Layer("GPS_LAYER") + ".graphics.size").toInt() == 0; }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return ShownIcons("GPS_LAYER") == 0; }, 5000)) << ShownIcons("GPS_LAYER") << " still shown";

    // And the next refresh keeps the layer empty.
    view->RedrawGpsLayer();
    WaitUntil([] { return false; }, 300);
    EXPECT_EQ(Js(Layer("GPS_LAYER") + ".graphics.size").toInt(), 0);
    EXPECT_EQ(ShownIcons("GPS_LAYER"), 0);
}

// The points of interest of the demo's types, each in its type's icon from the program's Map
// folder; a type whose icon is not a bare file name gets the flag.
TEST_F(MapViewPage, PointsOfInterestShowTheirTypesIconsFromTheMapFolder)
{
    const char* icons[] = {"Depot.gif", "Flag.gif", "Parking.gif", "Fuel.gif", "../page/index.html"};
    for (int i = 0; i < 5; ++i) {
        PoiType type;
        type.id = "type" + std::to_string(i);
        type.iconFile = icons[i];
        data.LoadedPois().SetPoiType(type);
        Poi poi;
        poi.id = "poi" + std::to_string(i);
        poi.name = "point " + std::to_string(i);
        poi.typeId = type.id;
        poi.longitude = 119.9 + i * 0.05;
        poi.latitude = 30;
        data.LoadedPois().SetPoi(poi);
    }
    Open(); // they start shown: the page load draws them
    const QString images = "Array.from(document.querySelectorAll('.leaflet-nuvar-' + " + Layer("POI_LAYER") +
                           ".serial + '-pane .nuvar-image'))";
    ASSERT_TRUE(WaitUntil([&] { return Js(images + ".length").toInt() == 5; }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return Js(images + ".every(function(i){return i.naturalWidth === 24;})").toBool(); }, 10000))
        << "every icon file is there and readable";
    const QString files = Js(images + ".map(function(i){return i.src.split('/').pop();}).sort().join()").toString();
    EXPECT_EQ(files, "Depot.gif,Flag.gif,Flag.gif,Fuel.gif,Parking.gif");
}

} // namespace
