#pragma once
// The docking pane "历史轨迹": the history store's track as a list, one row per point with the
// columns of the position lists. From its tool bar the operator replays the track on the map
// (the list follows), filters it, sorts it by a column, locates a point, fetches the place names
// of every point, opens the statistics, exports the list and clears the track. Replay and
// locating follow the rows as they are shown, filtered and sorted. User-interface thread only;
// the place names are asked on a worker of the pane's own.

#include "history/HistoryFilters.h"
#include "history/HistoryPlaceNames.h"
#include "history/HistoryStore.h"
#include "history/ui/HistoryTargetTexts.h"
#include "history/ui/HistoryTrackMap.h"
#include "ui/base/WindowPost.h"
#include "ui/model/GpsColumn.h"
#include "ui/model/GpsTargetCells.h"

#include <QDateTime>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <thread>

class HistoryTrackModel;
class QAction;
class QComboBox;
class QLabel;
class QTableView;
class QToolBar;

struct HistoryPaneSources {
    HistoryStore* store = nullptr; // null: the program's store
    // The target, group and extra caches and the code tables and rules of the cells.
    GpsListSources list;
    std::string columnsPath; // HisGpsParam.xml
    // Lets the operator edit the columns; true when they were changed. Unset: the command is off.
    std::function<bool(std::vector<GpsColumn>& columns, QWidget* parent)> editColumns;
    // One batch of the place-name import, on the pane's worker. Unset: the import is off.
    PlaceNameBatchRequest placeNames;
    std::shared_ptr<IHistoryTrackMap> map;
};

class CHisTrackPane : public QWidget {
    Q_OBJECT
public:
    enum PlayState { kStopped = 0, kPlaying = 1, kPaused = 2 };
    // The replay's step periods of the speed box, "×1/4" to "×4".
    static constexpr int kSpeedPeriods[] = {4000, 2000, 1000, 500, 250};

    explicit CHisTrackPane(HistoryPaneSources sources, QWidget* parent = nullptr);
    ~CHisTrackPane() override;

    HistoryStore& Store() const { return *store_; }

    // --- Used by the main window after a download ---
    void SetTrack(const std::string& targetId, const QDateTime& start, const QDateTime& end);
    void ListAll();
    void ListByStars(int count, bool above);
    void ListBySpeed(bool above, double speed);
    void ListByAlarm(std::int32_t code);
    void ListByStatus(const std::set<std::uint8_t>& codes, bool any);
    void ListByRule(const std::string& ruleId);
    // Selects the filter box's entry; no filter runs.
    void SelectFilter(int index);
    // "目标%s  共%u条数据" with the target's shown name and the number of rows.
    void UpdateTitle();
    void SetStarFilter(int count, bool above)
    {
        starCount_ = count;
        starAbove_ = above;
    }

    // --- Replay ---
    void Play();
    void Pause();
    void Stop();
    void OnSpeedChanged(int index);
    void Step();
    int State() const { return state_; }
    QTimer& ReplayTimer() { return replayTimer_; }

    // --- Locating ---
    void LocateSelected();
    void LocateSequence(std::int32_t sequence);

    // --- Tool bar commands ---
    void OnFilterChanged(int index);
    void OnColumns();
    void OnExport();
    // Asks the place names of every point in batches on the worker; the list is filled again
    // when they are in.
    void ImportPlaceNames();
    bool IsImporting() const { return importing_; }
    void OnSummary();
    void OnRunStat();
    void OnIgnitionStops();
    void OnSpeedStops();
    void OnClear();

    // --- What tests and the frame look at ---
    QTableView* List() const { return list_; }
    HistoryTrackModel* Model() const { return model_; }
    QComboBox* SpeedBox() const { return speedBox_; }
    QComboBox* FilterBox() const { return filterBox_; }
    QLabel* TitleLabel() const { return title_; }
    QToolBar* ToolBar() const { return toolbar_; }
    // The tool bar's command by its id (175 play ... 206 stops by speed), null when none.
    QAction* Command(int id) const;
    int FilterChoice() const { return filterChoice_; }
    const std::string& TargetId() const { return targetId_; }
    // The first selected row, -1 when none.
    int SelectedRow() const;
    // Enables the commands as the replay state allows.
    void UpdateCommands();

    // Command ids of the tool bar.
    enum : int {
        kCmdPlay = 175,
        kCmdPause = 176,
        kCmdStop = 177,
        kCmdColumns = 121,
        kCmdExport = 180,
        kCmdClear = 181,
        kCmdImport = 183,
        kCmdSummary = 184,
        kCmdRunStat = 185,
        kCmdIgnitionStops = 186,
        kCmdSpeedStops = 206,
    };

private:
    void List(const TrackFilter& filter);
    void LoadColumns();
    HistoryTargetSources TargetSources() const;
    void SelectRow(int row);
    void RestoreFilterBox();
    void FinishImport(std::uint64_t generation, PlaceNames names);

    HistoryPaneSources sources_;
    HistoryStore* store_;
    HistoryTrackModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QComboBox* speedBox_ = nullptr;
    QComboBox* filterBox_ = nullptr;
    QLabel* title_ = nullptr;
    std::map<int, QAction*> commands_;
    QTimer replayTimer_;
    WindowPostHandle post_;
    std::thread importThread_;
    bool importing_ = false;

    std::string targetId_;
    QDateTime start_;
    QDateTime end_;
    int state_ = kStopped;
    int starCount_ = 3;
    bool starAbove_ = true;
    int filterChoice_ = 0;
};
