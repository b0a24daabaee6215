#pragma once
// The stops report tab ("网点停车统计"): for every target ticked in the target tree, its history
// track over the chosen period and the stops in it, at points of interest or outside them, told
// as one sentence per stop in the target's row. A double click on a row opens the stop record
// detail of that target. The history requests run on the tab's worker; the rows come in as the
// tracks do.

#include "history/PoiStopReport.h"
#include "history/ui/ReportJobs.h"
#include "history/ui/ReportTabSources.h"

#include <QWidget>
#include <cstdint>
#include <map>
#include <string>

class CReportPoiStop;
class ReportListView;
class ReportTableModel;

class CTabPoiStopView : public QWidget {
    Q_OBJECT
public:
    explicit CTabPoiStopView(PoiStopReportSources sources, QWidget* parent = nullptr);
    ~CTabPoiStopView() override;

    // With no target ticked: "必须选择定位目标（目标列表中）" and the rows stay.
    void OnStopsAtPoi(const std::string& start, const std::string& end, std::int32_t metres, std::int32_t minutes);
    void OnStopsOutsidePoi(const std::string& start, const std::string& end, std::int32_t metres, std::int32_t minutes);
    // "网点停车统计" and the date; an empty list gives the header line alone.
    void OnExport();
    // The stop record detail of the row's target (modal); nothing for a row without one.
    void ShowStopDetail(int row);
    bool IsQuerying() const { return querying_; }

    CReportPoiStop* Form() const { return form_; }
    ReportListView* List() const { return list_; }
    ReportTableModel* Model() const { return model_; }
    // The stops of a target in the last query (none for a target it did not walk).
    StopPoiItems StopsOf(const std::string& targetId) const;

private:
    void Query(PoiStopKind kind, const std::string& start, const std::string& end, std::int32_t metres,
               std::int32_t minutes);
    void SetQuerying(bool querying);

    PoiStopReportSources sources_;
    CReportPoiStop* form_ = nullptr;
    ReportTableModel* model_ = nullptr;
    ReportListView* list_ = nullptr;
    // Every walked target's stops, also of those without a row; user-interface thread only.
    std::map<std::string, StopPoiItems> stops_;
    bool querying_ = false;
    ReportJobs jobs_{this};
};
