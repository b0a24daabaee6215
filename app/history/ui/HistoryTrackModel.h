#pragma once
// The rows of the history track list: one per listed point, each standing for its point by the
// point's sequence number, so that the rows can be filtered, sorted and replayed without touching
// the store. The texts are made when the list shows them, from the point in the store, so a
// hundred thousand rows list at once. A highlighted row marks a located or replayed point.

#include "history/HistoryStore.h"
#include "ui/model/GpsCellFormat.h"
#include "ui/model/GpsColumn.h"
#include "ui/model/GpsTargetCells.h"

#include <QAbstractTableModel>
#include <cstdint>
#include <unordered_set>
#include <vector>

class HistoryTrackModel : public QAbstractTableModel {
    Q_OBJECT
public:
    HistoryTrackModel(const HistoryStore& store, QObject* parent = nullptr);

    // The shown columns, in order (hidden entries are left out).
    void SetColumns(const std::vector<GpsColumn>& columns);
    int ColumnId(int column) const;
    // The code tables and rules of the position cells, and the target cells of the track.
    void SetCellSources(GpsCellSources cells) { cells_ = std::move(cells); }
    void SetTargetCells(const GpsCellTexts& texts) { targetCells_ = texts; }

    void SetRows(std::vector<std::int32_t> sequences);
    void Clear() { SetRows({}); }
    std::int32_t Sequence(int row) const;
    // The first row of the sequence number, -1 when none.
    int RowOfSequence(std::int32_t sequence) const;
    // The cell as the list shows it (narrow); empty for a row whose point is gone.
    std::string CellText(int row, int column) const;

    void SetHighlighted(int row, bool on);
    bool IsHighlighted(int row) const;
    void ClearHighlights();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Times and names as text (code unit by code unit), numbers as numbers; equal rows keep their
    // order, so every column sorts in a strict weak order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    const HistoryStore& store_;
    std::vector<GpsColumn> columns_;
    GpsCellSources cells_;
    GpsCellTexts targetCells_;
    std::vector<std::int32_t> rows_;
    std::unordered_set<std::int32_t> highlighted_; // by sequence number
};

// Whether a column of the position lists sorts by number (satellites, coordinates, speed,
// mileage, fuel); the others sort by text.
bool IsNumberColumn(int columnId);
