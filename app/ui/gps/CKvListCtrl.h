#pragma once
// The list control under every list of the client: a report view whose rows alternate between
// a light blue band and white. Each row can carry a narrow text as its item data, and each
// header item a number (the column's value), so that whoever fills a row can tell which column
// is which after columns were hidden or reordered.

#include <QColor>
#include <QString>
#include <QTableWidget>
#include <algorithm>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

class CKvListCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit CKvListCtrl(QWidget* parent = nullptr);
    ~CKvListCtrl() override;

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
    // Appends `count` empty rows at once (one change of the model, not `count`); the first's index.
    int AppendItems(int count);
    void DeleteItem(int row);
    // Deletes every row given (any order, repeats ignored) with one change of the model per run of
    // neighbouring rows; the index of item data is built again at the next lookup.
    void DeleteItems(std::vector<int> rows);
    void DeleteAllItems();
    QString ItemText(int row, int column) const;
    void SetItemText(int row, int column, const QString& text);
    // Between these two, SetItemText and SetItemData tell the view nothing cell by cell; the end
    // repaints the visible rows once. For refreshing thousands of rows' texts, where telling the view of each
    // cell costs more than setting it. Rows and columns must not be added or removed in between.
    void BeginTextBatch();
    void EndTextBatch();
    // The row's item data (narrow text); rows without it give an empty text.
    void SetItemData(int row, const std::string& data);
    std::string ItemData(int row) const;
    bool HasItemData(int row) const;
    // The first row whose item data is `data`, -1 when none. Constant time: the list keeps an
    // index of its rows by item data (a live list of fifty thousand rows finds each row at once),
    // rebuilt after a sort or a change it cannot follow.
    int FindItemData(const std::string& data) const;

    // The drop-highlight state, which marks a row found by a search apart from the selection.
    void SetDropHighlight(int row, bool on);
    bool IsDropHighlighted(int row) const;
    void ClearDropHighlights();

    // Selected rows in ascending order.
    std::vector<int> SelectedRows() const;

    // Moves every row into the order that `goesAfter(a, b)` (true: row a goes after row b)
    // gives; rows that compare equal keep their relative order. Selected rows stay selected.
    template <typename GoesAfter>
    void SortRows(GoesAfter goesAfter)
    {
        std::vector<int> order(static_cast<std::size_t>(rowCount()));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return goesAfter(b, a); });
        ApplyOrder(order);
    }

private:
    // Row i of the list becomes the row that was at order[i].
    void ApplyOrder(const std::vector<int>& order);
    void RebuildIndex() const;
    // Rows added or removed other than through InsertItem, DeleteItem and DeleteAllItems.
    void OnRowsChangedElsewhere();

    // Item data -> its first row; valid only while indexValid_.
    mutable std::unordered_map<std::string, int> rowOfData_;
    mutable bool indexValid_ = true;
    // Some item data is on two rows: a removal cannot simply shift the index.
    mutable bool repeatedData_ = false;
    bool changingRows_ = false; // our own row change is under way
    int textBatches_ = 0;
    bool textBatchBlocked_ = false; // the model's signals were ours to block
};
