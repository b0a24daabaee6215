#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IMapCtrl.h"

namespace {

// The listeners alone: every map operation is a no-op, the Fire functions play the page.
class ListenerOnlyMap : public IMapCtrl {
public:
    int SetMapSource(const wchar_t*) override { return 1; }
    int AddLayer(const NuvarLayer&, int) override { return 0; }
    int DelLayer(const wchar_t*) override { return 0; }
    int VisibleLayer(const wchar_t*, int) override { return 0; }
    int IsLayerVisible(const wchar_t*) override { return 0; }
    int EnableCluster(const wchar_t*, const NuvarCluster&) override { return 0; }
    int DisableCluster(const wchar_t*) override { return 0; }
    int IsClusterEnabled(const wchar_t*) override { return 0; }
    int SetCenter(double, double) override { return 0; }
    int GetCenter(double*, double*) override { return 0; }
    int SetZoom(int) override { return 0; }
    int GetZoom() override { return -1; }
    int SetExtent(const wchar_t*, const std::vector<std::wstring>&) override { return 0; }
    int GetScreen(MapRect*) override { return 0; }
    int SetPoint(const wchar_t*, const NuvarMarker&) override { return 0; }
    int SetLine(const wchar_t*, const NuvarLine&) override { return 0; }
    int SetRegion(const wchar_t*, const NuvarRegion&) override { return 0; }
    void SetRegionABC() override {}
    void MouseClick() override {}
    int DelFeature(const wchar_t*, const wchar_t*) override { return 0; }
    int ClearOnLayer(const wchar_t*) override { return 0; }
    int EnablePan(int) override { return 0; }
    int ToScreen(const MapPoint&, QPoint*) override { return 0; }
    int ToMap(const QPoint&, MapPoint*) override { return 0; }
    void SetMapSelect(int) override {}
    void MoveWindow(const QRect&, int) override {}
    QWidget* GetSafeHwnd() override { return nullptr; }

    void FireAll()
    {
        if (m_mapInited) m_mapInited();
        if (m_graphicClick) m_graphicClick(L"L", L"g1");
        if (m_graphicRClick) m_graphicRClick(L"L", L"g2");
        if (m_mapPan) m_mapPan();
        if (m_mapZoom) m_mapZoom(7);
        if (m_mouseDown) m_mouseDown(1, 2);
        if (m_mouseUp) m_mouseUp(3, 4);
        if (m_mouseMove) m_mouseMove(5, 6);
        if (m_mapRClicked) m_mapRClicked(7, 8);
        if (m_mapDoubleClicked) m_mapDoubleClicked(9, 10);
    }
};

void ListenToAll(IMapCtrl& map, std::vector<std::wstring>& log, const std::wstring& tag)
{
    auto xy = [&log, tag](const wchar_t* name) {
        return [&log, tag, name](int x, int y) { log.push_back(tag + name + std::to_wstring(x) + L"," + std::to_wstring(y)); };
    };
    map.AddMapInitedEvent([&log, tag] { log.push_back(tag + L"inited"); });
    map.AddGraphicClickEvent([&log, tag](const wchar_t* l, const wchar_t* g) { log.push_back(tag + L"click " + l + L"/" + g); });
    map.AddGraphicRClickEvent([&log, tag](const wchar_t* l, const wchar_t* g) { log.push_back(tag + L"rclick " + l + L"/" + g); });
    map.AddMapPanEvent([&log, tag] { log.push_back(tag + L"pan"); });
    map.AddMapZoomEvent([&log, tag](int level) { log.push_back(tag + L"zoom " + std::to_wstring(level)); });
    map.AddMouseDownEvent(xy(L"down "));
    map.AddMouseUpEvent(xy(L"up "));
    map.AddMouseMoveEvent(xy(L"move "));
    map.AddMapRClickedEvent(xy(L"mapr "));
    map.AddMapDoubleClickedEvent(xy(L"dbl "));
}

const std::vector<std::wstring> kAllEvents = {
    L"inited", L"click L/g1", L"rclick L/g2", L"pan", L"zoom 7",
    L"down 1,2", L"up 3,4", L"move 5,6", L"mapr 7,8", L"dbl 9,10"};

std::vector<std::wstring> Tagged(const std::wstring& tag)
{
    std::vector<std::wstring> out;
    for (const auto& e : kAllEvents)
        out.push_back(tag + e);
    return out;
}

TEST(MapCtrlListenerTest, SecondListenerReplacesFirstAndEmptyRemoves)
{
    ListenerOnlyMap map;
    std::vector<std::wstring> log;
    map.FireAll(); // nothing set: nothing happens
    EXPECT_TRUE(log.empty());

    ListenToAll(map, log, L"a:");
    ListenToAll(map, log, L"b:");
    map.FireAll();
    EXPECT_EQ(log, Tagged(L"b:"));

    log.clear();
    map.AddMapZoomEvent(nullptr);
    map.AddGraphicClickEvent({});
    map.FireAll();
    auto expected = Tagged(L"b:");
    expected.erase(expected.begin() + 4);
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(log, expected);
}

TEST(MapCtrlListenerTest, CopiesCallTheSameListeners)
{
    ListenerOnlyMap map;
    std::vector<std::wstring> log;
    ListenToAll(map, log, L"x:");

    ListenerOnlyMap copied(map);
    copied.FireAll();
    EXPECT_EQ(log, Tagged(L"x:"));

    log.clear();
    ListenerOnlyMap assigned;
    assigned = map;
    assigned.FireAll();
    EXPECT_EQ(log, Tagged(L"x:"));
}

} // namespace
