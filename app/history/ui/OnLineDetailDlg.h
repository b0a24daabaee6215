#pragma once
// "详情": the targets of one bucket of the online report, by group name and plain target name;
// "导出" saves them ("在线统计", refused when empty), "确定" closes. Not sortable.

#include "history/ReportTargets.h"
#include "records/PositionRecords.h"

#include <QDialog>
#include <vector>

class QPushButton;
class ReportListView;
class ReportTableModel;

class OnLineDetailDlg : public QDialog {
    Q_OBJECT
public:
    OnLineDetailDlg(const ReportCaches& caches, const std::vector<CurrentPos>& positions, QWidget* parent = nullptr);

    ReportListView* List() const { return list_; }
    ReportTableModel* Model() const { return model_; }
    QPushButton* ExportButton() const { return exportButton_; }
    QPushButton* OkButton() const { return okButton_; }

    void OnExport();

protected:
    // The two columns share the list's width.
    void showEvent(QShowEvent* event) override;

private:
    ReportTableModel* model_ = nullptr;
    ReportListView* list_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
};
