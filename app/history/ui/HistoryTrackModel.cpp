#include "history/ui/HistoryTrackModel.h"

#include "history/ReportCellNumber.h"
#include "ui/base/QtText.h"

#include <QColor>
#include <algorithm>
#include <numeric>

namespace {

const QColor kEvenRow(239, 244, 250);
const QColor kOddRow(Qt::white);
const QColor kHighlight(51, 153, 255);

} // namespace

bool IsNumberColumn(int columnId)
{
    switch (columnId) {
    case kColSatellites:
    case kColLongitude:
    case kColLatitude:
    case kColSpeed:
    case kColMileage:
    case kColFuel:
        return true;
    default:
        return false;
    }
}

HistoryTrackModel::HistoryTrackModel(const HistoryStore& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store)
{
}

void HistoryTrackModel::SetColumns(const std::vector<GpsColumn>& columns)
{
    beginResetModel();
    columns_.clear();
    for (const GpsColumn& column : columns)
        if (column.visible != 0 && column.id >= 0 && column.id < kGpsColumnCount)
            columns_.push_back(column);
    endResetModel();
}

int HistoryTrackModel::ColumnId(int column) const
{
    if (column < 0 || column >= static_cast<int>(columns_.size()))
        return -1;
    return columns_[static_cast<std::size_t>(column)].id;
}

void HistoryTrackModel::SetRows(std::vector<std::int32_t> sequences)
{
    beginResetModel();
    rows_ = std::move(sequences);
    highlighted_.clear();
    endResetModel();
}

std::int32_t HistoryTrackModel::Sequence(int row) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return -1;
    return rows_[static_cast<std::size_t>(row)];
}

int HistoryTrackModel::RowOfSequence(std::int32_t sequence) const
{
    const auto found = std::find(rows_.begin(), rows_.end(), sequence);
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

std::string HistoryTrackModel::CellText(int row, int column) const
{
    const int id = ColumnId(column);
    const Gpsinfo* point = store_.Find(Sequence(row));
    if (id < 0 || !point)
        return {};
    if (id < kColSatellites)
        return targetCells_[static_cast<std::size_t>(id)];
    return FormatPositionCell(id, *point, cells_);
}

void HistoryTrackModel::SetHighlighted(int row, bool on)
{
    const std::int32_t sequence = Sequence(row);
    if (sequence < 0)
        return;
    if (on)
        highlighted_.insert(sequence);
    else
        highlighted_.erase(sequence);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

bool HistoryTrackModel::IsHighlighted(int row) const
{
    return highlighted_.count(Sequence(row)) != 0;
}

void HistoryTrackModel::ClearHighlights()
{
    if (highlighted_.empty())
        return;
    highlighted_.clear();
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int HistoryTrackModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int HistoryTrackModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant HistoryTrackModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return AnsiToQString(CellText(index.row(), index.column()));
    case Qt::BackgroundRole:
        if (IsHighlighted(index.row()))
            return kHighlight;
        return index.row() % 2 == 0 ? kEvenRow : kOddRow;
    case Qt::ForegroundRole:
        if (IsHighlighted(index.row()))
            return QColor(Qt::white);
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant HistoryTrackModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return AnsiToQString(columns_[static_cast<std::size_t>(section)].caption);
    if (role == Qt::UserRole)
        return columns_[static_cast<std::size_t>(section)].id;
    return {};
}

void HistoryTrackModel::sort(int column, Qt::SortOrder order)
{
    const int id = ColumnId(column);
    if (id < 0)
        return;
    std::vector<std::size_t> rowOrder(rows_.size());
    std::iota(rowOrder.begin(), rowOrder.end(), 0);
    const bool ascending = order == Qt::AscendingOrder;
    if (IsNumberColumn(id)) {
        std::vector<double> keys(rows_.size());
        for (std::size_t i = 0; i < rows_.size(); ++i)
            keys[i] = ReportCellNumber(CellText(static_cast<int>(i), column));
        std::stable_sort(rowOrder.begin(), rowOrder.end(), [&](std::size_t a, std::size_t b) {
            return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
        });
    } else {
        std::vector<QString> keys(rows_.size());
        for (std::size_t i = 0; i < rows_.size(); ++i)
            keys[i] = AnsiToQString(CellText(static_cast<int>(i), column));
        std::stable_sort(rowOrder.begin(), rowOrder.end(), [&](std::size_t a, std::size_t b) {
            return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
        });
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> newRowOf(rows_.size());
    std::vector<std::int32_t> sorted(rows_.size());
    for (std::size_t i = 0; i < rowOrder.size(); ++i) {
        sorted[i] = rows_[rowOrder[i]];
        newRowOf[rowOrder[i]] = static_cast<int>(i);
    }
    rows_ = std::move(sorted);
    QModelIndexList after;
    for (const QModelIndex& old : before)
        after.push_back(old.isValid() ? index(newRowOf[static_cast<std::size_t>(old.row())], old.column()) : old);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
