#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QWebEngineView>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CWebMapCtrl.h"
#include "WebMapHarness.h"

using namespace nuvartest;

namespace {

NuvarLayer Layer(const char* id)
{
    NuvarLayer layer;
    layer.SetID(id);
    return layer;
}

NuvarMarker Dot(const std::string& id, double x, double y)
{
    NuvarMarker m;
    m.SetID(id.c_str());
    m.SetX(x);
    m.SetY(y);
    m.SetHasLabel(false);
    return m;
}

// The map page copied next to the program, driven only through IMapCtrl.
class MapPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        ctrl = std::make_unique<CWebMapCtrl>();
        ASSERT_TRUE(ctrl->Create(nullptr));
        map = ctrl.get();
        map->MoveWindow(QRect(0, 0, 800, 600), 1);
        ASSERT_TRUE(OpenAndWait(*ctrl, MapPage()));
        view = ViewOf(*ctrl);
        ASSERT_TRUE(WaitUntil([&] { return Js("nuvarMap.map.getSize().x").toInt() == 800; }));
        map->SetCenter(120, 30);
        map->SetZoom(10);
    }

    QJsonValue Js(const QString& expression) { return RunJsJson(view, "(function(){nuvarMap.flush(); return " + expression + ";})()"); }
    QJsonValue Js(const char* expression) { return Js(QString::fromUtf8(expression)); }
    QString LayerJs(const char* id) { return QStringLiteral("nuvarMap.layers.find(function(l){return l.id===%1;})").arg(QJsonValue(id).toString().prepend('"').append('"')); }

    std::unique_ptr<CWebMapCtrl> ctrl;
    IMapCtrl* map = nullptr;
    QWebEngineView* view = nullptr;
};

TEST_F(MapPageTest, LayersStackInIndexOrder)
{
    ASSERT_EQ(map->AddLayer(Layer("A"), -1), 1);
    ASSERT_EQ(map->AddLayer(Layer("B"), -1), 1);
    ASSERT_EQ(map->AddLayer(Layer("C"), 0), 1);
    ASSERT_EQ(map->AddLayer(Layer("A"), 0), 1); // already there: stays where it is
    EXPECT_EQ(Js("nuvarMap.layers.map(function(l){return l.id;}).join()").toString(), "C,A,B");
    EXPECT_EQ(Js("nuvarMap.layers.map(function(l){return +nuvarMap.map.getPane('nuvar-'+l.serial).style.zIndex;})"),
              (QJsonArray{401, 402, 403}));

    map->SetPoint(L"B", Dot("b1", 120, 30));
    map->SetPoint(L"A", Dot("a1", 120, 30));
    EXPECT_EQ(Js(LayerJs("B") + ".markers.getLayers().length").toInt(), 1);
    EXPECT_EQ(map->VisibleLayer(L"B", 0), 1);
    EXPECT_EQ(Js("nuvarMap.map.hasLayer(" + LayerJs("B") + ".markers)").toBool(), false);
    EXPECT_EQ(map->VisibleLayer(L"B", 1), 1);
    EXPECT_EQ(Js("nuvarMap.map.hasLayer(" + LayerJs("B") + ".markers)").toBool(), true);

    EXPECT_EQ(map->DelLayer(L"A"), 1);
    EXPECT_EQ(Js("nuvarMap.layers.map(function(l){return l.id;}).join()").toString(), "C,B");
    EXPECT_EQ(Js("document.querySelectorAll('.leaflet-marker-icon').length").toInt(), 1);
}

TEST_F(MapPageTest, MarkersWithSymbolsAndLabels)
{
    map->AddLayer(Layer("L"), -1);
    NuvarMarker text = Dot("t1", 120.01, 30.01);
    text.SetHasLabel(true);
    text.GetLabel().SetText("\xD5\xE3" "A<b>1</b>"); // code page 936 text, and markup that must stay text
    text.GetLabel().SetBkColor(0x0000FF);
    text.GetTextSymbol().SetColor(0x00FF00);
    text.GetTextSymbol().SetSize(20);
    ASSERT_EQ(map->SetPoint(L"L", text), 1);

    NuvarMarker image = Dot("i1", 119.99, 29.99);
    image.SetSymbolType(SymbolImage);
    image.GetImageSymbol().SetUrl("car.png");
    image.GetImageSymbol().SetAngle(90);
    ASSERT_EQ(map->SetPoint(L"L", image), 1);

    EXPECT_EQ(Js("document.querySelector('.nuvar-label span').textContent").toString(), QString::fromUtf8("浙A<b>1</b>"));
    EXPECT_EQ(Js("document.querySelector('.nuvar-label span').style.background").toString(), "rgb(255, 0, 0)");
    EXPECT_EQ(Js("document.querySelector('.nuvar-dot').style.background").toString(), "rgb(0, 255, 0)");
    EXPECT_EQ(Js("document.querySelector('.nuvar-dot').parentNode.style.width").toString(), "20px");
    EXPECT_TRUE(Js("document.querySelector('.nuvar-image').src").toString().endsWith("/car.png"));
    EXPECT_EQ(Js("document.querySelector('.nuvar-image').style.transform").toString(), "rotate(90deg)");

    text.SetX(120.02); // the same id replaces the marker
    map->SetPoint(L"L", text);
    EXPECT_EQ(Js("document.querySelectorAll('.leaflet-marker-icon').length").toInt(), 2);
    EXPECT_NEAR(Js(LayerJs("L") + ".graphics.get('t1').object.getLatLng().lng").toDouble(), 120.02, 1e-12);

    EXPECT_EQ(map->DelFeature(L"L", L"i1"), 1);
    EXPECT_EQ(Js("document.querySelectorAll('.nuvar-image').length").toInt(), 0);
    EXPECT_EQ(map->ClearOnLayer(L"L"), 1);
    EXPECT_EQ(Js("document.querySelectorAll('.leaflet-marker-icon').length").toInt(), 0);
}

TEST_F(MapPageTest, LinesAndRegions)
{
    map->AddLayer(Layer("S"), -1);
    NuvarLine line;
    line.SetID("track");
    line.GetLineSymbol().color = 255; // written straight: the page gets blue
    line.GetLineSymbol().SetSize(3);
    line.GetPath() = {{119.9, 29.9}, {120, 30}, {120.1, 29.95}};
    ASSERT_EQ(map->SetLine(L"S", line), 1);

    NuvarRegion region;
    region.SetID("area");
    region.GetRegionSymbol().color = 0x6464C8;
    region.GetRegionSymbol().SetAlpha(0.4);
    region.GetPath() = {{119.95, 29.95}, {120.05, 29.95}, {120.05, 30.05}, {119.95, 30.05}};
    EXPECT_EQ(map->SetRegion(L"S", region), 1); // map-select 0: not drawn
    EXPECT_EQ(Js("document.querySelectorAll('path.leaflet-interactive').length").toInt(), 1);
    map->SetMapSelect(1);
    ASSERT_EQ(map->SetRegion(L"S", region), 1);

    EXPECT_EQ(Js(LayerJs("S") + ".graphics.get('track').object.getLatLngs().length").toInt(), 3);
    EXPECT_EQ(Js("document.querySelector('path[stroke=\"#0000ff\"]').getAttribute('stroke-width')").toString(), "3");
    EXPECT_EQ(Js("document.querySelector('path[fill=\"#6464c8\"]').getAttribute('fill-opacity')").toString(), "0.4");

    line.GetPath().push_back({120.2, 30});
    map->SetLine(L"S", line);
    EXPECT_EQ(Js(LayerJs("S") + ".graphics.get('track').object.getLatLngs().length").toInt(), 4);
    EXPECT_EQ(Js("document.querySelectorAll('path.leaflet-interactive').length").toInt(), 2);
}

TEST_F(MapPageTest, ClusteringOnAndOff)
{
    map->AddLayer(Layer("GPS"), -1);
    for (int i = 0; i < 200; ++i)
        map->SetPoint(L"GPS", Dot(std::string(1, 'v').append(std::to_string(i)), 120 + (i % 20) * 0.002, 30 + (i / 20) * 0.002));
    EXPECT_EQ(map->IsClusterEnabled(L"GPS"), 0);
    EXPECT_EQ(Js("document.querySelectorAll('.nuvar-dot').length").toInt(), 200);

    NuvarCluster cluster;
    cluster.SetAlpha(0.6);
    cluster.SetColor(0xFF9696);
    ASSERT_EQ(map->EnableCluster(L"GPS", cluster), 1);
    EXPECT_NE(map->IsClusterEnabled(L"GPS"), 0);
    const int clusters = Js("document.querySelectorAll('.nuvar-cluster').length").toInt();
    EXPECT_GT(clusters, 0);
    EXPECT_LT(Js("document.querySelectorAll('.nuvar-dot').length").toInt(), 200);
    EXPECT_EQ(Js("Array.from(document.querySelectorAll('.nuvar-cluster div')).reduce(function(s,d){return s+Number(d.textContent);},0)"
                 " + document.querySelectorAll('.nuvar-dot').length").toInt(), 200);
    EXPECT_EQ(Js("document.querySelector('.nuvar-cluster div').style.background").toString(), "rgba(150, 150, 255, 0.6)");

    map->SetPoint(L"GPS", Dot("late", 120.5, 30.2)); // added while clustered
    EXPECT_EQ(Js(LayerJs("GPS") + ".markers.getLayers().length").toInt(), 201);

    ASSERT_EQ(map->DisableCluster(L"GPS"), 1);
    EXPECT_EQ(map->IsClusterEnabled(L"GPS"), 0);
    EXPECT_EQ(Js("document.querySelectorAll('.nuvar-cluster').length").toInt(), 0);
    EXPECT_EQ(Js("document.querySelectorAll('.nuvar-dot').length").toInt(), 201);
}

TEST_F(MapPageTest, CentreZoomAndScreenRoundTrips)
{
    int zoomed = -1;
    int pans = 0;
    map->AddMapZoomEvent([&](int level) { zoomed = level; });
    map->AddMapPanEvent([&] { ++pans; });
    ASSERT_EQ(map->SetCenter(116.391, 39.907), 1);
    ASSERT_EQ(map->SetZoom(12), 1);
    double x = 0, y = 0;
    ASSERT_EQ(map->GetCenter(&x, &y), 1);
    EXPECT_NEAR(x, 116.391, 1e-6);
    EXPECT_NEAR(y, 39.907, 1e-6);
    EXPECT_EQ(map->GetZoom(), 12);
    EXPECT_TRUE(WaitUntil([&] { return zoomed == 12 && pans > 0; }, 5000));

    MapRect screen;
    ASSERT_EQ(map->GetScreen(&screen), 1);
    EXPECT_GT(screen.top, 39.907);
    EXPECT_LT(screen.bottom, 39.907);
    EXPECT_LT(screen.left, 116.391);
    EXPECT_GT(screen.right, 116.391);
    EXPECT_TRUE(screen.PtInRect(x, y));
    MapPoint corner;
    ASSERT_EQ(map->ToMap(QPoint(0, 0), &corner), 1);
    EXPECT_NEAR(corner.x, screen.left, 1e-9);
    EXPECT_NEAR(corner.y, screen.top, 1e-9);
}

// A map point to a pixel and back lands within a pixel of where it started.
TEST_F(MapPageTest, ConversionsInvertEachOther)
{
    for (int zoom : {5, 10, 16}) {
        map->SetZoom(zoom);
        MapRect screen;
        ASSERT_EQ(map->GetScreen(&screen), 1);
        const double w = screen.right - screen.left, h = screen.top - screen.bottom;
        for (double fx : {0.1, 0.5, 0.93}) {
            for (double fy : {0.2, 0.77}) {
                const MapPoint p(screen.left + fx * w, screen.bottom + fy * h);
                QPoint pixel;
                ASSERT_EQ(map->ToScreen(p, &pixel), 1);
                MapPoint back;
                ASSERT_EQ(map->ToMap(pixel, &back), 1);
                QPoint again;
                ASSERT_EQ(map->ToScreen(back, &again), 1);
                EXPECT_LE(std::abs(again.x() - pixel.x()) + std::abs(again.y() - pixel.y()), 1) << zoom;
                EXPECT_NEAR(back.x, p.x, w / 800.0) << zoom;
                EXPECT_NEAR(back.y, p.y, h / 600.0 * 2) << zoom;
            }
        }
    }
}

TEST_F(MapPageTest, ExtentFitsTheNamedGraphics)
{
    map->AddLayer(Layer("P"), -1);
    map->SetPoint(L"P", Dot("near", 121.0, 31.0));
    map->SetPoint(L"P", Dot("far", 125.0, 35.0));
    map->SetPoint(L"P", Dot("other", 100.0, 20.0));
    ASSERT_EQ(map->SetExtent(L"P", {L"near", L"far"}), 1);
    MapRect screen;
    ASSERT_EQ(map->GetScreen(&screen), 1);
    EXPECT_TRUE(screen.PtInRect(121, 31));
    EXPECT_TRUE(screen.PtInRect(125, 35));
    EXPECT_FALSE(screen.PtInRect(100, 20));
    ASSERT_EQ(map->SetExtent(L"P", {}), 1); // no ids: the whole layer
    ASSERT_EQ(map->GetScreen(&screen), 1);
    EXPECT_TRUE(screen.PtInRect(100, 20));
    EXPECT_TRUE(screen.PtInRect(125, 35));
}

// Real mouse input on the page reaches the listeners with pixels that ToMap understands.
TEST_F(MapPageTest, MouseOnThePageReachesTheListeners)
{
    map->AddLayer(Layer("G"), -1);
    NuvarMarker m = Dot("car", 120, 30);
    m.GetTextSymbol().SetSize(30);
    map->SetPoint(L"G", m);
    QPoint at;
    ASSERT_EQ(map->ToScreen(MapPoint(120, 30), &at), 1);

    std::vector<std::wstring> log;
    map->AddGraphicClickEvent([&](const wchar_t* l, const wchar_t* g) { log.push_back(std::wstring(l) + L"/" + g); });
    QPoint down(-1, -1), up(-1, -1), rclick(-1, -1);
    map->AddMouseDownEvent([&](int x, int y) { down = QPoint(x, y); });
    map->AddMouseUpEvent([&](int x, int y) { up = QPoint(x, y); });
    map->AddMapRClickedEvent([&](int x, int y) { rclick = QPoint(x, y); });

    ASSERT_TRUE(WaitUntil([&] { return view->focusProxy() != nullptr; }));
    QWidget* input = view->focusProxy();
    QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(WaitUntil([&] { return !log.empty(); }, 5000));
    EXPECT_EQ(log, std::vector<std::wstring>{L"G/car"});

    const QPoint empty = at + QPoint(150, 100);
    QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, empty);
    ASSERT_TRUE(WaitUntil([&] { return up == empty; }, 5000));
    EXPECT_EQ(down, empty);
    MapPoint where;
    ASSERT_EQ(map->ToMap(up, &where), 1);
    EXPECT_GT(where.x, 120);
    EXPECT_LT(where.y, 30);

    QTest::mouseClick(input, Qt::RightButton, Qt::NoModifier, empty + QPoint(5, 5));
    EXPECT_TRUE(WaitUntil([&] { return rclick == empty + QPoint(5, 5); }, 5000));
}

} // namespace

namespace {

// A listener that asks the page a question has its answer at once, whatever event it listens
// to: the event reaches it after the page's call into the control has returned, when the page
// can answer again.
TEST_F(MapPageTest, EveryListenerMayAskThePageAndHasTheAnswerAtOnce)
{
    struct Answer {
        int zoom = -2;
        qint64 ms = -1;
    };
    std::map<std::string, Answer> answers;
    const auto ask = [&](const std::string& kind) {
        QElapsedTimer clock;
        clock.start();
        const int zoom = map->GetZoom();
        answers[kind] = Answer{zoom, clock.elapsed()};
    };
    map->AddGraphicClickEvent([&](const wchar_t*, const wchar_t*) { ask("click"); });
    map->AddGraphicRClickEvent([&](const wchar_t*, const wchar_t*) { ask("rclick"); });
    map->AddMapPanEvent([&] { ask("pan"); });
    map->AddMapZoomEvent([&](int) { ask("zoom"); });
    map->AddMouseDownEvent([&](int, int) { ask("down"); });
    map->AddMouseUpEvent([&](int, int) { ask("up"); });
    map->AddMouseMoveEvent([&](int, int) { ask("move"); });
    map->AddMapRClickedEvent([&](int, int) { ask("maprclick"); });
    map->AddMapDoubleClickedEvent([&](int, int) { ask("dblclick"); });

    const struct {
        const char* kind;
        const char* script;
    } cases[] = {
        {"click", "window.external.onGraphicClicked('G', 'car')"},
        {"rclick", "window.external.onGraphicRClicked('G', 'car')"},
        {"pan", "window.external.onPanEnd()"},
        {"zoom", "window.external.onZoomEnd(10)"},
        {"down", "window.external.onMapMouseDown(10, 20)"},
        {"up", "window.external.onMapMouseUp(10, 20)"},
        {"move", "window.external.onMapMouseMove(11, 21)"},
        {"maprclick", "window.external.onMapRClicked(12, 22)"},
        {"dblclick", "window.external.onMapDoubleClicked(13, 23)"},
    };
    for (const auto& c : cases) {
        RunJs(view, QString::fromUtf8(c.script) + QStringLiteral("; true"));
        ASSERT_TRUE(WaitUntil([&] { return answers.count(c.kind) > 0; }, 15000)) << c.kind;
        EXPECT_EQ(answers[c.kind].zoom, 10) << c.kind;
        ASSERT_LT(answers[c.kind].ms, 1000) << c.kind << " waited for its answer";
    }

    // The mouse on the page itself: the press's listener turns its pixel into map coordinates.
    MapPoint pressedAt;
    int converted = -1;
    map->AddMouseDownEvent([&](int x, int y) { converted = map->ToMap(QPoint(x, y), &pressedAt); });
    ASSERT_TRUE(WaitUntil([&] { return view->focusProxy() != nullptr; }));
    QPoint centre;
    ASSERT_EQ(map->ToScreen(MapPoint(120, 30), &centre), 1);
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_TRUE(WaitUntil([&] { return converted >= 0; }, 5000));
    EXPECT_EQ(converted, 1);
    EXPECT_NEAR(pressedAt.x, 120, 0.01);
    EXPECT_NEAR(pressedAt.y, 30, 0.01);

    // And the page load: the host builds and reads the fresh page from its load listener.
    int loadedZoom = -2;
    map->AddMapInitedEvent([&] {
        map->SetZoom(12);
        loadedZoom = map->GetZoom();
    });
    map->SetMapSource(MapPage().c_str());
    ASSERT_TRUE(WaitUntil([&] { return loadedZoom != -2; }, 20000));
    EXPECT_EQ(loadedZoom, 12);
}

// Mouse moves that come faster than a listener that asks about each one: the listener keeps up
// with the mouse, every other event still arrives, and in order.
TEST_F(MapPageTest, AListenerThatAsksAboutEveryMouseMoveKeepsUpWithTheMouse)
{
    std::vector<std::string> log;
    int lastMoveX = -1;
    map->AddMouseMoveEvent([&](int x, int) {
        MapPoint p;
        map->ToMap(QPoint(x, 0), &p);
        lastMoveX = x;
        log.push_back("move");
    });
    map->AddMouseUpEvent([&](int, int) { log.push_back("up"); });
    RunJs(view, "for (var i = 0; i < 200; ++i) window.external.onMapMouseMove(i, 5); "
                "window.external.onMapMouseUp(199, 5); true");
    ASSERT_TRUE(WaitUntil([&] { return !log.empty() && log.back() == "up"; }, 10000));
    EXPECT_EQ(lastMoveX, 199);
    EXPECT_LT(log.size(), 201u) << "moves that came while a listener ran were folded into the latest";
}

// A drawing call returns before the page runs it; a page function that throws is reported
// afterwards, and the calls after it in the same batch still run.
TEST_F(MapPageTest, ADrawingCallThatThrowsInThePageIsReported)
{
    std::vector<std::wstring> failed;
    ctrl->AddCallFailedEvent([&](const wchar_t* function) { failed.push_back(function); });
    map->AddLayer(Layer("L"), -1);
    RunJs(view, "window.setCenter = function () { throw new Error('broken'); }; true");
    EXPECT_EQ(map->SetCenter(1, 2), 1) << "sent: the page has the function";
    map->SetPoint(L"L", Dot("after", 120, 30));
    ASSERT_TRUE(WaitUntil([&] { return !failed.empty(); }, 5000));
    EXPECT_EQ(failed, std::vector<std::wstring>{L"setCenter"});
    EXPECT_EQ(ctrl->FailedCallCount(), 1);
    EXPECT_EQ(ctrl->LastFailedCall(), L"setCenter");
    EXPECT_EQ(Js(LayerJs("L") + ".graphics.size").toInt(), 1);
}

// The page's own box selection, started by SetRegionABC and ended by MouseClick, and panning.
TEST_F(MapPageTest, SelectionModeAndPanning)
{
    map->SetRegionABC();
    EXPECT_TRUE(Js("nuvarMap.map.getContainer().classList.contains('nuvar-selecting')").toBool());
    map->MouseClick();
    EXPECT_FALSE(Js("nuvarMap.map.getContainer().classList.contains('nuvar-selecting')").toBool());
    map->EnablePan(0);
    EXPECT_FALSE(Js("nuvarMap.map.dragging.enabled()").toBool());
    map->EnablePan(1);
    EXPECT_TRUE(Js("nuvarMap.map.dragging.enabled()").toBool());
}

// Without a tile source the page draws its own background; with one it asks the template's
// address for every tile.
TEST(MapPageBackgroundTest, GraticuleOrTileTemplate)
{
    CWebMapCtrl plain;
    ASSERT_TRUE(OpenAndWait(plain, MapPage()));
    QWebEngineView* view = ViewOf(plain);
    EXPECT_TRUE(WaitUntil([&] { return RunJs(view, "document.querySelectorAll('canvas.leaflet-tile').length").toInt() > 0; }, 5000));
    EXPECT_EQ(RunJs(view, "document.querySelectorAll('img.leaflet-tile').length").toInt(), 0);

    CWebMapCtrl tiled;
    ASSERT_TRUE(OpenAndWait(tiled, MapPage("tiles=http://127.0.0.1:9/t/%7Bz%7D/%7Bx%7D/%7By%7D.png&maxZoom=15")));
    tiled.SetZoom(3);
    view = ViewOf(tiled);
    ASSERT_TRUE(WaitUntil([&] { return RunJs(view, "document.querySelectorAll('img.leaflet-tile').length").toInt() > 0; }, 5000));
    EXPECT_TRUE(RunJs(view, "document.querySelector('img.leaflet-tile').getAttribute('src')").toString()
                    .startsWith("http://127.0.0.1:9/t/3/"));
    EXPECT_EQ(RunJs(view, "nuvarMap.map.getMaxZoom()").toInt(), 15);
    EXPECT_EQ(RunJs(view, "document.querySelectorAll('canvas.leaflet-tile').length").toInt(), 0);
    EXPECT_EQ(RunJs(view, "document.querySelectorAll('.leaflet-control-attribution').length").toInt(), 0)
        << "no credit line asked for";

    // The tile server's credit line stands in the corner as text, never as markup.
    CWebMapCtrl credited;
    ASSERT_TRUE(OpenAndWait(credited, MapPage("tiles=http://127.0.0.1:9/t/%7Bz%7D/%7Bx%7D/%7By%7D.png"
                                              "&attribution=%C2%A9%20Tiles%20%3Cb%3Ebold%3C%2Fb%3E")));
    view = ViewOf(credited);
    EXPECT_EQ(RunJs(view, "document.querySelector('.leaflet-control-attribution').textContent").toString(),
              QString::fromUtf8("© Tiles <b>bold</b>"));
    EXPECT_EQ(RunJs(view, "document.querySelectorAll('.leaflet-control-attribution b').length").toInt(), 0);
}

} // namespace
