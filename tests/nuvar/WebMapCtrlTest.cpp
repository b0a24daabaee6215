#include <gtest/gtest.h>

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CWebMapCtrl.h"
#include "WebMapHarness.h"

using namespace nuvartest;

namespace {

std::string Graphic(const NuvarJsonObject& object)
{
    std::string text;
    object.ToJson(text);
    return text;
}

QJsonValue Int(int v) { return QJsonObject{{"kind", "int"}, {"value", v}}; }
QJsonValue Real(double v) { return QJsonObject{{"kind", "real"}, {"value", v}}; }
QJsonValue Str(const QString& v) { return QJsonObject{{"kind", "string"}, {"value", v}}; }
QJsonValue Str(const std::string& v) { return Str(QString::fromStdString(v)); }
QJsonValue Str(const char* v) { return Str(QString::fromUtf8(v)); }
QJsonValue Call(const char* name, QJsonArray args = {}) { return QJsonObject{{"name", name}, {"args", args}}; }

class RecorderPageTest : public testing::Test {
protected:
    void Open(const char* query = nullptr)
    {
        ctrl = std::make_unique<CWebMapCtrl>();
        ASSERT_TRUE(OpenAndWait(*ctrl, TestPage("recorder.html", query)));
        view = ViewOf(*ctrl);
        ASSERT_NE(view, nullptr);
    }
    void SetUp() override { Open(); }

    // The calls the page saw since the last look.
    QJsonArray TakeCalls()
    {
        const QJsonValue v = RunJsJson(view, QStringLiteral("calls.splice(0, calls.length)"));
        return v.toArray();
    }
    void Answer(const char* function, const QString& valueLiteral)
    {
        RunJs(view, QStringLiteral("answers['%1'] = %2; true").arg(QLatin1String(function), valueLiteral));
    }

    std::unique_ptr<CWebMapCtrl> ctrl;
    QWebEngineView* view = nullptr;
};

struct SendCase {
    const char* what;
    std::function<int(CWebMapCtrl&)> call;
    QJsonArray expected;
};

// Every operation that does not read an answer: the page function it calls, with each argument's
// kind and value, and the result.
TEST_F(RecorderPageTest, EveryDrawingCallReachesItsPageFunction)
{
    NuvarLayer layer;
    layer.SetID("L1");
    NuvarCluster cluster;
    cluster.SetAlpha(0.6);
    NuvarMarker marker;
    marker.SetID("m1");
    marker.SetX(120.5);
    NuvarLine line;
    line.SetID("l1");
    line.GetPath() = {{1, 2}, {3, 4}};
    NuvarRegion region;
    region.SetID("r1");
    region.GetPath() = {{1, 1}, {2, 2}, {3, 1}};

    const std::vector<SendCase> cases = {
        {"AddLayer", [&](CWebMapCtrl& c) { return c.AddLayer(layer, 2); },
         {Call("appendLayer", {Str(Graphic(layer)), Int(2)})}},
        {"DelLayer", [](CWebMapCtrl& c) { return c.DelLayer(L"L1"); }, {Call("deleteLayer", {Str("L1")})}},
        {"VisibleLayer", [](CWebMapCtrl& c) { return c.VisibleLayer(L"L1", 5) + c.VisibleLayer(L"L1", 0) - 1; },
         {Call("visibleLayer", {Str("L1"), Int(-1)}), Call("visibleLayer", {Str("L1"), Int(0)})}},
        {"IsLayerVisible", [](CWebMapCtrl& c) { return c.IsLayerVisible(L"L1"); }, {Call("IsLayerVisible", {Str("L1")})}},
        {"EnableCluster", [&](CWebMapCtrl& c) { return c.EnableCluster(L"L1", cluster); },
         {Call("enableCluster", {Str("L1"), Str(Graphic(cluster))})}},
        {"DisableCluster", [](CWebMapCtrl& c) { return c.DisableCluster(L"L1"); }, {Call("disableCluster", {Str("L1")})}},
        {"SetCenter", [](CWebMapCtrl& c) { return c.SetCenter(120.5, 30.25); },
         {Call("setCenter", {Real(120.5), Real(30.25)})}},
        {"SetZoom", [](CWebMapCtrl& c) { return c.SetZoom(12); }, {Call("setZoom", {Int(12)})}},
        {"SetExtent", [](CWebMapCtrl& c) { return c.SetExtent(L"L1", {L"a", L"b\"q", L"\u6d59A"}); },
         {Call("setExtent", {Str("L1"), Str("[ \"a\", \"b\\\"q\", \"\u6d59A\" ]\n")})}},
        {"SetExtent without ids", [](CWebMapCtrl& c) { return c.SetExtent(L"L1", {}); },
         {Call("setExtent", {Str("L1"), Str("null")})}},
        {"SetPoint", [&](CWebMapCtrl& c) { return c.SetPoint(L"L1", marker); },
         {Call("setPoint", {Str("L1"), Str(Graphic(marker))})}},
        {"SetLine", [&](CWebMapCtrl& c) { return c.SetLine(L"L1", line); },
         {Call("setLine", {Str("L1"), Str(Graphic(line))})}},
        {"SetRegion, map-select 0", [&](CWebMapCtrl& c) { return c.SetRegion(L"L1", region); }, {}},
        {"SetRegion, map-select 1",
         [&](CWebMapCtrl& c) { c.SetMapSelect(1); int r = c.SetRegion(L"L1", region); c.SetMapSelect(2); return r + c.SetRegion(L"L1", region) - 1; },
         {Call("setRegion", {Str("L1"), Str(Graphic(region))})}},
        {"SetRegionABC", [](CWebMapCtrl& c) { c.SetRegionABC(); return 1; }, {Call("setRegion")}},
        {"MouseClick", [](CWebMapCtrl& c) { c.MouseClick(); return 1; }, {Call("mouseClick")}},
        {"DelFeature", [](CWebMapCtrl& c) { return c.DelFeature(L"L1", L"g7"); }, {Call("delGraphic", {Str("L1"), Str("g7")})}},
        {"ClearOnLayer", [](CWebMapCtrl& c) { return c.ClearOnLayer(L"L1"); }, {Call("clearFeatures", {Str("L1")})}},
        {"EnablePan", [](CWebMapCtrl& c) { return c.EnablePan(7) + c.EnablePan(0) - 1; },
         {Call("enablePan", {Int(-1)}), Call("enablePan", {Int(0)})}},
    };
    for (const SendCase& c : cases) {
        EXPECT_EQ(c.call(*ctrl), 1) << c.what;
        EXPECT_EQ(TakeCalls(), c.expected) << c.what;
    }
}

// Values reach the page as data: quotes, backslashes, line separators and script-looking text in
// ids and graphics arrive exactly as written and run nothing.
TEST_F(RecorderPageTest, ArgumentsAreLiteralsNeverScript)
{
    const std::wstring layer = L"a\"); window.pwned = 1; (\"\\\u2028x</script>";
    NuvarMarker marker;
    marker.SetID("\"+(window.pwned=2)+\"\\");
    marker.GetLabel().SetText("\xD6\xD0\xCE\xC4 \"q\" \\ \n"); // code page 936 text with escapes
    ASSERT_EQ(ctrl->SetPoint(layer.c_str(), marker), 1);
    const QJsonArray calls = TakeCalls();
    ASSERT_EQ(calls.size(), 1);
    const QJsonArray args = calls[0].toObject()["args"].toArray();
    EXPECT_EQ(args[0].toObject()["value"].toString().toStdWString(), layer);
    EXPECT_EQ(RunJs(view, QStringLiteral("String(window.pwned)")).toString(), QStringLiteral("undefined"));

    const QJsonDocument sent = QJsonDocument::fromJson(args[1].toObject()["value"].toString().toUtf8());
    EXPECT_EQ(sent["id"].toString(), QStringLiteral("\"+(window.pwned=2)+\"\\"));
    EXPECT_EQ(sent["label"]["text"].toString(), QString::fromUtf8("中文 \"q\" \\ \n"));
}

struct AskCase {
    const char* what;
    const char* answer; // script literal the page answers with; null: the function is missing
    std::function<void(CWebMapCtrl&)> check;
};

// Every operation that reads the page's answer, against the kinds of answers a page can give.
TEST_F(RecorderPageTest, AnswersAreReadByKind)
{
    const std::vector<AskCase> zoom = {
        {"integer", "7", [](CWebMapCtrl& c) { EXPECT_EQ(c.GetZoom(), 7); }},
        {"text", "'7'", [](CWebMapCtrl& c) { EXPECT_EQ(c.GetZoom(), -1); }},
        {"fraction", "7.5", [](CWebMapCtrl& c) { EXPECT_EQ(c.GetZoom(), -1); }},
        {"boolean", "true", [](CWebMapCtrl& c) { EXPECT_EQ(c.GetZoom(), -1); }},
        {"nothing", "undefined", [](CWebMapCtrl& c) { EXPECT_EQ(c.GetZoom(), -1); }},
    };
    for (const AskCase& c : zoom) {
        Answer("getZoom", QString::fromLatin1(c.answer));
        SCOPED_TRACE(c.what);
        c.check(*ctrl);
    }

    const std::vector<AskCase> cluster = {
        {"true", "true", [](CWebMapCtrl& c) { EXPECT_EQ(c.IsClusterEnabled(L"L"), -1); }},
        {"false", "false", [](CWebMapCtrl& c) { EXPECT_EQ(c.IsClusterEnabled(L"L"), 0); }},
        {"integer", "1", [](CWebMapCtrl& c) { EXPECT_EQ(c.IsClusterEnabled(L"L"), 1); }},
        {"low 16 bits", "65535 + 65536", [](CWebMapCtrl& c) { EXPECT_EQ(c.IsClusterEnabled(L"L"), -1); }},
        {"text", "'yes'", [](CWebMapCtrl& c) { EXPECT_EQ(c.IsClusterEnabled(L"L"), 0); }},
    };
    for (const AskCase& c : cluster) {
        Answer("isClusterEnabled", QString::fromLatin1(c.answer));
        SCOPED_TRACE(c.what);
        c.check(*ctrl);
    }
    TakeCalls();

    auto center = [](double ex, double ey, int result) {
        return [=](CWebMapCtrl& c) {
            double x = -9, y = -9;
            EXPECT_EQ(c.GetCenter(&x, &y), result);
            EXPECT_EQ(x, ex);
            EXPECT_EQ(y, ey);
        };
    };
    const std::vector<AskCase> centers = {
        {"object text", "'{\"x\": 120.25, \"y\": 30.5}'", center(120.25, 30.5, 1)},
        {"without y", "'{\"x\": 3}'", center(3, 0, 1)},
        {"a number", "5", center(-9, -9, 0)},
        {"not JSON", "'{x: 1'", center(-9, -9, 0)},
        {"JSON but not an object", "'[1, 2]'", center(-9, -9, 0)},
    };
    for (const AskCase& c : centers) {
        Answer("getCenter", QString::fromLatin1(c.answer));
        SCOPED_TRACE(c.what);
        c.check(*ctrl);
    }
    EXPECT_EQ(TakeCalls()[0], Call("getCenter"));

    Answer("getScreen", "'{\"top\": 31, \"bottom\": 30.5, \"left\": 120, \"right\": 121.75}'");
    MapRect screen;
    EXPECT_EQ(ctrl->GetScreen(&screen), 1);
    EXPECT_EQ(screen.top, 31);
    EXPECT_EQ(screen.bottom, 30.5);
    EXPECT_EQ(screen.left, 120);
    EXPECT_EQ(screen.right, 121.75);

    Answer("toScreen", "'{\"x\": 10.7, \"y\": -3.7}'");
    QPoint pixel(1, 1);
    EXPECT_EQ(ctrl->ToScreen(MapPoint(120.5, 30.125), &pixel), 1);
    EXPECT_EQ(pixel, QPoint(10, -3));

    Answer("toMap", "'{\"x\": 120.1, \"y\": 30.2}'");
    MapPoint point;
    EXPECT_EQ(ctrl->ToMap(QPoint(5, 6), &point), 1);
    EXPECT_EQ(point.x, 120.1);
    EXPECT_EQ(point.y, 30.2);

    EXPECT_EQ(TakeCalls(), (QJsonArray{Call("getScreen"), Call("toScreen", {Real(120.5), Real(30.125)}),
                                       Call("toMap", {Int(5), Int(6)})}));
}

TEST(WebMapCtrlStateTest, CallsFailWithoutAPageThatReportedItsLoad)
{
    CWebMapCtrl ctrl;
    NuvarMarker marker;
    double x = 4, y = 5;
    EXPECT_EQ(ctrl.GetSafeHwnd(), nullptr);
    EXPECT_EQ(ctrl.SetPoint(L"L", marker), 0);
    EXPECT_EQ(ctrl.GetZoom(), -1);

    ASSERT_TRUE(ctrl.Create(nullptr));
    EXPECT_FALSE(ctrl.Create(nullptr));
    QWebEngineView* view = ViewOf(ctrl);
    ASSERT_TRUE(WaitUntil([&] { return RunJs(view, "document.body ? document.body.id : ''").toString() == "CWebMap"; }));
    EXPECT_TRUE(RunJs(view, "document.body.innerText").toString().contains(QString::fromUtf8("正在载入...")));
    EXPECT_EQ(RunJs(view, "document.characterSet").toString(), QStringLiteral("GBK"));
    EXPECT_EQ(ctrl.SetPoint(L"L", marker), 0);
    EXPECT_EQ(ctrl.GetCenter(&x, &y), 0);
    EXPECT_EQ(ctrl.GetZoom(), -1);
    EXPECT_EQ(x, 4);
}

TEST_F(RecorderPageTest, MissingFunctionsFail)
{
    Open("missing=setZoom,getZoom,getCenter,isClusterEnabled");
    double x = 4, y = 5;
    EXPECT_EQ(ctrl->SetZoom(3), 0);
    EXPECT_EQ(ctrl->GetZoom(), -1);
    EXPECT_EQ(ctrl->GetCenter(&x, &y), 0);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(ctrl->IsClusterEnabled(L"L"), 0);
    EXPECT_EQ(ctrl->SetCenter(1, 2), 1);
    EXPECT_EQ(TakeCalls(), (QJsonArray{Call("setCenter", {Int(1), Int(2)})}));
}

// Each of the page's ten window.external calls reaches its own listener with its arguments.
TEST_F(RecorderPageTest, EveryPageEventReachesItsListener)
{
    std::vector<std::wstring> log;
    auto run = [&](const char* script) {
        log.clear();
        RunJs(view, QString::fromLatin1(script));
        WaitUntil([&] { return !log.empty(); }, 3000);
    };

    run("window.external.onGraphicClicked('L1', 'g1'); true"); // no listener yet: nothing
    EXPECT_TRUE(log.empty());

    auto xy = [&log](const wchar_t* name) {
        return [&log, name](int x, int y) { log.push_back(std::wstring(name) + std::to_wstring(x) + L"," + std::to_wstring(y)); };
    };
    ctrl->AddMapInitedEvent([&] { log.push_back(L"loaded"); });
    ctrl->AddGraphicClickEvent([&](const wchar_t* l, const wchar_t* g) { log.push_back(std::wstring(L"click ") + l + L"|" + g); });
    ctrl->AddGraphicRClickEvent([&](const wchar_t* l, const wchar_t* g) { log.push_back(std::wstring(L"rclick ") + l + L"|" + g); });
    ctrl->AddMapPanEvent([&] { log.push_back(L"pan"); });
    ctrl->AddMapZoomEvent([&](int level) { log.push_back(L"zoom " + std::to_wstring(level)); });
    ctrl->AddMouseDownEvent(xy(L"down "));
    ctrl->AddMouseUpEvent(xy(L"up "));
    ctrl->AddMouseMoveEvent(xy(L"move "));
    ctrl->AddMapRClickedEvent(xy(L"mapr "));
    ctrl->AddMapDoubleClickedEvent(xy(L"dbl "));

    const std::vector<std::pair<const char*, std::wstring>> cases = {
        {"window.external.onNuvarLoaded()", L"loaded"},
        {"window.external.onGraphicClicked('L1', 'g\"\\u4e2d')", L"click L1|g\"\u4e2d"},
        {"window.external.onGraphicRClicked('L2', 'g2')", L"rclick L2|g2"},
        {"window.external.onPanEnd()", L"pan"},
        {"window.external.onZoomEnd(11)", L"zoom 11"},
        {"window.external.onMapMouseDown(10, 20)", L"down 10,20"},
        {"window.external.onMapMouseUp(11, 21)", L"up 11,21"},
        {"window.external.onMapMouseMove(12.9, -22)", L"move 12,-22"},
        {"window.external.onMapRClicked(13, 23)", L"mapr 13,23"},
        {"window.external.onMapDoubleClicked(14, 24)", L"dbl 14,24"},
    };
    for (const auto& [script, expected] : cases) {
        run(script);
        EXPECT_EQ(log, std::vector<std::wstring>{expected}) << script;
    }
}

// A page of another origin gets no hearing: its events reach no listener and the control does
// not call into it.
TEST_F(RecorderPageTest, OnlyThePageOfTheMapSourceIsHeard)
{
    std::vector<std::wstring> log;
    ctrl->AddMapInitedEvent([&] { log.push_back(L"loaded"); });
    ctrl->AddMapPanEvent([&] { log.push_back(L"pan"); });
    ctrl->AddGraphicClickEvent([&](const wchar_t*, const wchar_t*) { log.push_back(L"click"); });
    bool finished = false;
    QObject::connect(view, &QWebEngineView::loadFinished, [&](bool) { finished = true; });
    view->load(QUrl::fromLocalFile(QString::fromStdWString(TestPage("stranger.html"))));
    ASSERT_TRUE(WaitUntil([&] { return finished; }));
    ASSERT_EQ(RunJs(view, "document.body.innerText").toString(), QStringLiteral("stranger"));
    WaitUntil([&] { return !log.empty(); }, 1500);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ctrl->SetZoom(3), 0);
    EXPECT_EQ(RunJs(view, "String(window.reached)").toString(), QStringLiteral("undefined"));
}

// Events that arrive while an operation waits for its answer are delivered after it returns, and
// an operation that needs an answer while another one waits fails at once.
TEST_F(RecorderPageTest, WaitingForAnAnswerIsNotReentered)
{
    bool inGetZoom = false;
    bool panDuringWait = false;
    int pans = 0;
    ctrl->AddMapPanEvent([&] { ++pans; panDuringWait = panDuringWait || inGetZoom; });
    Answer("getZoom", "9");
    RunJs(view, "hooks.getZoom = function () { window.external.onPanEnd(); "
                "var end = Date.now() + 400; while (Date.now() < end) {} }; true");
    int nested = 0;
    QTimer::singleShot(100, [&] { nested = ctrl->GetZoom(); });
    inGetZoom = true;
    EXPECT_EQ(ctrl->GetZoom(), 9);
    inGetZoom = false;
    EXPECT_EQ(nested, -1);
    ASSERT_TRUE(WaitUntil([&] { return pans == 1; }, 5000));
    EXPECT_FALSE(panDuringWait);
}

TEST_F(RecorderPageTest, AListenerMayDestroyTheControl)
{
    ctrl->AddMapPanEvent([&] { ctrl.reset(); });
    RunJs(view, "window.external.onPanEnd(); true");
    EXPECT_TRUE(WaitUntil([&] { return ctrl == nullptr; }, 5000));
    WaitUntil([] { return false; }, 300); // let the window's deferred deletion run
}

// Enter and Esc would close a dialog that holds the map; F5 would reload the page.
TEST_F(RecorderPageTest, EnterEscAndF5AreSwallowed)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    ctrl = std::make_unique<CWebMapCtrl>();
    ASSERT_TRUE(ctrl->Create(&dialog));
    layout->addWidget(ctrl->GetSafeHwnd());
    dialog.resize(400, 300);
    dialog.show();
    ASSERT_TRUE(OpenAndWait(*ctrl, TestPage("recorder.html")));
    view = ViewOf(*ctrl);
    int loads = 0;
    ctrl->AddMapInitedEvent([&] { ++loads; });
    ASSERT_TRUE(WaitUntil([&] { return view->focusProxy() != nullptr; }));
    QWidget* target = view->focusProxy();
    target->setFocus();

    QTest::keyClick(target, Qt::Key_A);
    ASSERT_TRUE(WaitUntil([&] { return RunJs(view, "keys.join(',')").toString() == "a"; }, 5000));
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_F5})
        QTest::keyClick(target, key);
    QTest::keyClick(target, Qt::Key_B);
    ASSERT_TRUE(WaitUntil([&] { return RunJs(view, "keys.join(',')").toString() == "a,b"; }, 5000));
    WaitUntil([] { return false; }, 500);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(RunJs(view, "loads").toInt(), 1);
}

} // namespace
