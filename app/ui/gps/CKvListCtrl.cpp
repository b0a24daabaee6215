#include "ui/gps/CKvListCtrl.h"

#include "ui/base/QtText.h"

#include <QHeaderView>
#include <functional>
#include <QStyledItemDelegate>

namespace {

constexpr int kDataRole = Qt::UserRole + 1;
constexpr int kDropHighlightRole = Qt::UserRole + 2;
constexpr int kColumnValueRole = Qt::UserRole + 3;

// Asks the list for every cell's colours as the cell is painted.
class CellColourDelegate : public QStyledItemDelegate {
public:
    explicit CellColourDelegate(CKvListCtrl* list) : QStyledItemDelegate(list), list_(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = index.row();
        if (list_->IsDropHighlighted(row)) {
            option->backgroundBrush = option->palette.brush(QPalette::Highlight);
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::HighlightedText));
            return;
        }
        option->backgroundBrush = list_->OnGetCellBkColor(row, index.column());
        // Selected rows keep the style's highlighted text, which stays readable on the selection.
        const QColor text = list_->OnGetCellTextColor(row, index.column());
        if (text.isValid())
            option->palette.setColor(QPalette::Text, text);
    }

private:
    CKvListCtrl* list_;
};

} // namespace

CKvListCtrl::CKvListCtrl(QWidget* parent) : QTableWidget(parent)
{
    setItemDelegate(new CellColourDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { OnRowsChangedElsewhere(); });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { OnRowsChangedElsewhere(); });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { OnRowsChangedElsewhere(); });
    connect(model(), &QAbstractItemModel::layoutChanged, this, [this] { OnRowsChangedElsewhere(); });
}

CKvListCtrl::~CKvListCtrl()
{
    // The table takes its rows down after this part of the object is gone.
    disconnect(model(), nullptr, this, nullptr);
}

void CKvListCtrl::OnRowsChangedElsewhere()
{
    if (!changingRows_)
        indexValid_ = false;
}

void CKvListCtrl::RebuildIndex() const
{
    rowOfData_.clear();
    repeatedData_ = false;
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem* header = verticalHeaderItem(row);
        if (!header)
            continue;
        const QVariant value = header->data(kDataRole);
        if (!value.isValid())
            continue;
        if (!rowOfData_.emplace(value.toByteArray().toStdString(), row).second)
            repeatedData_ = true;
    }
    indexValid_ = true;
}

QColor CKvListCtrl::OnGetCellBkColor(int row, int) const
{
    return row % 2 == 0 ? QColor(239, 244, 250) : QColor(255, 255, 255);
}

QColor CKvListCtrl::OnGetCellTextColor(int, int) const
{
    return QColor();
}

void CKvListCtrl::InsertColumn(int position, const QString& caption, int width, int value)
{
    position = std::clamp(position, 0, columnCount());
    insertColumn(position);
    auto* header = new QTableWidgetItem(caption);
    header->setData(kColumnValueRole, value);
    header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHorizontalHeaderItem(position, header);
    setColumnWidth(position, width);
}

void CKvListCtrl::DeleteAllColumns()
{
    setColumnCount(0);
}

QString CKvListCtrl::ColumnCaption(int column) const
{
    const QTableWidgetItem* header = horizontalHeaderItem(column);
    return header ? header->text() : QString();
}

int CKvListCtrl::ColumnValue(int column) const
{
    const QTableWidgetItem* header = horizontalHeaderItem(column);
    return header ? header->data(kColumnValueRole).toInt() : 0;
}

int CKvListCtrl::InsertItem(int row)
{
    row = std::clamp(row, 0, rowCount());
    // A row in the middle moves every row after it.
    if (row < rowCount())
        indexValid_ = false;
    changingRows_ = true;
    insertRow(row);
    // The row's data lives in its (hidden) vertical header item, which exists also in a list
    // without columns.
    setVerticalHeaderItem(row, new QTableWidgetItem());
    changingRows_ = false;
    return row;
}

int CKvListCtrl::AppendItems(int count)
{
    const int first = rowCount();
    if (count <= 0)
        return first;
    changingRows_ = true;
    setRowCount(first + count);
    for (int row = first; row < first + count; ++row)
        setVerticalHeaderItem(row, new QTableWidgetItem());
    changingRows_ = false;
    return first;
}

void CKvListCtrl::DeleteItem(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    if (indexValid_ && !repeatedData_) {
        if (HasItemData(row))
            rowOfData_.erase(ItemData(row));
        for (auto& entry : rowOfData_)
            if (entry.second > row)
                --entry.second;
    } else {
        indexValid_ = false;
    }
    changingRows_ = true;
    removeRow(row);
    changingRows_ = false;
}

void CKvListCtrl::DeleteItems(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int row) { return row < 0 || row >= rowCount(); }),
               rows.end());
    if (rows.empty())
        return;
    indexValid_ = false;
    changingRows_ = true;
    // From the last row up, so that the rows still to go keep their places.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i + 1;
        while (j < rows.size() && rows[j] == rows[j - 1] - 1)
            ++j;
        const int first = rows[j - 1];
        model()->removeRows(first, rows[i] - first + 1);
        i = j;
    }
    changingRows_ = false;
}

void CKvListCtrl::DeleteAllItems()
{
    changingRows_ = true;
    setRowCount(0);
    changingRows_ = false;
    rowOfData_.clear();
    repeatedData_ = false;
    indexValid_ = true;
}

QString CKvListCtrl::ItemText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void CKvListCtrl::SetItemText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    if (QTableWidgetItem* cell = item(row, column)) {
        if (cell->text() != text)
            cell->setText(text);
        return;
    }
    setItem(row, column, new QTableWidgetItem(text));
}

void CKvListCtrl::BeginTextBatch()
{
    if (textBatches_++ == 0)
        textBatchBlocked_ = !model()->blockSignals(true);
}

void CKvListCtrl::EndTextBatch()
{
    if (textBatches_ == 0 || --textBatches_ > 0)
        return;
    if (textBatchBlocked_)
        model()->blockSignals(false);
    textBatchBlocked_ = false;
    viewport()->update();
}

void CKvListCtrl::SetItemData(int row, const std::string& data)
{
    QTableWidgetItem* header = verticalHeaderItem(row);
    if (!header)
        return;
    if (indexValid_) {
        if (HasItemData(row)) {
            const auto old = rowOfData_.find(ItemData(row));
            if (old != rowOfData_.end() && old->second == row)
                rowOfData_.erase(old);
            else
                indexValid_ = false; // the old data was on an earlier row too
        }
        const auto [entry, added] = rowOfData_.emplace(data, row);
        if (!added)
            indexValid_ = false; // the first row with this data may be either
    }
    header->setData(kDataRole, QByteArray::fromStdString(data));
}

std::string CKvListCtrl::ItemData(int row) const
{
    const QTableWidgetItem* header = verticalHeaderItem(row);
    return header ? header->data(kDataRole).toByteArray().toStdString() : std::string();
}

bool CKvListCtrl::HasItemData(int row) const
{
    const QTableWidgetItem* header = verticalHeaderItem(row);
    return header && header->data(kDataRole).isValid();
}

int CKvListCtrl::FindItemData(const std::string& data) const
{
    if (!indexValid_)
        RebuildIndex();
    const auto found = rowOfData_.find(data);
    return found == rowOfData_.end() ? -1 : found->second;
}

void CKvListCtrl::SetDropHighlight(int row, bool on)
{
    QTableWidgetItem* header = verticalHeaderItem(row);
    if (!header)
        return;
    if (on)
        header->setData(kDropHighlightRole, true);
    else
        header->setData(kDropHighlightRole, QVariant());
    viewport()->update();
}

bool CKvListCtrl::IsDropHighlighted(int row) const
{
    const QTableWidgetItem* header = verticalHeaderItem(row);
    return header && header->data(kDropHighlightRole).toBool();
}

void CKvListCtrl::ClearDropHighlights()
{
    for (int row = 0; row < rowCount(); ++row) {
        if (QTableWidgetItem* header = verticalHeaderItem(row))
            header->setData(kDropHighlightRole, QVariant());
    }
    viewport()->update();
}

std::vector<int> CKvListCtrl::SelectedRows() const
{
    std::vector<int> rows;
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    for (const QModelIndex& index : selected)
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CKvListCtrl::ApplyOrder(const std::vector<int>& order)
{
    struct RowContent {
        std::vector<QTableWidgetItem*> cells;
        QTableWidgetItem* header = nullptr;
        bool selected = false;
    };
    std::vector<bool> selected(order.size(), false);
    for (const int row : SelectedRows())
        selected[static_cast<std::size_t>(row)] = true;
    std::vector<RowContent> taken;
    taken.reserve(order.size());
    indexValid_ = false;
    for (const int row : order) {
        RowContent content;
        for (int column = 0; column < columnCount(); ++column)
            content.cells.push_back(takeItem(row, column));
        content.header = takeVerticalHeaderItem(row);
        content.selected = selected[static_cast<std::size_t>(row)];
        taken.push_back(std::move(content));
    }
    clearSelection();
    QItemSelection selection;
    for (std::size_t row = 0; row < taken.size(); ++row) {
        RowContent& content = taken[row];
        const int at = static_cast<int>(row);
        for (int column = 0; column < static_cast<int>(content.cells.size()); ++column) {
            if (content.cells[static_cast<std::size_t>(column)])
                setItem(at, column, content.cells[static_cast<std::size_t>(column)]);
        }
        setVerticalHeaderItem(at, content.header ? content.header : new QTableWidgetItem());
        if (content.selected && columnCount() > 0)
            selection.select(model()->index(at, 0), model()->index(at, columnCount() - 1));
    }
    if (!selection.isEmpty())
        selectionModel()->select(selection, QItemSelectionModel::Select);
}
