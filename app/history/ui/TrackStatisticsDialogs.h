#pragma once
// The four statistics of a history track, each a modal dialog over the whole history store:
// stops by speed, stops by ignition, driving periods and the summary. A double click on a stop
// shows its first point in the pane and on the map, then closes the dialog. Every list exports.

#include "history/HistoryStore.h"
#include "history/TrackStatistics.h"
#include "history/ui/HistoryTargetTexts.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>

class QPushButton;
class ReportListView;
class ReportTableModel;

// "%d时%d分%d秒" of whole hours (not wrapped at a day), minutes and seconds; a negative duration
// (points out of time order) keeps its sign in front.
QString FormatDuration(std::int64_t seconds);

// The base of the four: a list, "导出" and "确定".
class CTrackStatDlg : public QDialog {
    Q_OBJECT
public:
    ReportTableModel* Model() const { return model_; }
    ReportListView* List() const { return list_; }
    QPushButton* ExportButton() const { return exportButton_; }
    // Exports the list under the dialog's default name; an empty list is refused.
    void OnExport();

protected:
    CTrackStatDlg(const QString& title, QWidget* parent);
    ReportTableModel* model_ = nullptr;
    ReportListView* list_ = nullptr;
    QPushButton* exportButton_ = nullptr;
};

// The two stop lists; the locate callback gets the stop's first sequence number.
class CStopListDlg : public CTrackStatDlg {
    Q_OBJECT
public:
    using LocateCallback = std::function<void(std::int32_t sequence)>;
    void SetLocateCallback(LocateCallback callback) { locate_ = std::move(callback); }
    const std::vector<StopRecord>& Stops() const { return stops_; }
    // A double click on a row (-1: none).
    void OnRowActivated(int row);

protected:
    CStopListDlg(const QString& title, const HistoryStore& store, const HistoryTargetSources& sources,
                 bool bySpeed, QWidget* parent);

private:
    std::vector<StopRecord> stops_;
    LocateCallback locate_;
};

class CSpeedStopStatDlg : public CStopListDlg {
    Q_OBJECT
public:
    CSpeedStopStatDlg(const HistoryStore& store, const HistoryTargetSources& sources, QWidget* parent = nullptr);
};

class CStopStatDlg : public CStopListDlg {
    Q_OBJECT
public:
    CStopStatDlg(const HistoryStore& store, const HistoryTargetSources& sources, QWidget* parent = nullptr);
};

class CRunStatDlg : public CTrackStatDlg {
    Q_OBJECT
public:
    CRunStatDlg(const HistoryStore& store, const HistoryTargetSources& sources, QWidget* parent = nullptr);
};

class CSummaryDlg : public CTrackStatDlg {
    Q_OBJECT
public:
    // The summary is the store's, taken when the dialog is made.
    CSummaryDlg(const HistoryStore& store, const HistoryTargetSources& sources, QWidget* parent = nullptr);
    const TrackSummary& Summary() const { return summary_; }

private:
    TrackSummary summary_;
};
