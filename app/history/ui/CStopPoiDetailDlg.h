#pragma once
// "<shown name>-停车记录详情": the stops the stop report found for one target, one line each
// with start, end, point of interest, length and place name. "导入位置描述" asks the place-name
// service for every stop on the dialog's own worker, so the dialog keeps answering; a stop whose
// lookup fails keeps its place text. "导出" saves the list (title and date; an empty list gives
// the header line alone).

#include "history/PoiStopReport.h"
#include "history/ui/ReportJobs.h"
#include "history/ui/ReportTabSources.h"

#include <QDialog>
#include <string>
#include <vector>

class QPushButton;
class ReportListView;
class ReportTableModel;

class CStopPoiDetailDlg : public QDialog {
    Q_OBJECT
public:
    CStopPoiDetailDlg(const ReportCaches& caches, PlaceNameLookup lookUp, StopPoiItems stops,
                      QWidget* parent = nullptr);
    ~CStopPoiDetailDlg() override;

    // Rebuilds the rows from the stops.
    void FillList();
    void OnImportAddress();
    void OnExport();
    bool IsLookingUp() const { return lookingUp_; }

    const std::vector<StopItem>& Stops() const { return stops_.stops; }
    ReportListView* List() const { return list_; }
    ReportTableModel* Model() const { return model_; }
    QPushButton* ImportButton() const { return importButton_; }
    QPushButton* ExportButton() const { return exportButton_; }
    QPushButton* CloseButton() const { return closeButton_; }

private:
    void SetLookingUp(bool lookingUp);

    PlaceNameLookup lookUp_;
    StopPoiItems stops_;
    ReportTableModel* model_ = nullptr;
    ReportListView* list_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    bool lookingUp_ = false;
    ReportJobs jobs_{this};
};
