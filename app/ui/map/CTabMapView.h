#pragma once
// The map tab of the main window. It owns the live map's control, opens a map source of the map
// settings in it, creates the map's layers every time the page reports its load, and draws the
// monitored targets: the live layer as a whole after every refresh, the locked target one update
// at a time from a queue that any thread may feed. It carries the operator's map tools (measuring,
// box selection, picking a position), driven by the page's mouse events, and the points of
// interest. Everything but PushGps runs on the user-interface thread.

#include "history/HistoryStore.h"
#include "records/PoiRecords.h"
#include "records/PositionRecords.h"
#include "records/TargetRecords.h"
#include "storage/settings/MapConfig.h"
#include "ui/CTabWnd.h"
#include "ui/FrameServices.h"
#include "ui/GpsViewQueues.h"
#include "ui/base/WindowPost.h"

#include "MapPoint.h"
#include "NuvarMarker.h"

#include <QImage>
#include <QTimer>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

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

// The mouse tools of the map.
namespace maptool {
inline constexpr int kArrow = 0;
inline constexpr int kMeasure = 1;
inline constexpr int kBoxSelection = 2;
inline constexpr int kPosition = 3;
inline constexpr int kPlaceName = 4;
} // namespace maptool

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
        // The history track drawn on the map; null: the program's store.
        HistoryStore* history = nullptr;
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
    // The operator chose the source at `index` of the map-source list: the index goes to the
    // control (regions are drawn only on the second source), and when the map settings hold the
    // source, its page opens at the view seen last. False when they do not.
    bool SwitchMapSource(int index, const std::string& sourceId);
    // The list position of the source shown, 0 at start.
    int MapSourceIndex() const { return mapSourceIndex_; }
    // Whether the page of the source shown has reported its load (and not begun another since).
    bool IsPageLoaded() const { return pageLoaded_; }
    // What the map shows, as a picture; a null image without a loaded page.
    QImage Snapshot() const;

    // --- Map tools ---
    // Called with the points of a tool: the box's corners, or the one point picked.
    using MapToolCallback = std::function<void(const std::vector<MapPoint>& points)>;
    // Each drops the previous tool's callback, points and drawing.
    void SetToolMode(int mode);
    void SetToolModeWithCallback(MapToolCallback callback, int mode);
    int ToolMode() const { return toolMode_; }
    const std::vector<MapPoint>& ToolPoints() const { return toolPoints_; }
    // The measured line and its label "%0.2f km" at the last point.
    void DrawMeasure();
    // The length of the measured line, 0 with fewer than two points.
    double MeasureLengthKm() const;
    // The box being drawn (on the second map source only; the page draws its own on the others).
    void DrawSelectRect();

    // --- Points of interest ---
    // The first 100 points of interest of the registry that lie in view.
    void DrawPois();
    // One point of interest in its type's icon and colours; the result of the control's SetPoint.
    int DrawPoi(const Poi& poi);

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

    // --- History track ---
    // The store's track in segments: a line per segment and a numbered point per position, the
    // map centred on the first point; each page load draws it again.
    void DrawHistoryTrack();
    // The same, drawing only the points with at least (or at most) that many satellites; the
    // points keep the numbers they have in the whole segment.
    void DrawHistoryTrackByStars(int satellites, bool atLeast);
    void ClearHistoryTrack();
    // The target's replay marker "[轨迹]" at the position, replacing the previous one; true.
    bool DrawHistoryPoint(const Gpsinfo& position, const TargetInfo& target);
    // The positions under the drawn track points, by marker id.
    const std::map<std::string, Gpsinfo>& DrawnHistoryPoints() const { return drawnHistory_; }
    HistoryStore& History() const { return options_.history ? *options_.history : HistoryStore::GetInstance(); }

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
    // The mouse on the map, in page pixels: the map tools.
    void OnMapMouseDown(int x, int y);
    void OnMapMouseUp(int x, int y);
    void OnMapMouseMove(int x, int y);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowMarkerMenu(const std::string& contextTargetId);
    // One redraw of the live layer (RedrawGpsLayer runs it, one at a time).
    void DrawGpsLayer();
    // The next slice of a large redraw; a later redraw ends the earlier one's slices.
    void DrawGpsSlice(unsigned generation);
    // The map point under a page pixel; false when the page gives none.
    bool ToMapPoint(int x, int y, MapPoint& point) const;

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
    bool redrawing_ = false;
    int poiRetries_ = 0; // drawings of the points of interest the page gave no area for, in a row
    // A large live layer is drawn in slices between which the window answers the operator.
    unsigned redrawGeneration_ = 0;
    std::vector<std::string> sliceIds_;
    std::size_t nextSliceId_ = 0;
    // The live markers that may be on the page, and those of before a sliced redraw that it has
    // not drawn again (taken off at its end).
    std::unordered_set<std::string> liveIds_;
    std::unordered_set<std::string> staleIds_;
    QTimer popTimer_;
    QMenu* markerMenu_ = nullptr;
    int mapSourceIndex_ = 0;
    bool pageLoaded_ = false;
    int toolMode_ = maptool::kArrow;
    MapToolCallback toolCallback_;
    std::vector<MapPoint> toolPoints_;
    std::map<std::string, Gpsinfo> drawnHistory_;

    void DrawHistory(int satellites, bool atLeast, bool bySatellites);
};
