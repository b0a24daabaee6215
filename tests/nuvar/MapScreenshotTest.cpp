// Draws a busy map on the real page and saves what it looks like, for people to look at:
// the picture lands in the build folder as nuvar-map-screenshot.png.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QWebEngineView>

#include <cmath>
#include <memory>
#include <string>

#include "CWebMapCtrl.h"
#include "WebMapHarness.h"

using namespace nuvartest;

namespace {

TEST(MapScreenshotTest, ClusteredMarkersLineAndRegion)
{
    auto ctrl = std::make_unique<CWebMapCtrl>();
    ASSERT_TRUE(ctrl->Create(nullptr));
    IMapCtrl* map = ctrl.get();
    map->MoveWindow(QRect(0, 0, 1024, 700), 1);
    ASSERT_TRUE(OpenAndWait(*ctrl, MapPage()));
    QWebEngineView* view = ViewOf(*ctrl);
    ASSERT_TRUE(WaitUntil([&] { return RunJs(view, "nuvarMap.map.getSize().x").toInt() == 1024; }));

    map->SetCenter(120.15, 30.28);
    map->SetZoom(11);
    for (const char* id : {"DRAW_LAYER", "GPS_LAYER", "TIP_LAYER"}) {
        NuvarLayer layer;
        layer.SetID(id);
        map->AddLayer(layer, -1);
    }
    map->SetMapSelect(1);

    NuvarRegion region;
    region.SetID("RECT_SEL");
    region.GetRegionSymbol().color = 0x6464C8;
    region.GetRegionSymbol().SetAlpha(0.4);
    region.GetPath() = {{120.02, 30.20}, {120.12, 30.20}, {120.12, 30.27}, {120.02, 30.27}};
    map->SetRegion(L"DRAW_LAYER", region);

    NuvarLine line;
    line.SetID("MEASURE");
    line.GetLineSymbol().color = 255;
    line.GetLineSymbol().SetSize(5);
    for (int i = 0; i <= 20; ++i)
        line.GetPath().push_back(MapPoint(120.0 + i * 0.015, 30.33 + 0.03 * std::sin(i / 3.0)));
    map->SetLine(L"DRAW_LAYER", line);

    NuvarCluster cluster;
    cluster.SetAlpha(0.6);
    cluster.SetColor(0xFF9696);
    map->EnableCluster(L"GPS_LAYER", cluster);
    for (int i = 0; i < 300; ++i) {
        NuvarMarker m;
        const std::string id = std::string(1, 'T').append(std::to_string(10000 + i));
        m.SetID(id.c_str());
        const double a = i * 2.399963, r = 0.004 * std::sqrt(i);
        m.SetX(120.2 + r * std::cos(a) * 1.6);
        m.SetY(30.25 + r * std::sin(a));
        m.GetLabel().SetText(id.c_str());
        m.GetTextSymbol().SetSize(12);
        map->SetPoint(L"GPS_LAYER", m);
    }
    NuvarMarker tip;
    tip.SetID("POP");
    tip.SetX(120.07);
    tip.SetY(30.235);
    tip.GetLabel().SetText("\xC7\xF8\xD3\xF2 (region)");
    tip.GetLabel().SetBkColor(0xFFFFFF);
    tip.GetTextSymbol().SetSize(16);
    map->SetPoint(L"TIP_LAYER", tip);

    EXPECT_NE(map->IsClusterEnabled(L"GPS_LAYER"), 0); // also waits until everything is drawn
    WaitUntil([] { return false; }, 800);              // let the compositor paint

    const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(shot.save(QStringLiteral(NUVAR_SCREENSHOT)));
    std::printf("map screenshot: %s\n", NUVAR_SCREENSHOT);

    // Not a blank page: the graticule, the clusters, the line and the region all add colours.
    QSet<QRgb> colours;
    int blue = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            const QRgb c = shot.pixel(x, y);
            colours.insert(c);
            if (qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60)
                ++blue; // the measuring line
        }
    EXPECT_GT(colours.size(), 50);
    EXPECT_GT(blue, 50);
}

} // namespace
