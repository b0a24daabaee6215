#pragma once
// The map tab of the main window. It owns the live map's control, opens a map source of the map
// settings in it, creates the map's layers every time the page reports its load, and draws the
// monitored targets: the live layer as a whole after every refresh, the locked target one update
// at a time from a queue that any thread may feed. Everything but PushGps runs on the
// user-interface thread.

#include "records/PositionRecords.h"
#include "records/TargetRecords.h"
#include "storage/settings/MapConfig.h"
#include "ui/CTabWnd.h"
#include "ui/FrameServices.h"
#include "ui/GpsViewQueues.h"
#include "ui/base/WindowPost.h"

#include "NuvarMarker.h"

#include <QTimer>
#include <chrono>
#include <functional>
#include <string>

class CDataManager;
class IMapCtrl;
class QMenu;

// The map's layers, in the order in which every page load creates them.
namespace maplayer {
inline constexpr const char* GPS_LAYER = "GPS_LAYER";
inline constexpr const char* HISTORY_LAYER = "HISTORY_LAYER";
inline constexpr const char* TIP_LAYER = "TIP_LAYER";
inline constexpr const char* GPS_LOCKED_LAYER = "GPS_LOCKED_LAYER";
inline constexpr const char* POI_LAYER = "POI_LAYER";
inline constexpr const char* HISTRACK_LINE = "HISTRACK_LINE";
inline constexpr const char* HISTRACK_POINT = "HISTRACK_POINT";
inline constexpr const char* DRAW_LAYER = "DRAW_LAYER";
inline constexpr const char* const kAll[] = {GPS_LAYER,        HISTORY_LAYER, TIP_LAYER,      GPS_LOCKED_LAYER,
                                             POI_LAYER,        HISTRACK_LINE, HISTRACK_POINT, DRAW_LAYER};
} // namespace maplayer

class CTabMapView : public CTabWnd, public IFrameMapView {
    Q_OBJECT
public:
    // Makes the map control with the view as its parent window; null when it cannot be made.
    using MapCtrlFactory = std::function<IMapCtrl*(QWidget* parent)>;

    struct Options {
        // Empty: the web map control.
        MapCtrlFactory makeMapCtrl;
        // How long the pop circle marks a located point.
        std::chrono::milliseconds popCircleTime{5000};
    };

    CTabMapView(CDataManager& data, QWidget* parent = nullptr);
    CTabMapView(CDataManager& data, QWidget* parent, Options options);
    // Refuses every later post of the update queue, then frees what still waits.
    ~CTabMapView() override;

    // Makes the map control, sets its listeners and opens the current map source of the map
    // settings (none found: the control stays without a page). False when the control cannot be
    // made; the view is then unusable and the caller deletes it.
    bool Create();

    // --- Map sources ---
    // Opens the source's page; false, doing nothing, when its source text is empty.
    bool LoadMapSource(const MapSource& source);
    // Keeps the control's centre and zoom for the next page load.
    void SaveMapView();
    std::string GetMapSourceId() const { return mapSourceId_; }
    IMapCtrl* GetMapCtrl() const { return mapCtrl_; }

    // --- Live and locked drawing ---
    // Any thread: queues copies and asks the view to drain the queue; false when more than 1000
    // updates already wait (the update is lost).
    bool PushGps(const TargetInfo& target, const Gpsinfo& position, bool locked);
    // The queue behind PushGps, for the refresh thread.
    MapUpdateQueue& UpdateQueue() { return updates_; }
    // Draws every waiting update, also those queued meanwhile; 1.
    int OnUpdateQueue();
    // Puts the target's marker on the live layer, replacing the one of the same id.
    bool DrawTarget(const Gpsinfo& position, const TargetInfo& target);
    // The locked marker, its lock tip, one trail step, and the map centred on the position.
    bool DrawLockedTarget(const Gpsinfo& position, const TargetInfo& target);
    // Forgets the last locked point (the counters stay) and clears the trail and locked layers.
    void ClearLockedTrack();
    // Back to no locked point with both counters at 0; draws nothing.
    void ResetLockedTrail();
    // The live layer anew: every monitored target of the live list's group inside the visible
    // area, clustered above 100 markers.
    void RedrawGpsLayer();
    // Marks a point with the pop circle for a while; the result of the control's SetPoint.
    int ShowPopCircle(double longitude, double latitude);

    // The marker of a target at a position, in the style's look and the icon of its state.
    NuvarMarker BuildTargetMarker(const Gpsinfo& position, const TargetInfo& target) const;

    // --- IFrameMapView ---
    int GetZoom() override;
    void SetZoom(int level) override;
    void SetCenter(double longitude, double latitude) override;
    void ShowPopCircle(const Gpsinfo& position) override;
    void DrawTarget(const std::string& targetId, const Gpsinfo& position) override;
    void ClearGpsLayer() override;

    // The locked trail, as the next update will continue it.
    double LastLockedLongitude() const { return lastLockedX_; }
    double LastLockedLatitude() const { return lastLockedY_; }
    int TrailSegment() const { return trailSegment_; }
    int TrailPoint() const { return trailPoint_; }

    // The pop-up "地图" of the target markers; null until the first right click.
    QMenu* MarkerMenu() const { return markerMenu_; }

    // --- Map events ---
    void OnMapInited();
    void OnGraphicClicked(const wchar_t* layerId, const wchar_t* graphicId);
    void OnGraphicRClicked(const wchar_t* layerId, const wchar_t* graphicId);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowMarkerMenu(const std::string& contextTargetId);

    CDataManager& data_;
    Options options_;
    IMapCtrl* mapCtrl_ = nullptr;
    std::string mapSourceId_;
    double restoreX_ = 0;
    double restoreY_ = 0;
    int restoreZoom_ = 0;
    MapUpdateQueue updates_;
    WindowPostHandle post_;
    double lastLockedX_ = 0;
    double lastLockedY_ = 0;
    int trailSegment_ = 0;
    int trailPoint_ = 0;
    bool draining_ = false;
    QTimer popTimer_;
    QMenu* markerMenu_ = nullptr;
};
