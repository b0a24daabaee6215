#pragma once
// A map control without a page: it keeps what the host draws, layer by layer, as the page would
// show it, logs every call in order, and lets a test play the page's events.

#include "IMapCtrl.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

class RecordingMapCtrl : public IMapCtrl {
public:
    explicit RecordingMapCtrl(QWidget* parent) : window_(new QWidget(parent)) {}
    ~RecordingMapCtrl() override { delete window_; }

    struct Layer {
        std::map<std::string, NuvarMarker> points;
        std::map<std::string, NuvarLine> lines;
        std::map<std::string, NuvarRegion> regions;
    };

    // --- The page's events ---
    void FireLoaded() { m_mapInited(); }
    void FireClick(const char* layer, const char* id) { m_graphicClick(W(layer).c_str(), W(id).c_str()); }
    void FireRClick(const char* layer, const char* id) { m_graphicRClick(W(layer).c_str(), W(id).c_str()); }
    // The mouse at a page pixel; ToMap turns pixel (x, y) into the map point (x / 10, y / 10).
    void FireMouseDown(int x, int y) { m_mouseDown(x, y); }
    void FireMouseUp(int x, int y) { m_mouseUp(x, y); }
    void FireMouseMove(int x, int y) { m_mouseMove(x, y); }
    bool AllListenersSet() const
    {
        return m_mapInited && m_graphicClick && m_graphicRClick && m_mapPan && m_mapZoom && m_mouseDown &&
               m_mouseUp && m_mouseMove && m_mapRClicked && m_mapDoubleClicked;
    }

    // --- IMapCtrl ---
    int SetMapSource(const wchar_t* url) override
    {
        source = N(url);
        Log("SetMapSource", source);
        return 1;
    }
    int AddLayer(const NuvarLayer& layer, int index) override
    {
        Log("AddLayer", layer.GetID() + "@" + std::to_string(index));
        layers[layer.GetID()];
        return 1;
    }
    int DelLayer(const wchar_t*) override { return 1; }
    int VisibleLayer(const wchar_t*, int) override { return 1; }
    int IsLayerVisible(const wchar_t*) override { return 1; }
    int EnableCluster(const wchar_t* layer, const NuvarCluster& style) override
    {
        Log("EnableCluster", N(layer));
        clustered[N(layer)] = true;
        cluster = style;
        return 1;
    }
    int DisableCluster(const wchar_t* layer) override
    {
        Log("DisableCluster", N(layer));
        clustered[N(layer)] = false;
        return 1;
    }
    int IsClusterEnabled(const wchar_t* layer) override
    {
        Log("IsClusterEnabled", N(layer)); // a question: what waits before it reaches the page first
        return clustered[N(layer)] ? 1 : 0;
    }
    int SetCenter(double x, double y) override
    {
        Log("SetCenter", std::to_string(x) + "," + std::to_string(y));
        centerX = x;
        centerY = y;
        return 1;
    }
    int GetCenter(double* x, double* y) override
    {
        if (!answers)
            return 0;
        *x = centerX;
        *y = centerY;
        return 1;
    }
    int SetZoom(int level) override
    {
        Log("SetZoom", std::to_string(level));
        zoom = level;
        return 1;
    }
    int GetZoom() override
    {
        if (whileAnswering)
            whileAnswering();
        return answers ? zoom : -1;
    }
    int SetExtent(const wchar_t*, const std::vector<std::wstring>&) override { return 1; }
    int GetScreen(MapRect* out) override
    {
        if (!answers)
            return 0;
        *out = screen;
        return 1;
    }
    int SetPoint(const wchar_t* layer, const NuvarMarker& marker) override
    {
        Log("SetPoint", N(layer) + "/" + marker.GetID());
        layers[N(layer)].points[marker.GetID()] = marker;
        return pointResult;
    }
    int SetLine(const wchar_t* layer, const NuvarLine& line) override
    {
        Log("SetLine", N(layer) + "/" + line.GetID());
        layers[N(layer)].lines[line.GetID()] = line;
        return 1;
    }
    // As the web control: regions are drawn only while the map-select value is 1.
    int SetRegion(const wchar_t* layer, const NuvarRegion& region) override
    {
        if (mapSelect != 1)
            return 1;
        Log("SetRegion", N(layer) + "/" + region.GetID());
        layers[N(layer)].regions[region.GetID()] = region;
        return 1;
    }
    void SetRegionABC() override { Log("SetRegionABC", ""); }
    void MouseClick() override { Log("MouseClick", ""); }
    int DelFeature(const wchar_t* layer, const wchar_t* id) override
    {
        Log("DelFeature", N(layer) + "/" + N(id));
        layers[N(layer)].points.erase(N(id));
        layers[N(layer)].lines.erase(N(id));
        layers[N(layer)].regions.erase(N(id));
        return 1;
    }
    int ClearOnLayer(const wchar_t* layer) override
    {
        Log("ClearOnLayer", N(layer));
        layers[N(layer)] = Layer{};
        return 1;
    }
    int EnablePan(int enable) override
    {
        Log("EnablePan", std::to_string(enable));
        panEnabled = enable != 0;
        return 1;
    }
    int ToScreen(const MapPoint&, QPoint*) override { return 0; }
    int ToMap(const QPoint& pixel, MapPoint* point) override
    {
        if (!answers || pixel.x() < 0)
            return 0; // a pixel left of the page: no answer for it
        *point = MapPoint(pixel.x() / 10.0, pixel.y() / 10.0);
        return 1;
    }
    void SetMapSelect(int value) override
    {
        Log("SetMapSelect", std::to_string(value));
        mapSelect = value;
    }
    void MoveWindow(const QRect& rect, int) override
    {
        placed = rect;
        window_->setGeometry(rect);
    }
    QWidget* GetSafeHwnd() override { return window_; }

    // Calls of one operation, in order ("SetPoint" gives "LAYER/id" texts).
    std::vector<std::string> CallsOf(const std::string& op) const
    {
        std::vector<std::string> out;
        for (const auto& call : log) {
            if (call.first == op)
                out.push_back(call.second);
        }
        return out;
    }
    const NuvarMarker* Point(const std::string& layer, const std::string& id) const
    {
        const auto l = layers.find(layer);
        if (l == layers.end())
            return nullptr;
        const auto p = l->second.points.find(id);
        return p == l->second.points.end() ? nullptr : &p->second;
    }
    const NuvarLine* Line(const std::string& layer, const std::string& id) const
    {
        const auto l = layers.find(layer);
        if (l == layers.end())
            return nullptr;
        const auto p = l->second.lines.find(id);
        return p == l->second.lines.end() ? nullptr : &p->second;
    }
    const NuvarRegion* Region(const std::string& layer, const std::string& id) const
    {
        const auto l = layers.find(layer);
        if (l == layers.end())
            return nullptr;
        const auto p = l->second.regions.find(id);
        return p == l->second.regions.end() ? nullptr : &p->second;
    }
    std::size_t PointCount(const std::string& layer) const
    {
        const auto l = layers.find(layer);
        return l == layers.end() ? 0 : l->second.points.size();
    }

    std::vector<std::pair<std::string, std::string>> log;
    std::map<std::string, Layer> layers;
    std::map<std::string, bool> clustered;
    NuvarCluster cluster;
    std::string source;
    MapRect screen{60, 10, 70, 140}; // top, bottom, left, right
    double centerX = 0;
    double centerY = 0;
    int zoom = 7;
    int pointResult = 1;
    int mapSelect = 0;
    bool panEnabled = true;
    bool answers = true; // false: the page gives no answer to questions
    // Runs while a question waits for the page, as the real control's nested event loop does.
    std::function<void()> whileAnswering;
    QRect placed;

private:
    static std::wstring W(const char* text) { return QString::fromUtf8(text).toStdWString(); }
    static std::string N(const wchar_t* text) { return QString::fromWCharArray(text).toStdString(); }
    void Log(const char* op, std::string what) { log.emplace_back(op, std::move(what)); }

    QWidget* window_;
};
