#pragma once
// The alarm record report tab ("报警记录"): the alarms stored in Record.db over a period,
// optionally of targets and alarms whose names contain the typed texts, or the latest alarm of
// every target; twelve columns. The store is read on the tab's worker (the alarm thread writes it
// meanwhile over its own connection); each query sees the records stored before it ran.

#include "history/AlarmRecordReport.h"
#include "history/ui/ReportJobs.h"
#include "history/ui/ReportTabSources.h"

#include <QWidget>
#include <string>
#include <vector>

class CAlarmRecordFilterDlg;
class ReportListView;
class ReportTableModel;

class CTabAlarmRecordView : public QWidget {
    Q_OBJECT
public:
    explicit CTabAlarmRecordView(AlarmReportSources sources, QWidget* parent = nullptr);
    ~CTabAlarmRecordView() override;

    // The records of the bar's period, target text and alarm text. "打开数据库文件失败" or
    // "读取数据库失败." when the store cannot be opened or read; the list stays empty then.
    void Query();
    // The latest record of every target, of the alarm text when one is typed.
    void QueryLatest();
    // "报警记录" and the date; an empty list gives the header line alone.
    void ExportListToCsv();
    bool IsQuerying() const { return querying_; }
    // The alarm names have been read (or found missing) since the tab was made.
    bool AlarmNamesRead() const { return alarmNamesRead_; }

    CAlarmRecordFilterDlg* Bar() const { return bar_; }
    ReportListView* List() const { return list_; }
    ReportTableModel* Model() const { return model_; }

private:
    using StoreQuery = std::function<AlarmQueryResult(const AlarmTypeTexts& types, std::vector<AlarmReportRow>& rows)>;
    void Run(StoreQuery query);
    void ReadAlarmNames();
    void SetQuerying(bool querying);

    AlarmReportSources sources_;
    AlarmTypeTexts typeTexts_;
    CAlarmRecordFilterDlg* bar_ = nullptr;
    ReportTableModel* model_ = nullptr;
    ReportListView* list_ = nullptr;
    bool querying_ = false;
    bool alarmNamesRead_ = false;
    ReportJobs jobs_{this};
};
