#include "history/ui/CDownHistrackDlg.h"

#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"

#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

std::string TimeTextOf(const QDateTime& time)
{
    if (!time.isValid())
        return "-1--1--1 -1:-1:-1";
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

} // namespace

CDownHistrackDlg::CDownHistrackDlg(Options options, QWidget* parent)
    : QDialog(parent), options_(std::move(options)),
      store_(options_.store ? options_.store : &HistoryStore::GetInstance()),
      download_(options_.startThread)
{
    setObjectName(QStringLiteral("CDownHistrackDlg"));
    setWindowTitle(options_.title);
    const QDate today = QDate::currentDate();
    startPicker_ = new QDateTimeEdit(QDateTime(today, QTime(0, 0, 0)), this);
    endPicker_ = new QDateTimeEdit(QDateTime(today, QTime(23, 59, 59)), this);
    for (QDateTimeEdit* picker : {startPicker_, endPicker_}) {
        picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        picker->setCalendarPopup(true);
    }
    auto* span = new QGroupBox(U("时间范围"), this);
    auto* spanLayout = new QGridLayout(span);
    spanLayout->addWidget(new QLabel(U("开始时间:"), span), 0, 0);
    spanLayout->addWidget(startPicker_, 0, 1);
    spanLayout->addWidget(new QLabel(U("结束时间:"), span), 1, 0);
    spanLayout->addWidget(endPicker_, 1, 1);
    // The order is asked for but the request always sorts by the time of the fix.
    auto* order = new QGroupBox(U("排序方式"), this);
    auto* orderLayout = new QHBoxLayout(order);
    byGpsTime_ = new QRadioButton(U("按定位时间"), order);
    byReceiveTime_ = new QRadioButton(U("按接收时间"), order);
    byGpsTime_->setChecked(true);
    orderLayout->addWidget(byGpsTime_);
    orderLayout->addWidget(byReceiveTime_);

    status_ = new QLabel(this);
    animation_ = new QProgressBar(this);
    animation_->setRange(0, 0); // runs while shown
    animation_->setMaximumSize(48, 16);
    animation_->setTextVisible(false);
    animation_->hide();
    ok_ = new QPushButton(LoadStringId(144), this);
    cancel_ = new QPushButton(LoadStringId(145), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CDownHistrackDlg::accept);
    connect(cancel_, &QPushButton::clicked, this, &CDownHistrackDlg::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(animation_);
    bottom->addWidget(status_, 1);
    bottom->addWidget(ok_);
    bottom->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(span);
    layout->addWidget(order);
    layout->addLayout(bottom);

    connect(&timer_, &QTimer::timeout, this, &CDownHistrackDlg::OnTimer);
}

CDownHistrackDlg::~CDownHistrackDlg()
{
    timer_.stop();
    download_.Join();
}

void CDownHistrackDlg::SetBusy(bool busy)
{
    busy_ = busy;
    for (QWidget* child : findChildren<QWidget*>())
        child->setEnabled(!busy);
    animation_->setEnabled(true);
    animation_->setVisible(busy);
}

void CDownHistrackDlg::accept()
{
    if (busy_)
        return;
    SetBusy(true);
    if (options_.stopPlayback)
        options_.stopPlayback(); // nothing replays a track that is about to change
    QPalette palette = status_->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    status_->setPalette(palette);
    status_->setText(LoadStringId(res::IDS_HISTORY_LOADING));
    start_ = startPicker_->dateTime();
    end_ = endPicker_->dateTime();
    const std::string start = TimeTextOf(start_);
    const std::string end = TimeTextOf(end_);
    const bool started = download_.Start([fetch = options_.fetch, start, end](std::vector<Gpsinfo>& out) {
        return fetch ? fetch(start, end, out) : -1;
    });
    if (!started) {
        // No worker: the dialog is usable again at once, and says the download failed.
        ShowFailure();
        return;
    }
    timer_.start(options_.pollMs);
}

void CDownHistrackDlg::reject()
{
    if (busy_)
        return;
    QDialog::reject();
}

void CDownHistrackDlg::closeEvent(QCloseEvent* event)
{
    if (busy_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CDownHistrackDlg::ShowFailure()
{
    SetBusy(false);
    QPalette palette = status_->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    status_->setPalette(palette);
    status_->setText(LoadStringId(res::IDS_DOWNLOAD_FAILED));
}

void CDownHistrackDlg::OnTimer()
{
    const int state = download_.State();
    if (state == HistoryDownload::kRunning)
        return;
    timer_.stop();
    if (state == HistoryDownload::kSucceeded) {
        // The user-interface thread installs the track: nothing reads the store while it changes.
        store_->Install(options_.targetId, download_.TakeRecords());
        SetBusy(false);
        QDialog::accept();
        return;
    }
    // The previous track and its target stay as they were.
    download_.Join();
    ShowFailure();
}
