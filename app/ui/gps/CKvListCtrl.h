#pragma once
// The list control under every list of the client: a report view whose rows alternate between
// a light blue band and white. Each row can carry a narrow text as its item data, and each
// header item a number (the column's value), so that whoever fills a row can tell which column
// is which after columns were hidden or reordered.

#include <QColor>
#include <QString>
#include <QTableWidget>
#include <string>

class CKvListCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit CKvListCtrl(QWidget* parent = nullptr);

    // Background of a cell: rows 0, 2, 4, ... RGB(239, 244, 250), odd rows white.
    virtual QColor OnGetCellBkColor(int row, int column) const;
    // Text colour of a cell; an invalid colour keeps the style's.
    virtual QColor OnGetCellTextColor(int row, int column) const;

    // --- Columns ---
    // Inserts a column at `position`, left aligned, with the header value `value`.
    void InsertColumn(int position, const QString& caption, int width, int value = 0);
    void DeleteAllColumns();
    int ColumnCount() const { return columnCount(); }
    QString ColumnCaption(int column) const;
    int ColumnValue(int column) const; // 0 when the column has none

    // --- Rows ---
    int ItemCount() const { return rowCount(); }
    // Inserts an empty row at `row` (clamped to the end); its index.
    int InsertItem(int row);
    void DeleteItem(int row);
    void DeleteAllItems();
    QString ItemText(int row, int column) const;
    void SetItemText(int row, int column, const QString& text);
    // The row's item data (narrow text); rows without it give an empty text.
    void SetItemData(int row, const std::string& data);
    std::string ItemData(int row) const;
    bool HasItemData(int row) const;

    // The drop-highlight state, which marks a row found by a search apart from the selection.
    void SetDropHighlight(int row, bool on);
    bool IsDropHighlighted(int row) const;
    void ClearDropHighlights();

    // Selected rows in ascending order.
    std::vector<int> SelectedRows() const;

    // Moves every row into the order that `goesAfter(a, b)` (true: row a goes after row b)
    // gives; rows that compare equal keep their relative order.
    template <typename GoesAfter>
    void SortRows(GoesAfter goesAfter);

private:
    struct RowContent;
    RowContent TakeRow(int row);
    void PutRow(int row, RowContent&& content);
};

struct CKvListCtrl::RowContent {
    std::vector<QTableWidgetItem*> cells;
    QTableWidgetItem* header = nullptr;
};

#include <algorithm>
#include <numeric>

template <typename GoesAfter>
void CKvListCtrl::SortRows(GoesAfter goesAfter)
{
    const int rows = rowCount();
    std::vector<int> order(static_cast<std::size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return goesAfter(b, a); });
    std::vector<RowContent> taken;
    taken.reserve(order.size());
    for (const int row : order)
        taken.push_back(TakeRow(row));
    for (int row = 0; row < rows; ++row)
        PutRow(row, std::move(taken[static_cast<std::size_t>(row)]));
}
