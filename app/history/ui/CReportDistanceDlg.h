#pragma once
// The mileage report's filter bar: the period between two time pickers (today from 00:00:00 to
// 23:59:59 when the bar is made), "统计" to run the report and "导出" to export its list. The
// buttons call the view through the callbacks it sets; an unset callback is not called.

#include "history/ReportClock.h"

#include <QWidget>
#include <functional>
#include <string>

class QDateTimeEdit;
class QPushButton;

class CReportDistanceDlg : public QWidget {
    Q_OBJECT
public:
    using QueryCallback = std::function<void(const std::string& start, const std::string& end)>;
    using ExportCallback = std::function<void()>;

    CReportDistanceDlg(std::int64_t now, QWidget* parent = nullptr);

    void SetQueryCallback(QueryCallback callback) { query_ = std::move(callback); }
    void SetExportCallback(ExportCallback callback) { export_ = std::move(callback); }
    // While a query runs, neither button does anything.
    void SetBusy(bool busy);

    QDateTimeEdit* StartPicker() const { return start_; }
    QDateTimeEdit* EndPicker() const { return end_; }
    QPushButton* QueryButton() const { return queryButton_; }
    QPushButton* ExportButton() const { return exportButton_; }

private:
    void OnQuery();
    void OnExport();

    QDateTimeEdit* start_ = nullptr;
    QDateTimeEdit* end_ = nullptr;
    QPushButton* queryButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QueryCallback query_;
    ExportCallback export_;
};
