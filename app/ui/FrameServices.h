#pragma once
// What the main frame needs of the rest of the program: the data manager's caches, the push
// link, the alarm pipeline, the stop-alarm check, the video library and the windows that other
// parts of the program put into the frame. The program fills these in when it makes the frame;
// a callback left empty means the part is absent, and the frame runs without it (a command that
// depends on it stays disabled).

#include "records/PoiRecords.h"
#include "records/PositionRecords.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CTabWnd;
class QWidget;

// One map source of the map settings, as the map tool bar's list shows it (narrow texts).
struct MapSourceItem {
    std::string id;
    std::string title;
};

// What the frame asks of its map tab. The map view implements it; a map tab that does not is
// left alone by the frame's locate and show operations.
class IFrameMapView {
public:
    virtual ~IFrameMapView() = default;
    // The map's zoom level, -1 when the page gives none.
    virtual int GetZoom() = 0;
    virtual void SetZoom(int level) = 0;
    virtual void SetCenter(double longitude, double latitude) = 0;
    // Marks a position with the pop-up circle.
    virtual void ShowPopCircle(const Gpsinfo& position) = 0;
    // Draws the target's marker on the live layer.
    virtual void DrawTarget(const std::string& targetId, const Gpsinfo& position) = 0;
    // Removes every marker of the live layer (the live list redraws its group after a change).
    virtual void ClearGpsLayer() {}
};

struct FrameServices {
    // --- Live counts (status pane 3) ---
    // Number of targets in the target cache and of positions in the latest-position cache.
    std::function<std::uint32_t()> targetCount;
    std::function<std::uint32_t()> locatedCount;

    // --- Latest positions and targets ---
    // A copy of the target's latest position; false when none is cached.
    std::function<bool(const std::string& targetId, Gpsinfo& position)> getCachedPosition;
    // Whether the target is in the target cache.
    std::function<bool(const std::string& targetId)> isKnownTarget;
    // Shows the target's details in the information pop-up.
    std::function<void(const Gpsinfo& position)> showTargetInfo;

    // --- Push link ---
    // The last login result of the push link: 0 logged in, otherwise a result code.
    std::function<int()> pushLoginResult;
    // The text of a push-link result code (narrow), empty for an unknown code.
    std::function<std::string(int code)> resultText;

    // --- Live refresh ---
    // The GPS refresh cycle; runs on the frame's refresh thread every 11 s. It reaches windows
    // only through the frame's post handle (CMainFrame::PostHandle / PostRefreshViews).
    std::function<void()> onGpsRefreshTimer;
    // Redraws the live layer of the map; user-interface thread, at every refresh.
    std::function<void()> redrawGpsLayer;
    // Refreshes the live list pane's count label; user-interface thread, at every refresh.
    std::function<void()> updateGpsPaneCount;

    // --- Alarms ---
    // Starts the alarm thread; false makes the frame's creation fail.
    std::function<bool()> startAlarmThread;
    // Stops and joins the alarm thread.
    std::function<void()> stopAlarmThread;
    // Queues an alarm record for the position with the given name (AlarmManager::Push).
    std::function<void(const Gpsinfo& position, const std::string& name)> pushAlarm;
    // When the target has a cached position, sets its rule-violation text and stores it back
    // (marking it changed); false when the target has none.
    std::function<bool(const std::string& targetId, const std::string& text)> markCachedPosition;

    // --- Stop-alarm check ---
    using ParkingCallback = std::function<void(const Gpsinfo* position, const Poi* nearPoint)>;
    // Loads the stop-alarm settings and starts the check with the callback (results ignored).
    std::function<void(ParkingCallback)> startStopAlarmCheck;
    // Stops the check, joins its thread and deletes the checker.
    std::function<void()> stopStopAlarmCheck;

    // --- Video ---
    // The LoginVideo setting, and the video login run at creation when it is on.
    std::function<bool()> loginVideoAtStart;
    std::function<void()> loginVideo;

    // --- Map sources (map tool bar) ---
    std::function<std::vector<MapSourceItem>()> listMapSources;
    std::function<std::string()> currentMapId;
    // The operator picked a source in the list; without it the list is disabled.
    std::function<void(const std::string& id)> selectMapSource;

    // --- Threads ---
    // The tick of the frame's periodic threads (the refresh runs every 11 ticks).
    std::chrono::milliseconds timerTick{1000};

    // --- Windows of other parts ---
    // The map tab (kind 148); without it, an empty tab stands in its place. Null: no map tab.
    std::function<CTabWnd*(QWidget* parent)> createMapView;
    // Report tabs by kind (2, 3, 4, 6); a report without a factory has its command disabled.
    std::map<int, std::function<CTabWnd*(QWidget* parent)>> createReportTab;
    // The contents of a docking pane by pane id (114, 115, 126, 173, 179); null or absent: the
    // pane stays empty.
    std::function<QWidget*(int paneId, QWidget* parent)> createPaneContent;
};
