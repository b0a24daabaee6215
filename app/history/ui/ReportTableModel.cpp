#include "history/ui/ReportTableModel.h"

#include "history/ReportCellNumber.h"
#include "ui/base/QtText.h"

#include <algorithm>
#include <numeric>

ReportTableModel::ReportTableModel(std::vector<ReportColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns))
{}

void ReportTableModel::Clear()
{
    if (rows_.empty())
        return;
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void ReportTableModel::AppendRow(ReportRow row)
{
    std::vector<ReportRow> rows;
    rows.push_back(std::move(row));
    AppendRows(std::move(rows));
}

void ReportTableModel::AppendRows(std::vector<ReportRow> rows)
{
    if (rows.empty())
        return;
    const int first = static_cast<int>(rows_.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
    for (ReportRow& row : rows) {
        while (row.cells.Count() < columns_.size())
            row.cells.Append({});
        rows_.push_back(std::move(row));
    }
    endInsertRows();
}

void ReportTableModel::SetCell(int row, int column, const std::string& narrow)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    rows_[static_cast<std::size_t>(row)].cells.Set(static_cast<std::size_t>(column), narrow);
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {Qt::DisplayRole});
}

QString ReportTableModel::CellText(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QString();
    const std::string_view cell = rows_[static_cast<std::size_t>(row)].cells.At(static_cast<std::size_t>(column));
    return AnsiToQString(std::string(cell));
}

int ReportTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReportTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return CellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns_[static_cast<std::size_t>(index.column())].alignment | Qt::AlignVCenter);
    return QVariant();
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const ReportColumn& column = columns_[static_cast<std::size_t>(section)];
    switch (role) {
    case Qt::DisplayRole: return column.caption;
    case Qt::TextAlignmentRole: return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    case Qt::InitialSortOrderRole: return static_cast<int>(Qt::AscendingOrder);
    default: return QVariant();
    }
}

void ReportTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount() || rows_.size() < 2)
        return;
    const std::size_t c = static_cast<std::size_t>(column);
    std::vector<std::size_t> permutation(rows_.size());
    std::iota(permutation.begin(), permutation.end(), 0);
    const bool ascending = order == Qt::AscendingOrder;
    // Each key is made once; the comparisons then only compare keys.
    if (columns_[c].sort == ReportSortKind::Number) {
        std::vector<double> keys;
        keys.reserve(rows_.size());
        for (const ReportRow& row : rows_)
            keys.push_back(ReportCellNumber(row.cells.At(c)));
        std::stable_sort(permutation.begin(), permutation.end(), [&](std::size_t a, std::size_t b) {
            return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
        });
    } else {
        std::vector<QString> keys;
        keys.reserve(rows_.size());
        for (const ReportRow& row : rows_)
            keys.push_back(AnsiToQString(std::string(row.cells.At(c))));
        std::stable_sort(permutation.begin(), permutation.end(), [&](std::size_t a, std::size_t b) {
            return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
        });
    }

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(rows_.size());
    std::vector<ReportRow> sorted;
    sorted.reserve(rows_.size());
    for (std::size_t i = 0; i < permutation.size(); ++i) {
        newRowOf[permutation[i]] = static_cast<int>(i);
        sorted.push_back(std::move(rows_[permutation[i]]));
    }
    rows_.swap(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
        after.push_back(index(newRowOf[static_cast<std::size_t>(old.row())], old.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
