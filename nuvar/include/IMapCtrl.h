#pragma once

#include <QPoint>
#include <QRect>

#include <functional>
#include <string>
#include <vector>

#include "MapPoint.h"
#include "MapRect.h"
#include "NuvarCluster.h"
#include "NuvarExport.h"
#include "NuvarLayer.h"
#include "NuvarLine.h"
#include "NuvarMarker.h"
#include "NuvarRegion.h"

class QWidget;

// A map that the host fills with layers and graphics, moves, zooms and listens to, without
// knowing how it is drawn.
//
// What a host may rely on:
// - string and graphic arguments are read during the call only; the map keeps no pointer to them;
// - layer and graphic ids are zero-terminated wide strings; narrow texts inside the graphics are
//   in the program's narrow code page (936);
// - listeners run on the user-interface thread, one at a time, in the order the page reported
//   its events; a listener may call any operation, also one that reads an answer of the page; the
//   strings it gets are valid for that call only;
// - every operation runs on the user-interface thread that created the control; none takes a lock;
// - the control is destroyed through this interface's virtual destructor.
//
// Results are 1 for success and 0 for failure unless an operation says otherwise.
class NUVAR_EXPORT IMapCtrl {
public:
    using MapInitedEvent = std::function<void()>;
    using GraphicClickEvent = std::function<void(const wchar_t* layerId, const wchar_t* graphicId)>;
    using GraphicRClickEvent = std::function<void(const wchar_t* layerId, const wchar_t* graphicId)>;
    using MapPanEvent = std::function<void()>;
    using MapZoomEvent = std::function<void(int level)>;
    using MouseDownEvent = std::function<void(int x, int y)>;
    using MouseUpEvent = std::function<void(int x, int y)>;
    using MouseMoveEvent = std::function<void(int x, int y)>;
    using MapRClickedEvent = std::function<void(int x, int y)>;
    using MapDoubleClickedEvent = std::function<void(int x, int y)>;

    IMapCtrl();
    IMapCtrl(const IMapCtrl& other);
    IMapCtrl& operator=(const IMapCtrl& other);
    virtual ~IMapCtrl();

    // Each setter replaces the one listener of its kind; an empty callable removes it.
    void AddMapInitedEvent(MapInitedEvent listener) { m_mapInited = std::move(listener); }
    void AddGraphicClickEvent(GraphicClickEvent listener) { m_graphicClick = std::move(listener); }
    void AddGraphicRClickEvent(GraphicRClickEvent listener) { m_graphicRClick = std::move(listener); }
    void AddMapPanEvent(MapPanEvent listener) { m_mapPan = std::move(listener); }
    void AddMapZoomEvent(MapZoomEvent listener) { m_mapZoom = std::move(listener); }
    void AddMouseDownEvent(MouseDownEvent listener) { m_mouseDown = std::move(listener); }
    void AddMouseUpEvent(MouseUpEvent listener) { m_mouseUp = std::move(listener); }
    void AddMouseMoveEvent(MouseMoveEvent listener) { m_mouseMove = std::move(listener); }
    void AddMapRClickedEvent(MapRClickedEvent listener) { m_mapRClicked = std::move(listener); }
    void AddMapDoubleClickedEvent(MapDoubleClickedEvent listener) { m_mapDoubleClicked = std::move(listener); }

    // Opens the map page at `url` (an address, or a local file path); always 1. The map-loaded
    // listener runs once the page reports that it can be driven.
    virtual int SetMapSource(const wchar_t* url) = 0;
    // Adds a layer at `index` (-1: on top).
    virtual int AddLayer(const NuvarLayer& layer, int index) = 0;
    virtual int DelLayer(const wchar_t* layerId) = 0;
    virtual int VisibleLayer(const wchar_t* layerId, int visible) = 0;
    // 1 when the page could be asked, 0 when not; the page's answer is not read.
    virtual int IsLayerVisible(const wchar_t* layerId) = 0;
    virtual int EnableCluster(const wchar_t* layerId, const NuvarCluster& cluster) = 0;
    virtual int DisableCluster(const wchar_t* layerId) = 0;
    // Nonzero while clustering is on; 0 when it is off or the page cannot be asked.
    virtual int IsClusterEnabled(const wchar_t* layerId) = 0;
    virtual int SetCenter(double x, double y) = 0;
    // The centre's longitude and latitude; on failure both outputs stay as they were.
    virtual int GetCenter(double* x, double* y) = 0;
    virtual int SetZoom(int level) = 0;
    // The zoom level, -1 when the page gives none.
    virtual int GetZoom() = 0;
    // Fits the view to the given graphics of the layer.
    virtual int SetExtent(const wchar_t* layerId, const std::vector<std::wstring>& graphicIds) = 0;
    // The visible area; on failure the rectangle stays as it was.
    virtual int GetScreen(MapRect* screen) = 0;
    // Puts the marker on the layer, replacing one with the same id.
    virtual int SetPoint(const wchar_t* layerId, const NuvarMarker& marker) = 0;
    virtual int SetLine(const wchar_t* layerId, const NuvarLine& line) = 0;
    // Draws only while the map-select value is 1; otherwise draws nothing and gives 1.
    virtual int SetRegion(const wchar_t* layerId, const NuvarRegion& region) = 0;
    // Starts the page's own region drawing (its "setRegion" without arguments).
    virtual void SetRegionABC() = 0;
    virtual void MouseClick() = 0;
    virtual int DelFeature(const wchar_t* layerId, const wchar_t* graphicId) = 0;
    virtual int ClearOnLayer(const wchar_t* layerId) = 0;
    virtual int EnablePan(int enable) = 0;
    // Map coordinates to a pixel of the control; on failure the point stays as it was.
    virtual int ToScreen(const MapPoint& point, QPoint* screen) = 0;
    // A pixel of the control to map coordinates; on failure the point stays as it was.
    virtual int ToMap(const QPoint& screen, MapPoint* point) = 0;
    virtual void SetMapSelect(int value) = 0;
    // Places the control's window at the rectangle's position and size in its parent.
    virtual void MoveWindow(const QRect& rect, int repaint) = 0;
    // The control's window; null before it has been created.
    virtual QWidget* GetSafeHwnd() = 0;

protected:
    MapInitedEvent m_mapInited;
    GraphicClickEvent m_graphicClick;
    GraphicRClickEvent m_graphicRClick;
    MapPanEvent m_mapPan;
    MapZoomEvent m_mapZoom;
    MouseDownEvent m_mouseDown;
    MouseUpEvent m_mouseUp;
    MouseMoveEvent m_mouseMove;
    MapRClickedEvent m_mapRClicked;
    MapDoubleClickedEvent m_mapDoubleClicked;
};
