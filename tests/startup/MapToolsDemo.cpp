// The map of the running program on the real map page, in a virtual display: the simulators with
// the demo fixture, the operator's login, the account's vehicles under monitoring, and what the
// operator does on the map.

#include "ProgramHarness.h"
#include "RealMapProgram.h"

#include "nuvar/WebMapHarness.h"
#include "ui/CChildView.h"
#include "ui/CLumMenuBar.h"
#include "ui/CMainFrame.h"
#include "ui/CViewTabCtrl.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ResourceIds.h"
#include "ui/gps/CGpsPane.h"
#include "ui/map/CTabMapView.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"

#include "rules/GeoMath.h"
#include "rules/ui/CPopMessageDlg.h"
#include "ui/base/QtText.h"
#include "ui/gps/CKvListCtrl.h"
#include "ui/model/BoxSelection.h"
#include "ui/tree/CSearchDlg.h"

#include "CWebMapCtrl.h"
#include "IMapCtrl.h"

#include <QComboBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QPainter>
#include <QTest>
#include <QWebEngineView>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace nuvartest;

namespace {

class MapToolsDemo : public RealMapProgram {
protected:
    void SetUp() override
    {
        StartProgram({"<MS id=\"1\" title=\"\xe5\x9c\xb0\xe5\x9b\xbe" "2\" source=\"\\page\\index.html?source=2\"/>\n", "116.39", "39.905", "8", 400}, history);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WaitUntil([&] { return backend->DataManager()->Live().pushLink.IsLoggedIn(); }, 10000));
    }
    void TearDown() override
    {
        StopProgram();
    }

    CTargetTree* Tree() { return frame->PaneContent<CTargetPane>(res::ID_TARGET_PANE)->Tree(); }
    QWidget* PageInput()
    {
        EXPECT_TRUE(WaitUntil([&] { return page->focusProxy() != nullptr; }));
        return page->focusProxy();
    }
    // What the screen shows of a window.
    static QImage Shot(QWidget* window)
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
        QPixmap all = screen ? screen->grabWindow(0) : QPixmap();
        if (all.isNull())
            return window->grab().toImage();
        return all.copy(area).toImage();
    }
    // Lets the page draw and the screen show it.
    static void Settle(int ms = 700) { WaitUntil([] { return false; }, ms); }

    void MonitorAll()
    {
        Tree()->SelectItem(Tree()->RootItem());
        ASSERT_TRUE(frame->RunCommand(res::ID_TREE_MONITOR));
        const std::size_t all = DemoFixture().root["targets"].size();
        ASSERT_TRUE(WaitUntil([&] { return LayerSize("GPS_LAYER") == static_cast<int>(all); }, 60000))
            << LayerSize("GPS_LAYER") << " on the layer; " << Monitored() << " monitored, "
            << sims->push->Received().OfKind("subscribe").size() << " subscribed, " << sims->push->PushedCount()
            << " positions pushed; " << MapCtrl()->FailedCallCount() << " page calls failed, the last "
            << QString::fromStdWString(MapCtrl()->LastFailedCall()).toStdString() << "; " << LiveLayerState();
    }

    // What the page holds of the live layer, for a failure's message.
    std::string LiveLayerState()
    {
        return RunJsJson(page, "(function(){try{var l=" + Layer("GPS_LAYER") +
                                   ";var held=l.graphics.size,pending=l.pending.size;nuvarMap.flush();"
                                   "return 'the page holds '+held+' ('+pending+' pending), its group '+"
                                   "l.markers.getLayers().length+(nuvarMap.map.hasLayer(l.markers)?' on':' off')+' the map';"
                                   "}catch(e){return 'the page threw: '+String(e.stack||e);}})()")
            .toString()
            .toStdString();
    }
    CWebMapCtrl* MapCtrl() { return dynamic_cast<CWebMapCtrl*>(mapView->GetMapCtrl()); }
    std::size_t Monitored()
    {
        std::vector<std::string> monitored;
        backend->DataManager()->Live().monitored.GetAll(monitored);
        return monitored.size();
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

    NullHistoryStore history;
};

TEST_F(MapToolsDemo, UnmonitoringTheRootTakesEveryMarkerOffTheMap)
{
    MonitorAll();
    ASSERT_TRUE(Js(Layer("GPS_LAYER") + ".cluster !== null").toBool());
    ASSERT_TRUE(WaitUntil([&] { return ShownIcons("GPS_LAYER") > 0; }, 10000))
        << Js("JSON.stringify([nuvarMap.map.getCenter(), nuvarMap.map.getZoom()])").toString().toStdString() << "; "
        << LiveLayerState();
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

// The map-source list: the other source's page opens at the view of the first, its title on the
// tab; on the second source the box is the control's region on the page.
TEST_F(MapToolsDemo, SwitchingTheMapSourceOpensTheOtherPageAtTheSameView)
{
    IMapCtrl* map = mapView->GetMapCtrl();
    map->SetCenter(116.5, 39.8);
    map->SetZoom(10);
    QComboBox* list = frame->MapSourceList();
    ASSERT_TRUE(list->isEnabled());
    ASSERT_EQ(list->count(), 2);
    list->setCurrentIndex(1);
    emit list->activated(1);
    EXPECT_EQ(mapView->GetMapSourceId(), "1");
    EXPECT_EQ(mapView->windowTitle(), U("地图2"));
    EXPECT_EQ(frame->TabHost()->TabCtrl()->tabText(0), U("地图2"));
    ASSERT_TRUE(WaitUntil([&] { return Js("location.search").toString() == "?source=2" &&
                                       Js("nuvarMap.layers.length").toInt() == 8; }, 20000));
    EXPECT_TRUE(WaitUntil([&] { return map->GetZoom() == 10; }, 5000));
    double x = 0;
    double y = 0;
    ASSERT_EQ(map->GetCenter(&x, &y), 1);
    EXPECT_NEAR(x, 116.5, 0.005); // to the pixel
    EXPECT_NEAR(y, 39.8, 0.005);

    ASSERT_TRUE(frame->RunCommand(res::ID_MAP_BOX_SELECT));
    EXPECT_FALSE(Js("nuvarMap.map.getContainer().classList.contains('nuvar-selecting')").toBool());
    QWidget* input = PageInput();
    const QPoint from(100, 100);
    const QPoint to(300, 250);
    QTest::mousePress(input, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(input, from + (to - from) * step / 4);
        Settle(30);
    }
    EXPECT_TRUE(WaitUntil([&] { return Js(Layer("DRAW_LAYER") + ".graphics.has('RECT_SEL')").toBool(); }, 5000));
    QTest::mouseRelease(input, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_TRUE(WaitUntil([&] { return !Js(Layer("DRAW_LAYER") + ".graphics.has('RECT_SEL')").toBool(); }, 5000));
}

// The operator measures a distance, selects the vehicles in a box and clicks one for its details,
// all with the mouse on the page; the screenshots go to the build folder.
TEST_F(MapToolsDemo, TheOperatorMeasuresSelectsByBoxAndClicksAVehicle)
{
    MonitorAll();
    sims->push->SetPushRate(0); // the vehicles stand still for the checks
    Settle(500);
    IMapCtrl* map = mapView->GetMapCtrl();
    QWidget* input = PageInput();
    const QPoint middle(page->width() / 2, page->height() / 2);

    // Measuring: three clicks, the line through them and the length of both legs at the last.
    ASSERT_TRUE(frame->RunCommand(res::ID_MAP_MEASURE));
    const QPoint clicks[] = {middle + QPoint(-220, 120), middle + QPoint(-20, -80), middle + QPoint(180, 60)};
    double km = 0;
    MapPoint previous;
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, clicks[i]);
        ASSERT_TRUE(WaitUntil([&] { return mapView->ToolPoints().size() == static_cast<std::size_t>(i + 1); }, 5000));
        MapPoint at;
        ASSERT_EQ(map->ToMap(clicks[i], &at), 1);
        if (i > 0)
            km += GeoDistanceKm(previous.x, previous.y, at.x, at.y);
        previous = at;
    }
    EXPECT_NEAR(mapView->MeasureLengthKm(), km, 1e-6);
    char label[64];
    std::snprintf(label, sizeof label, "%0.2f km", km);
    const QString draw = Layer("DRAW_LAYER");
    EXPECT_TRUE(WaitUntil([&] { return Js(draw + ".graphics.get('MEASURE').object.getLatLngs().length").toInt() == 3; }, 5000));
    EXPECT_EQ(Js("document.querySelector('.nuvar-label span') ? "
                 "Array.from(document.querySelectorAll('.nuvar-label span')).map(function(s){return s.textContent;})"
                 ".filter(function(t){return / km$/.test(t);}).join() : ''")
                  .toString(),
              QString::fromLatin1(label));
    Settle();
    const QImage measured = Shot(mapView);

    // The menu "地图(&M)" as the operator opens it: the measuring tool checked, the entries
    // without a handler disabled.
    QMenu* mapMenu = nullptr;
    for (QAction* a : frame->MenuBarEx()->actions())
        if (a->menu() && a->text() == U("地图(&M)"))
            mapMenu = a->menu();
    ASSERT_NE(mapMenu, nullptr);
    mapMenu->popup(frame->MenuBarEx()->mapToGlobal(frame->MenuBarEx()->actionGeometry(mapMenu->menuAction()).bottomLeft()));
    ASSERT_TRUE(WaitUntil([&] { return mapMenu->isVisible(); }, 3000));
    QStringList checked, disabled;
    for (QAction* a : mapMenu->actions()) {
        if (a->isChecked())
            checked << a->text();
        if (!a->isEnabled())
            disabled << a->text();
    }
    EXPECT_EQ(checked, QStringList{U("测距(&D)")});
    EXPECT_EQ(disabled, (QStringList{U("平移(&P)"), U("放大(&I)"), U("缩小(&O)")}));
    Settle(300);
    const QString menuShot = QStringLiteral(CORVANE_SCREENSHOT_DIR "/map-tools-menu.png");
    ASSERT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(menuShot));
    std::printf("screenshot: %s\n", qPrintable(menuShot));
    mapMenu->hide();

    // The box: pressed, dragged and released; the monitored vehicles inside it are listed.
    ASSERT_TRUE(frame->RunCommand(res::ID_MAP_BOX_SELECT));
    EXPECT_TRUE(Js("nuvarMap.map.getContainer().classList.contains('nuvar-selecting')").toBool());
    const QPoint from = middle + QPoint(-160, -120);
    const QPoint to = middle + QPoint(160, 120);
    QTest::mousePress(input, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 8; ++step) {
        QTest::mouseMove(input, from + (to - from) * step / 8);
        Settle(30);
    }
    QTest::mouseRelease(input, Qt::LeftButton, Qt::NoModifier, to);
    ASSERT_TRUE(WaitUntil([&] { return frame->SearchDlg() && frame->SearchDlg()->isVisible(); }, 5000))
        << "a box with vehicles in it";
    MapPoint a, b;
    ASSERT_EQ(map->ToMap(from, &a), 1);
    ASSERT_EQ(map->ToMap(to, &b), 1);
    const std::vector<std::string> expected = MonitoredTargetsInArea(
        backend->DataManager()->Live().positions, backend->DataManager()->Live().monitored,
        {GeoPoint{a.x, a.y}, GeoPoint{a.x, b.y}, GeoPoint{b.x, b.y}, GeoPoint{b.x, a.y}});
    CSearchDlg* search = frame->SearchDlg();
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(search->List()->ItemCount(), static_cast<int>(expected.size()));
    for (int row = 0; row < search->List()->ItemCount(); ++row)
        EXPECT_EQ(search->List()->ItemData(row), expected[static_cast<std::size_t>(row)]);
    Settle();
    QImage boxed = Shot(mapView);
    {
        // The search pop-up over the map's top right corner, as the operator sees it.
        QPainter painter(&boxed);
        const QImage dialog = Shot(search);
        painter.drawImage(boxed.width() - dialog.width(), 0, dialog);
    }

    QImage both(measured.width() + boxed.width() + 8, std::max(measured.height(), boxed.height()), QImage::Format_RGB32);
    both.fill(Qt::white);
    {
        QPainter painter(&both);
        painter.drawImage(0, 0, measured);
        painter.drawImage(measured.width() + 8, 0, boxed);
    }
    const QString shot = QStringLiteral(CORVANE_SCREENSHOT_DIR "/map-tools-measure-and-box-selection.png");
    ASSERT_TRUE(both.save(shot));
    std::printf("screenshot: %s\n", qPrintable(shot));
    search->hide();

    // A click on a vehicle: its details. Close enough that the markers stand apart.
    ASSERT_TRUE(frame->RunCommand(res::ID_MAP_ARROW));
    const std::string& id = expected.front();
    Gpsinfo position;
    ASSERT_TRUE(backend->DataManager()->Live().positions.Get(id, &position));
    map->SetZoom(15);
    map->SetCenter(position.longitude, position.latitude);
    mapView->RedrawGpsLayer();
    ASSERT_TRUE(WaitUntil([&] { return !Js(Layer("GPS_LAYER") + ".cluster").toBool() && LayerSize("GPS_LAYER") > 0; }, 5000));
    QPoint at;
    ASSERT_EQ(map->ToScreen(MapPoint(position.longitude, position.latitude), &at), 1);
    Settle(300);
    QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, at);
    CPopMessageDlg* details = frame->PopMessageDlg();
    ASSERT_TRUE(WaitUntil([&] { return details->isVisible(); }, 5000));
    TargetInfo target;
    backend->DataManager()->Account().targets.Find(id, &target);
    EXPECT_TRUE(details->Text().startsWith(U("目标:") + AnsiToQString(target.DisplayName()) + "\n"))
        << details->Text().toStdString();
    // Its place name follows, from the place-name service, while the window goes on.
    EXPECT_TRUE(WaitUntil([&] { return !details->Text().endsWith('\n'); }, 10000)) << details->Text().toStdString();
    Settle();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QString detailsShot = QStringLiteral(CORVANE_SCREENSHOT_DIR "/map-tools-vehicle-details.png");
    ASSERT_TRUE(screen->grabWindow(0).save(detailsShot));
    std::printf("screenshot: %s\n", qPrintable(detailsShot));
}

} // namespace
