#pragma once
// The alarm record report's filter bar: the period between two time pickers (today when the bar
// is made), a target name and an alarm name (typed, or picked from their sorted lists), "搜索",
// "统计最后\n一次报警" (the latest alarm of every target) and "导出". The buttons call the view
// through the callbacks it sets; an unset callback is not called.

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>

class QComboBox;
class QDateTimeEdit;
class QPushButton;

class CAlarmRecordFilterDlg : public QWidget {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    CAlarmRecordFilterDlg(std::int64_t now, QWidget* parent = nullptr);

    void SetQueryCallback(Callback callback) { query_ = std::move(callback); }
    void SetLatestCallback(Callback callback) { latest_ = std::move(callback); }
    void SetExportCallback(Callback callback) { export_ = std::move(callback); }
    // While a query runs, no button does anything.
    void SetBusy(bool busy);

    // Replace the entries of the boxes (sorted here); what is typed stays.
    void SetTargetNames(QStringList names);
    void SetAlarmNames(QStringList names);

    QDateTimeEdit* StartPicker() const { return start_; }
    QDateTimeEdit* EndPicker() const { return end_; }
    QComboBox* TargetBox() const { return targets_; }
    QComboBox* AlarmBox() const { return alarms_; }
    QPushButton* QueryButton() const { return queryButton_; }
    QPushButton* LatestButton() const { return latestButton_; }
    QPushButton* ExportButton() const { return exportButton_; }

private:
    static void FillBox(QComboBox* box, QStringList names);

    QDateTimeEdit* start_ = nullptr;
    QDateTimeEdit* end_ = nullptr;
    QComboBox* targets_ = nullptr;
    QComboBox* alarms_ = nullptr;
    QPushButton* queryButton_ = nullptr;
    QPushButton* latestButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    Callback query_;
    Callback latest_;
    Callback export_;
};
