#pragma once
// The mileage report tab ("里程统计"): for every target ticked in the target tree, how far it
// went between the two chosen times, as the location server counts it, one row per target. The
// requests run on the tab's worker; the rows come in as the replies do, and the bar's buttons
// rest until the last one is in.

#include "history/ui/ReportJobs.h"
#include "history/ui/ReportTabSources.h"

#include <QWidget>
#include <string>

class CReportDistanceDlg;
class ReportListView;
class ReportTableModel;

class CTabDistanceView : public QWidget {
    Q_OBJECT
public:
    explicit CTabDistanceView(MileageReportSources sources, QWidget* parent = nullptr);
    ~CTabDistanceView() override;

    // With no target ticked: "必须选择定位目标（目标列表中）" and the rows stay. Otherwise the
    // rows are replaced by the rows of this query.
    void OnQuery(const std::string& start, const std::string& end);
    // "里程统计" and the date; an empty list gives the header line alone.
    void OnExport();
    bool IsQuerying() const { return querying_; }

    CReportDistanceDlg* Bar() const { return bar_; }
    ReportListView* List() const { return list_; }
    ReportTableModel* Model() const { return model_; }

private:
    void SetQuerying(bool querying);

    MileageReportSources sources_;
    CReportDistanceDlg* bar_ = nullptr;
    ReportTableModel* model_ = nullptr;
    ReportListView* list_ = nullptr;
    bool querying_ = false;
    ReportJobs jobs_{this};
};
