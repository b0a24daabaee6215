// The map view on the real map page: what the operator sees after a page load and a refresh.

#include "nuvar/WebMapHarness.h"

#include "live/CDataManager.h"
#include "storage/icon/IconRegistry.h"
#include "ui/map/CTabMapView.h"

#include "CWebMapCtrl.h"

#include <QDir>
#include <QFileInfo>
#include <QWebEngineView>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace nuvartest;

namespace {

TEST(MapViewPageTest, ThePageGetsTheLayersTheLiveMarkersWithTheirStateIconsAndTheLockedTrail)
{
    // The program folder is the build's, where the map page was copied.
    const QString programFolder = QFileInfo(QStringLiteral(NUVAR_MAP_PAGE)).dir().absoluteFilePath(QStringLiteral("../.."));
    setenv("CORVANE_HOME", QDir::cleanPath(programFolder).toUtf8().constData(), 1);

    CDataManager data;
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
    for (int i = 0; i < 3; ++i) {
        TargetInfo target;
        target.id = "t" + std::to_string(i);
        target.name = "car " + std::to_string(i);
        data.Account().targets.Add(target.id, target, true);
        Gpsinfo position;
        position.targetId = target.id;
        position.longitude = 120 + i * 0.01;
        position.latitude = 30;
        position.speed = 20;
        position.satellites = 9;
        data.Live().positions.Update(&position);
        data.Live().monitored.Add(target.id);
    }

    CTabMapView view(data, nullptr);
    view.resize(800, 600);
    ASSERT_TRUE(view.Create());
    view.show();
    auto* ctrl = dynamic_cast<CWebMapCtrl*>(view.GetMapCtrl());
    ASSERT_NE(ctrl, nullptr);
    QWebEngineView* page = ViewOf(*ctrl);
    ASSERT_NE(page, nullptr);
    const auto js = [&](const QString& expression) {
        return RunJsJson(page, "(function(){ if (!window.nuvarMap) return null; nuvarMap.flush(); return " + expression + "; })()");
    };
    ASSERT_TRUE(WaitUntil([&] { return js("nuvarMap.layers.length").toInt() == 8; }, 20000)) << "the page load made the layers";
    EXPECT_EQ(js("nuvarMap.layers.map(function(l){return l.id;}).join()").toString(),
              "GPS_LAYER,HISTORY_LAYER,TIP_LAYER,GPS_LOCKED_LAYER,POI_LAYER,HISTRACK_LINE,HISTRACK_POINT,DRAW_LAYER");
    EXPECT_EQ(view.GetZoom(), 9);

    view.RedrawGpsLayer();
    const QString gps = "nuvarMap.layers.find(function(l){return l.id==='GPS_LAYER';})";
    ASSERT_TRUE(WaitUntil([&] { return js(gps + ".graphics.size").toInt() == 3; }, 10000));
    // The stored icon text's backslash reads as a separator in the page's address.
    const QString source = js("document.querySelector('.nuvar-image').src").toString();
    EXPECT_TRUE(source.startsWith("file://")) << source.toStdString();
    EXPECT_TRUE(source.endsWith("/Map//NormalRun.GIF")) << source.toStdString();
    EXPECT_TRUE(WaitUntil([&] { return js("document.querySelector('.nuvar-image').naturalWidth").toInt() == 24; }, 10000))
        << "the icon file beside the program is found and read";

    TargetInfo locked;
    data.Account().targets.Find("t1", &locked);
    Gpsinfo position;
    data.Live().positions.Get("t1", &position);
    view.DrawLockedTarget(position, locked);
    position.longitude += 0.005;
    view.DrawLockedTarget(position, locked);
    const QString line = "nuvarMap.layers.find(function(l){return l.id==='HISTRACK_LINE';})";
    EXPECT_TRUE(WaitUntil([&] { return js(line + ".graphics.size").toInt() == 1; }, 10000));
    EXPECT_EQ(js(gps + ".graphics.size").toInt(), 2) << "the locked target left the live layer";
    EXPECT_EQ(view.GetZoom(), 10);
    IconRegistry::DeleteInstance();
}

} // namespace
