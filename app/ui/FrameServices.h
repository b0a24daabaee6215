#pragma once
// What the main frame needs of the rest of the program, in parts by topic: the live data and the
// push link, the alarms, the map, the windows that other parts put into the frame, the video
// library and the dialogs. The program makes the parts when it makes the frame. A part left null
// is absent: the frame uses the part's null object, whose every answer is the "absent" value, and
// runs without it; a command or control that depends on the part stays disabled because the null
// object says it cannot (CanSelectMapSource, HasReportTab). Tests derive from a null object and
// override only what they look at.

#include "records/PoiRecords.h"
#include "records/PositionRecords.h"
#include "records/TargetRecords.h"
#include "ui/CTabWnd.h"
#include "ui/video/IVideoPlatform.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

// The live monitoring: the target and latest-position caches, the push link's login and the
// refresh cycle. User-interface thread unless a member says otherwise.
class IFrameLiveData {
public:
    virtual ~IFrameLiveData() = default;
    // Number of targets in the target cache and of positions in the latest-position cache
    // (status pane 3).
    virtual std::uint32_t TargetCount() const = 0;
    virtual std::uint32_t LocatedCount() const = 0;
    // A copy of the target's latest position; false when none is cached.
    virtual bool GetCachedPosition(const std::string& targetId, Gpsinfo& position) const = 0;
    // Whether the target is in the target cache.
    virtual bool IsKnownTarget(const std::string& targetId) const = 0;
    // When the target has a cached position, sets its rule-violation text and stores it back
    // (marking it changed); false when the target has none. The stop-alarm check's thread.
    virtual bool MarkCachedPosition(const std::string& targetId, const std::string& text) = 0;
    // The last login result of the push link: 0 logged in, otherwise a result code.
    virtual int PushLoginResult() const = 0;
    // The text of a push-link result code (narrow), empty for an unknown code.
    virtual std::string ResultText(int code) const = 0;
    // The GPS refresh cycle; runs on the frame's refresh thread every 11 s. It reaches windows
    // only through the frame's post handle (CMainFrame::PostHandle / PostRefreshViews).
    virtual void OnGpsRefreshTimer() = 0;
};

class NullFrameLiveData : public IFrameLiveData {
public:
    std::uint32_t TargetCount() const override { return 0; }
    std::uint32_t LocatedCount() const override { return 0; }
    bool GetCachedPosition(const std::string&, Gpsinfo&) const override { return false; }
    bool IsKnownTarget(const std::string&) const override { return false; }
    bool MarkCachedPosition(const std::string&, const std::string&) override { return false; }
    int PushLoginResult() const override { return 0; }
    std::string ResultText(int) const override { return {}; }
    void OnGpsRefreshTimer() override {}
};

// The alarm pipeline and the stop-alarm check, which the frame starts with its creation and
// stops with its destruction.
class IFrameAlarms {
public:
    using ParkingCallback = std::function<void(const Gpsinfo* position, const Poi* nearPoint)>;

    virtual ~IFrameAlarms() = default;
    // Starts the alarm thread; false makes the frame's creation fail.
    virtual bool StartAlarmThread() = 0;
    // Stops and joins the alarm thread.
    virtual void StopAlarmThread() = 0;
    // Queues an alarm record for the position with the given name; the stop-alarm check's thread.
    virtual void PushAlarm(const Gpsinfo& position, const std::string& name) = 0;
    // Loads the stop-alarm settings and starts the check; it calls `callback` on its own thread
    // for every target that stopped too long.
    virtual void StartStopAlarmCheck(ParkingCallback callback) = 0;
    // Stops the check and joins its thread; the callback is not called after it.
    virtual void StopStopAlarmCheck() = 0;
};

class NullFrameAlarms : public IFrameAlarms {
public:
    bool StartAlarmThread() override { return true; } // nothing to start, nothing failed
    void StopAlarmThread() override {}
    void PushAlarm(const Gpsinfo&, const std::string&) override {}
    void StartStopAlarmCheck(ParkingCallback) override {}
    void StopStopAlarmCheck() override {}
};

// The map tab and the map sources of the map tool bar's list.
class IFrameMap {
public:
    virtual ~IFrameMap() = default;
    // The map tab (kind 148), made once under `parent` with the frame; null leaves the frame
    // without a map tab.
    virtual CTabWnd* CreateMapView(QWidget* parent) = 0;
    // Redraws the live layer of the map tab; at every refresh.
    virtual void RedrawGpsLayer() = 0;
    // The map sources of the map settings, in the list's order, and the id of the one shown.
    virtual std::vector<MapSourceItem> ListMapSources() const = 0;
    virtual std::string CurrentMapId() const = 0;
    // Whether the operator can switch the source; false leaves the list disabled.
    virtual bool CanSelectMapSource() const = 0;
    // The operator picked a source in the list (only when CanSelectMapSource).
    virtual void SelectMapSource(const std::string& id) = 0;
};

class NullFrameMap : public IFrameMap {
public:
    // An empty tab stands in for the map.
    CTabWnd* CreateMapView(QWidget* parent) override { return new CTabWnd(parent); }
    void RedrawGpsLayer() override {}
    std::vector<MapSourceItem> ListMapSources() const override { return {}; }
    std::string CurrentMapId() const override { return {}; }
    bool CanSelectMapSource() const override { return false; }
    void SelectMapSource(const std::string&) override {}
};

// The windows that other parts of the program put into the frame: the docking panes' contents
// and the report tabs.
class IFrameWindows {
public:
    virtual ~IFrameWindows() = default;
    // The content of a docking pane by pane id (114, 115, 126, 173, 179), made once with the
    // frame; null: the pane stays empty.
    virtual QWidget* CreatePaneContent(int paneId, QWidget* parent) = 0;
    // Refreshes the live list pane's count label; at every refresh.
    virtual void UpdateGpsPaneCount() = 0;
    // Whether there is a report tab of the kind (2, 3, 4, 6); asked once when the frame is made,
    // and a report without one has its command disabled.
    virtual bool HasReportTab(int kind) const = 0;
    // A new report tab of the kind under `parent`; null: no tab opens.
    virtual CTabWnd* CreateReportTab(int kind, QWidget* parent) = 0;
};

class NullFrameWindows : public IFrameWindows {
public:
    QWidget* CreatePaneContent(int, QWidget*) override { return nullptr; }
    void UpdateGpsPaneCount() override {}
    bool HasReportTab(int) const override { return false; }
    CTabWnd* CreateReportTab(int, QWidget*) override { return nullptr; }
};

// The video side of the frame: the video platform and what its commands read of the login and
// the data centre. User-interface thread unless a member says otherwise.
class IFrameVideo {
public:
    virtual ~IFrameVideo() = default;
    // The LoginVideo setting: whether the video login runs when the frame is made.
    virtual bool LoginAtStart() const = 0;
    // The video platform; the null part's never logs in.
    virtual IVideoPlatform& Platform() = 0;
    // The login reply's video account and the operator's password.
    virtual VideoAccount Account() const = 0;
    // A copy of the target map, taken under its shared lock. Any thread (the online re-check
    // runs on its timer's thread).
    virtual std::map<std::string, TargetInfo> Targets() const = 0;
    virtual bool FindTarget(const std::string& targetId, TargetInfo* target) const = 0;
    // The "Camera" code table's text of a code (narrow); false when it has none.
    virtual bool CameraText(int code, std::string& text) const = 0;
    // The program's video folder (narrow, ending in "/"), the devices' save folder.
    virtual std::string VideoFolder() const = 0;
};

class NullFrameVideo : public IFrameVideo {
public:
    bool LoginAtStart() const override { return false; }
    IVideoPlatform& Platform() override { return platform_; }
    VideoAccount Account() const override { return {}; }
    std::map<std::string, TargetInfo> Targets() const override { return {}; }
    bool FindTarget(const std::string&, TargetInfo*) const override { return false; }
    bool CameraText(int, std::string&) const override { return false; }
    std::string VideoFolder() const override { return {}; }

private:
    NullVideoPlatform platform_;
};

// The dialogs the frame opens for other parts.
class IFrameDialogs {
public:
    virtual ~IFrameDialogs() = default;
    // Shows the details of a target at its position in the information pop-up.
    virtual void ShowTargetInfo(const Gpsinfo& position) = 0;
    // Shows the details of one position (a history point) in the information pop-up.
    virtual void ShowPositionInfo(const Gpsinfo&) {}
};

class NullFrameDialogs : public IFrameDialogs {
public:
    void ShowTargetInfo(const Gpsinfo&) override {}
};

// The parts the frame is made with; any may be null (absent). The frame shares their ownership,
// so a part lives as long as the frame; what a part reaches must outlive the frame.
struct FrameServices {
    std::shared_ptr<IFrameLiveData> live;
    std::shared_ptr<IFrameAlarms> alarms;
    std::shared_ptr<IFrameMap> map;
    std::shared_ptr<IFrameWindows> windows;
    std::shared_ptr<IFrameVideo> video;
    std::shared_ptr<IFrameDialogs> dialogs;

    // The tick of the frame's periodic threads (the refresh runs every 11 ticks).
    std::chrono::milliseconds timerTick{1000};
};
