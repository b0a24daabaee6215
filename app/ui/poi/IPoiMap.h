#pragma once
// What the point-of-interest pane asks of the map tab: drawing and removing one point, centring
// on one, redrawing them all, and picking a position with the mouse. The program's answers go to
// the frame's map view; a frame without one does nothing.

#include "records/PoiRecords.h"

#include <functional>

class IPoiMap {
public:
    virtual ~IPoiMap() = default;
    virtual void DrawPoi(const Poi& poi) = 0;
    virtual void RemovePoi(const std::string& poiId) = 0;
    // Centres the map on the point, marks it with the pop circle and zooms in to at least 10.
    virtual void CentreOn(const Poi& poi) = 0;
    virtual void RedrawPois() = 0;
    // The map's position tool: every release of a mouse button on the map calls `picked` with
    // the released point, until StopPicking or another map tool.
    virtual void StartPicking(std::function<void(double longitude, double latitude)> picked) = 0;
    virtual void StopPicking() = 0;
};
