#pragma once
// The alarm pop-up: a small top-most window that fades in at the bottom right of the work area
// when an alarm arrives and shows one alarm at a time, with "下一条" to step to the next waiting
// alarm and "关闭" to discard them all. The alarm thread feeds its queue; the user-interface
// thread drains it.

#include "records/PositionRecords.h"
#include "ui/base/WindowPost.h"

#include <QDialog>
#include <QPoint>
#include <QPropertyAnimation>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

class QPlainTextEdit;
class QPushButton;

// Where a window of `windowSize` sits in the bottom right corner of `workArea`, whichever edge
// of the screen the task bar takes.
QPoint BottomRightPlacement(const QRect& workArea, const QSize& windowSize);

class CAlarmTipDlg : public QDialog {
    Q_OBJECT
public:
    // Made hidden, owned by `owner`, placed in the bottom right corner of the primary screen's
    // work area.
    explicit CAlarmTipDlg(QWidget* owner = nullptr);
    ~CAlarmTipDlg() override;

    // The one pop-up, made on first use with the hidden owner dialog (made first) as owner.
    static CAlarmTipDlg& Instance();
    static bool Exists();
    // Destroys the pop-up (at program exit, after the alarm thread has stopped).
    static void DestroyInstance();

    // Any thread: queues a copy while 1000 or fewer wait (so at most 1001) and asks the pop-up
    // to show the front; a record beyond that is not shown.
    void PushAlarm(const AlarmRecord& record);
    // Any thread: a waiting record of this id takes the place name; shown, it is shown again.
    void UpdatePlaceName(const std::string& recordId, const std::string& placeName);
    // Any thread: tells the operator, in a message box on the user-interface thread, that alarms
    // cannot be stored for now and are kept to be tried again.
    void ReportStoreFailure();

    // Shows the front of the queue (the posted request).
    void OnShowAlarm();
    // Shows the front again, when the window is up, without fading or flashing.
    void OnRefreshFront();
    // "下一条": drops the front and shows the next one.
    void OnNextAlarm();
    // "关闭" and the close box: empties the queue and fades the window out.
    void OnCloseTip();

    // The lines shown for a record, each ending "\r\n".
    static QString BuildAlarmText(const AlarmRecord& record);

    const QString& AlarmText() const { return alarmText_; }
    std::size_t QueueSize() const;
    QPushButton* NextButton() const { return next_; }
    QPushButton* CloseButton() const { return close_; }
    QPushButton* StopButton() const { return stop_; }
    bool IsFading() const { return fade_.state() == QAbstractAnimation::Running; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void FormatAlarmText(const AlarmRecord& record);
    void FadeIn();
    void FadeOut();

    mutable std::mutex mutex_;
    std::deque<AlarmRecord> queue_;
    QString alarmText_;

    QPlainTextEdit* edit_;
    QPushButton* stop_;
    QPushButton* next_;
    QPushButton* close_;
    QPropertyAnimation fade_;
    bool fadingOut_ = false;
    WindowPostHandle post_;
};
