#pragma once
// The stops report's form: the period between two time pickers (today when the form is made),
// the stop minutes (5) and the distance to a point of interest in metres (500), and the buttons
// "兴趣点内停车统计", "兴趣点外停车统计" and "导出". The edits take any text; a text that does
// not start with a number counts 0. The buttons call the view through the callbacks it sets; an
// unset callback is not called.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

class QDateTimeEdit;
class QLineEdit;
class QPushButton;

class CReportPoiStop : public QWidget {
    Q_OBJECT
public:
    using QueryCallback = std::function<void(const std::string& start, const std::string& end, std::int32_t metres,
                                             std::int32_t minutes)>;
    using ExportCallback = std::function<void()>;

    CReportPoiStop(std::int64_t now, QWidget* parent = nullptr);

    void SetStopsAtPoiCallback(QueryCallback callback) { atPoi_ = std::move(callback); }
    void SetStopsOutsidePoiCallback(QueryCallback callback) { outside_ = std::move(callback); }
    void SetExportCallback(ExportCallback callback) { export_ = std::move(callback); }
    // While a query runs, no button does anything.
    void SetBusy(bool busy);

    QDateTimeEdit* StartPicker() const { return start_; }
    QDateTimeEdit* EndPicker() const { return end_; }
    QLineEdit* MinutesEdit() const { return minutes_; }
    QLineEdit* MetresEdit() const { return metres_; }
    QPushButton* AtPoiButton() const { return atPoiButton_; }
    QPushButton* OutsidePoiButton() const { return outsideButton_; }
    QPushButton* ExportButton() const { return exportButton_; }

private:
    void Run(const QueryCallback& callback) const;

    QDateTimeEdit* start_ = nullptr;
    QDateTimeEdit* end_ = nullptr;
    QLineEdit* minutes_ = nullptr;
    QLineEdit* metres_ = nullptr;
    QPushButton* atPoiButton_ = nullptr;
    QPushButton* outsideButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QueryCallback atPoi_;
    QueryCallback outside_;
    ExportCallback export_;
};
