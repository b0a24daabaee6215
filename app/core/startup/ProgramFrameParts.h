#pragma once
// The program's parts of the main frame, on the data manager: the live data and the push link,
// the alarm pipeline with the stop-alarm check, the map tab with the map settings' sources, and
// the target and live list panes. Each reaches the data manager and the refresh, which outlive
// the frame. ProgramBackend::MakeFrameServices puts them together.

#include "ui/FrameServices.h"
#include "ui/map/CTabMapView.h"

#include <QPointer>

class AlarmManager;
class CDataManager;
class CGpsPane;
class LiveRefresh;
struct OperatorWork;
class PoiSource;
class RuleChanges;

class ProgramLiveData : public IFrameLiveData {
public:
    ProgramLiveData(CDataManager& data, LiveRefresh& refresh) : data_(data), refresh_(refresh) {}

    std::uint32_t TargetCount() const override;
    std::uint32_t LocatedCount() const override;
    bool GetCachedPosition(const std::string& targetId, Gpsinfo& position) const override;
    bool IsKnownTarget(const std::string& targetId) const override;
    bool MarkCachedPosition(const std::string& targetId, const std::string& text) override;
    int PushLoginResult() const override;
    std::string ResultText(int code) const override;
    void OnGpsRefreshTimer() override;

private:
    CDataManager& data_;
    LiveRefresh& refresh_;
};

class ProgramAlarms : public IFrameAlarms {
public:
    ProgramAlarms(AlarmManager& alarms, const PoiSource& pois) : alarms_(alarms), pois_(pois) {}

    bool StartAlarmThread() override;
    void StopAlarmThread() override;
    void PushAlarm(const Gpsinfo& position, const std::string& name) override;
    void StartStopAlarmCheck(ParkingCallback callback) override;
    void StopStopAlarmCheck() override;

private:
    AlarmManager& alarms_;
    const PoiSource& pois_;
};

// The map tab feeds on the refresh's locked-target updates and redraws at every refresh.
class ProgramMap : public IFrameMap {
public:
    ProgramMap(CDataManager& data, LiveRefresh& refresh, CTabMapView::Options options)
        : data_(data), refresh_(refresh), options_(std::move(options))
    {
    }

    CTabWnd* CreateMapView(QWidget* parent) override;
    void RedrawGpsLayer() override;
    std::vector<MapSourceItem> ListMapSources() const override;
    std::string CurrentMapId() const override;
    bool CanSelectMapSource() const override { return true; }
    // The map view opens the source (its position in the list is the control's map-select value).
    void SelectMapSource(const std::string& id) override;

private:
    CDataManager& data_;
    LiveRefresh& refresh_;
    CTabMapView::Options options_;
    QPointer<CTabMapView> view_;
};

// The target pane and the live list pane, and the report tabs; the refresh queues the live
// list's targets to it while it exists.
class ProgramWindows : public IFrameWindows {
public:
    ProgramWindows(CDataManager& data, LiveRefresh& refresh) : data_(data), refresh_(refresh) {}

    QWidget* CreatePaneContent(int paneId, QWidget* parent) override;
    void UpdateGpsPaneCount() override;
    bool HasReportTab(int kind) const override;
    CTabWnd* CreateReportTab(int kind, QWidget* parent) override;

    // The rule pane's changes and its map point picker's control; without changes the rule
    // pane stays empty.
    void SetRuleChanges(std::shared_ptr<RuleChanges> changes, CTabMapView::MapCtrlFactory makeMapCtrl)
    {
        ruleChanges_ = std::move(changes);
        makePickerMap_ = std::move(makeMapCtrl);
    }
    // The point-of-interest pane's edits; without them the pane stays empty.
    void SetOperatorWork(std::shared_ptr<OperatorWork> work) { operatorWork_ = std::move(work); }

private:
    CDataManager& data_;
    LiveRefresh& refresh_;
    QPointer<CGpsPane> gpsPane_;
    std::shared_ptr<RuleChanges> ruleChanges_;
    CTabMapView::MapCtrlFactory makePickerMap_;
    std::shared_ptr<OperatorWork> operatorWork_;
};
