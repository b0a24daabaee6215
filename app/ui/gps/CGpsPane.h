#pragma once
// The docking pane "监控列表": a tool bar over the live list, one row per monitored target of
// the chosen group, rebuilt target by target as the refresh thread queues their ids. The
// operator filters by group, searches a name, sorts by a column, chooses the columns, exports
// the list, asks for every row's place name, locates a target with a double click and opens
// the target menu with a right click.

#include "ui/CommandTarget.h"
#include "ui/GpsViewQueues.h"
#include "ui/base/WindowPost.h"
#include "ui/model/GpsColumn.h"
#include "ui/model/GpsTargetCells.h"
#include "ui/model/RowPlaceNames.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CGpsListCtrl;
class CMainFrame;
class CPaneToolbar;
class CToolbarLabel;
class MonitorList;
class PlaceNameWorker;
class QComboBox;
class QLineEdit;
class QMenu;

struct GpsPaneSources {
    GpsListSources list;
    MonitorList* monitored = nullptr;
    // The live list's column settings file (GpsParam.xml in the Config folder).
    std::string columnsPath;
    // The place-name service, asked on the pane's own worker for the alarmed rows without a place
    // name (the pane then fills list.cells.placeName) and for the place-name command's rows.
    // Without it list.cells.placeName is used as given and the command has no worker.
    RowPlaceNames::Lookup placeNameLookup;
    RowPlaceNameOptions placeNameOptions;
};

class CGpsPane : public QWidget, public CommandTarget {
    Q_OBJECT
public:
    static constexpr int kListId = 123;
    static constexpr int kToolbarId = 190;
    // Above this many rows, the place names of all rows are asked for only after a question.
    static constexpr int kPlaceNamesWithoutAsking = 100;

    // `frame` may be null (no map, no target menu, no place names).
    CGpsPane(GpsPaneSources sources, CMainFrame* frame, QWidget* parent = nullptr);
    ~CGpsPane() override;

    // Any thread: queues the id and asks the pane to rebuild the queued rows.
    void PushTarget(const std::string& targetId);
    GpsTargetQueue& Queue() { return queue_; }

    // Builds or refreshes the target's row; false when the chosen group excludes the target or
    // the target is not in the target cache.
    bool UpdateRow(const std::string& targetId);
    // UpdateRow for every id, the list repainted once afterwards.
    void UpdateRows(const std::vector<std::string>& targetIds);
    // The same in slices of about kSliceMs each, one per turn of the event loop, so that a whole
    // fleet's rows never hold the window for long; the count label follows the last slice.
    void QueueRows(const std::vector<std::string>& targetIds);
    // Rows queued by QueueRows (or a refresh) and not rebuilt yet.
    bool RowsPending() const { return nextPending_ < pendingRows_.size(); }
    static constexpr int kSliceMs = 4;
    // Deletes the target's row; always true.
    bool RemoveRow(const std::string& targetId);
    // Deletes the rows of all these targets at once (those without a row are skipped).
    void RemoveRows(const std::vector<std::string>& targetIds);
    // The target's row, -1 when it has none.
    int FindRow(const std::string& targetId) const;
    // The selected rows in ascending order.
    void GetSelectedRows(std::vector<int>& rows) const;
    // The target ids of the selected rows, and of every row, first row first.
    std::vector<std::string> SelectedTargetIds() const;
    std::vector<std::string> RowTargetIds() const;
    // Shows the row count in the tool bar's first label.
    void UpdateCountLabel();

    // Runs `lookup` on the pane's place-name worker, the list showing a busy cursor until it is
    // done; false (nothing run) without a worker or while the worker is full. The lookup may
    // queue rows (Queue()) but touches no widget; it is abandoned when the pane goes.
    bool RunPlaceNameLookup(std::function<void()> lookup);
    // The alarmed rows' place names; null without a place-name service.
    RowPlaceNames* RowNames() const { return rowNames_.get(); }

    CGpsListCtrl* List() const { return list_; }
    CPaneToolbar* Toolbar() const { return toolbar_; }
    CToolbarLabel* CountLabel() const { return countLabel_; }
    QComboBox* GroupCombo() const { return groups_; }
    QLineEdit* SearchEdit() const { return search_; }
    const std::vector<GpsColumn>& Columns() const { return columns_; }

    // The column settings editor behind command 121; the dialog unless replaced (tests).
    using ColumnEditor = std::function<bool(std::vector<GpsColumn>& columns)>;
    void SetColumnEditor(ColumnEditor editor) { editColumns_ = std::move(editor); }

    // --- Handlers ---
    void OnRefresh();
    void OnGroupChanged();
    void OnSearchChanged(const QString& text);
    void OnHeaderClicked(int column);
    void OnColumnSettings();
    void OnExport();
    void OnPlaceNames();
    void OnRowDoubleClicked(int row);
    // The live list's pop-up of the target menu; its commands go to the frame. Null without a
    // frame or without a selected row (the frame's context target id is set when one is made).
    std::unique_ptr<QMenu> MakeContextMenu();

    bool IsAscending() const { return ascending_ != 0; }
    int SortColumn() const { return clickedColumn_; }

    bool UpdateCommand(int id, CommandState& state) override;
    bool RunCommand(int id) override;

private:
    void StartPlaceNames();
    void UpdatePendingSlice();
    // Appends an empty row (with its id) for each target the chosen group shows that has none.
    void AddMissingRows(const std::vector<std::string>& targetIds);
    void CreateToolbar();
    void BuildColumns();
    void FillGroupCombo();
    void RefillList();
    void RedrawMap();
    std::string SelectedGroup() const;
    void ShowContextMenu(const QPoint& at);

    GpsPaneSources sources_;
    CMainFrame* frame_;
    CGpsListCtrl* list_ = nullptr;
    CPaneToolbar* toolbar_ = nullptr;
    CToolbarLabel* countLabel_ = nullptr;
    QComboBox* groups_ = nullptr;
    QLineEdit* search_ = nullptr;
    std::vector<GpsColumn> columns_;
    ColumnEditor editColumns_;
    GpsTargetQueue queue_;
    WindowPostHandle post_;
    std::unique_ptr<PlaceNameWorker> placeNameWorker_; // stopped first when the pane goes
    std::unique_ptr<RowPlaceNames> rowNames_;
    int lookupsRunning_ = 0; // the place-name command's lookups not done yet
    std::vector<std::string> pendingRows_; // QueueRows's ids, rebuilt from nextPending_ on
    std::size_t nextPending_ = 0;
    bool slicePosted_ = false;
    bool slicesHoldUpdates_ = false; // the slices keep the list from repainting until the last
    int ascending_ = 1;
    int clickedColumn_ = 0;
    int sortedColumn_ = -1; // the header's sort mark; none before the first click
};
