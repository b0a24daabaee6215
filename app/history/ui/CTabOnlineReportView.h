#pragma once
// The online report tab ("在线统计"): the latest positions of the targets ticked in the target
// tree, counted in seven buckets by the age of their fix at the report clock's "now", each with
// its share of the positions the server returned. A double click on a bucket lists its targets.
// The request runs on the tab's worker.

#include "history/OnlineReport.h"
#include "history/ui/ReportJobs.h"
#include "history/ui/ReportTabSources.h"

#include <QWidget>
#include <map>
#include <string>
#include <vector>

class CReportOnlineFilterDlg;
class QModelIndex;
class ReportListView;
class ReportTableModel;

class CTabOnlineReportView : public QWidget {
    Q_OBJECT
public:
    explicit CTabOnlineReportView(OnlineReportSources sources, QWidget* parent = nullptr);
    ~CTabOnlineReportView() override;

    // With no target ticked: "必须选择定位目标（目标列表中）" and the rows stay.
    void OnQuery();
    // "在线统计"; an empty list is refused with "数据为空".
    void OnExport();
    // The detail of the bucket in the row (modal); nothing for a row that does not exist.
    void ShowBucketDetail(int row);
    bool IsQuerying() const { return querying_; }

    CReportOnlineFilterDlg* Bar() const { return bar_; }
    ReportListView* List() const { return list_; }
    ReportTableModel* Model() const { return model_; }
    // The positions of a bucket in the last query's result (none for an unknown code).
    std::vector<CurrentPos> BucketPositions(const std::string& code) const;

private:
    void SetQuerying(bool querying);
    void TakeReport(OnlineReport report);

    OnlineReportSources sources_;
    CReportOnlineFilterDlg* bar_ = nullptr;
    ReportTableModel* model_ = nullptr;
    ReportListView* list_ = nullptr;
    // Touched on the user-interface thread only: the worker hands over a whole new report.
    std::map<std::string, std::vector<CurrentPos>> buckets_;
    bool querying_ = false;
    ReportJobs jobs_{this};
};
