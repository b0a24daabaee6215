#pragma once
// The result list of a report tab or report dialog: the model's rows in a grid with full-row
// selection and rows alternating between a light blue band and white, as every list of the
// client shows them. A click on a column header sorts by it (ascending first, then alternating)
// when the list is sortable.

#include <QTableView>

class ReportTableModel;

class ReportListView : public QTableView {
    Q_OBJECT
public:
    ReportListView(ReportTableModel* model, bool sortable, QWidget* parent = nullptr);

    ReportTableModel* Model() const { return model_; }
    // Forgets the sort column, so that the header shows no order the rows may no longer have.
    void ClearSortIndicator();
    // The first selected row, -1 when none is.
    int FirstSelectedRow() const;

private:
    ReportTableModel* model_;
};
