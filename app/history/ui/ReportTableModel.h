#pragma once
// The rows of a report list: narrow cells (code page 936) shown as the list's texts, each row
// with an item data text (the target id or the bucket code it stands for). A click on a header
// sorts by that column: its text as text, code unit by code unit, or its leading number. The sort
// keeps rows of equal value in their order, so every column sorts in a strict weak order.

#include "history/ReportCells.h"

#include <QAbstractTableModel>
#include <QString>
#include <string>
#include <vector>

enum class ReportSortKind {
    Text,   // the cell texts as the list shows them
    Number, // the number each cell starts with (ReportCellNumber)
};

struct ReportColumn {
    QString caption;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeft;
    ReportSortKind sort = ReportSortKind::Text;
};

struct ReportRow {
    ReportCells cells;
    std::string itemData;
};

class ReportTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportTableModel(std::vector<ReportColumn> columns, QObject* parent = nullptr);

    const std::vector<ReportColumn>& Columns() const { return columns_; }

    void Clear();
    void AppendRow(ReportRow row);
    void AppendRows(std::vector<ReportRow> rows);
    // Replaces one cell; nothing for a row or column that does not exist.
    void SetCell(int row, int column, const std::string& narrow);
    const ReportRow& Row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    // The cell as the list shows it; empty outside the rows and columns.
    QString CellText(int row, int column) const;
    const std::string& ItemData(int row) const { return Row(row).itemData; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Ascending: a row goes after another when its value is greater. Rows keep their selection.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    std::vector<ReportColumn> columns_;
    std::vector<ReportRow> rows_;
};
