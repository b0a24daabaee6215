#pragma once
// The dialog in which the operator picks the time span of one target's history track and
// downloads it. The download runs on a worker into a list of its own; a 500 ms timer watches for
// its end. On success the dialog installs the track in the history store and closes with OK; on
// failure it shows "下载失败" in red, keeps the previous track, and lets the operator try again.
// While a download runs the dialog can be neither used nor closed.

#include "history/HistoryDownload.h"
#include "history/HistoryStore.h"

#include <QDateTime>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <string>

class QDateTimeEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

class CDownHistrackDlg : public QDialog {
    Q_OBJECT
public:
    // Asks the server for the track between two local-time texts; 0 on success. On the worker.
    using Fetch = std::function<int(const std::string& start, const std::string& end, std::vector<Gpsinfo>& out)>;

    struct Options {
        std::string targetId;
        QString title;                       // the target's shown name
        Fetch fetch;
        HistoryStore* store = nullptr;       // null: the program's store
        std::function<void()> stopPlayback;  // the history pane's "停止"
        HistoryDownload::ThreadStarter startThread; // unset: a plain thread
        int pollMs = 500;
    };

    explicit CDownHistrackDlg(Options options, QWidget* parent = nullptr);
    ~CDownHistrackDlg() override;

    QDateTime StartTime() const { return start_; }
    QDateTime EndTime() const { return end_; }
    int DownloadState() const { return download_.State(); }

    // "确定": starts the download.
    void accept() override;
    // Refused while a download runs.
    void reject() override;

    QDateTimeEdit* StartPicker() const { return startPicker_; }
    QDateTimeEdit* EndPicker() const { return endPicker_; }
    QLabel* StatusLabel() const { return status_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QProgressBar* Animation() const { return animation_; }
    bool IsBusy() const { return busy_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnTimer();
    void SetBusy(bool busy);
    void ShowFailure();

    Options options_;
    HistoryStore* store_;
    HistoryDownload download_;
    QTimer timer_;
    QDateTimeEdit* startPicker_;
    QDateTimeEdit* endPicker_;
    QRadioButton* byGpsTime_;
    QRadioButton* byReceiveTime_;
    QLabel* status_;
    QProgressBar* animation_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QDateTime start_;
    QDateTime end_;
    bool busy_ = false;
};
