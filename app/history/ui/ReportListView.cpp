#include "history/ui/ReportListView.h"

#include "history/ui/ReportTableModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>

ReportListView::ReportListView(ReportTableModel* model, bool sortable, QWidget* parent)
    : QTableView(parent), model_(model)
{
    setModel(model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    // Rows 0, 2, 4, ... RGB(239, 244, 250), odd rows white.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(239, 244, 250));
    colours.setColor(QPalette::AlternateBase, QColor(255, 255, 255));
    setPalette(colours);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    const auto& columns = model->Columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        setColumnWidth(static_cast<int>(i), columns[i].width);
    if (sortable) {
        setSortingEnabled(true);
        ClearSortIndicator();
    }
}

void ReportListView::ClearSortIndicator()
{
    // Section -1 shows no arrow and sorts nothing; the next click on a column sorts it ascending.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

int ReportListView::FirstSelectedRow() const
{
    if (!selectionModel())
        return -1;
    int first = -1;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    return first;
}
