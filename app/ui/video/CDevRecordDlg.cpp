#include "ui/video/CDevRecordDlg.h"

#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/gps/CKvListCtrl.h"
#include "ui/model/VideoWorker.h"
#include "ui/video/IVideoPlatform.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace {

const char kPickerFormat[] = "yyyy/MM/dd HH:mm:ss";

VideoTime ToVideoTime(const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    return VideoTime{date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second()};
}

} // namespace

QString FormatRecordTime(const VideoTime& time)
{
    if (time.year == 0)
        return QString();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day, time.hour, time.minute,
                             time.second);
}

CDevRecordDlg::CDevRecordDlg(IVideoPlatform& platform, VideoWorker& worker, CameraText cameraText, QWidget* parent)
    : QDialog(parent, Qt::Window), platform_(platform), worker_(worker), cameraText_(std::move(cameraText)),
      post_(std::make_shared<WindowPost>(this))
{
    setObjectName(QStringLiteral("CDevRecordDlg%1").arg(res::IDD_DEVICE_RECORDS));
    setModal(false);
    resize(560, 420);

    start_ = new QDateTimeEdit(this);
    start_->setObjectName(QStringLiteral("Picker%1").arg(res::IDC_RECORD_START));
    end_ = new QDateTimeEdit(this);
    end_->setObjectName(QStringLiteral("Picker%1").arg(res::IDC_RECORD_END));
    for (QDateTimeEdit* picker : {start_, end_}) {
        picker->setDisplayFormat(QString::fromLatin1(kPickerFormat));
        picker->setCalendarPopup(true);
    }
    const QDate today = QDate::currentDate();
    start_->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    end_->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    channels_ = new QComboBox(this);
    channels_->setObjectName(QStringLiteral("Channel%1").arg(res::IDC_RECORD_CHANNEL));
    channels_->setMinimumWidth(120);
    query_ = new QPushButton(U("查询"), this);
    query_->setObjectName(QStringLiteral("Button%1").arg(res::IDC_RECORD_QUERY));
    status_ = new QLabel(this);
    results_ = new CKvListCtrl(this);
    results_->setObjectName(QStringLiteral("List%1").arg(res::IDC_RECORD_LIST));
    results_->InsertColumn(0, U("文件名"), 260);
    results_->InsertColumn(1, U("通道"), 50);
    results_->InsertColumn(2, U("开始时间"), 140);
    results_->InsertColumn(3, U("结束时间"), 140);

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(U("开始时间："), this), 0, 0);
    filters->addWidget(start_, 0, 1);
    filters->addWidget(new QLabel(U("结束时间："), this), 0, 2);
    filters->addWidget(end_, 0, 3);
    filters->addWidget(new QLabel(U("通道："), this), 1, 0);
    filters->addWidget(channels_, 1, 1);
    filters->addWidget(query_, 1, 3, Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(results_, 1);
    layout->addWidget(status_);

    connect(query_, &QPushButton::clicked, this, [this] { OnQuery(); });
}

CDevRecordDlg::~CDevRecordDlg()
{
    post_->Detach();
}

void CDevRecordDlg::SetTarget(const TargetInfo& target)
{
    target_ = target;
    channels_->clear();
    for (const std::uint8_t code : target.channels) {
        std::string text;
        if (!cameraText_ || !cameraText_(code, text))
            text.clear();
        channels_->addItem(AnsiToQString(text));
    }
    channels_->setCurrentIndex(channels_->count() > 0 ? 0 : -1);
    results_->DeleteAllItems();
    status_->clear();
    ++searchNumber_; // an answer still under way belongs to the target before
    setWindowTitle(AnsiToQString(target.DisplayName()) + U(" 的设备录像"));
}

bool CDevRecordDlg::OnQuery()
{
    const int position = channels_->currentIndex();
    if (position < 0 || target_.videoDevice.empty())
        return false;
    // The device's recordings are asked for by the entry's position from 0, the platform's own
    // numbering of its search (playing numbers channels from 1).
    const int channel = position;
    const std::string deviceId = target_.videoDevice;
    const VideoTime from = ToVideoTime(start_->dateTime());
    const VideoTime to = ToVideoTime(end_->dateTime());
    const unsigned number = ++searchNumber_;
    WindowPostHandle post = post_;
    IVideoPlatform* platform = &platform_;
    const bool queued = worker_.Post([platform, post, number, deviceId, channel, from, to, this] {
        std::vector<VexorServer::DevRecFile> found;
        platform->SearchDevRecord(deviceId, channel, from, to, &found);
        // `this` is reached only through the post, which the dialog detaches before it goes.
        post->Post([this, number, found = std::move(found)] {
            --inFlight_;
            if (number == searchNumber_)
                ShowResults(found);
            else if (inFlight_ == 0)
                EndSearch(); // the answer is of the target before
        });
    });
    if (!queued)
        return false;
    ++inFlight_;
    searching_ = true;
    query_->setEnabled(false);
    results_->DeleteAllItems();
    status_->setText(U("正在查询..."));
    return true;
}

void CDevRecordDlg::EndSearch()
{
    searching_ = false;
    query_->setEnabled(true);
    status_->clear();
}

void CDevRecordDlg::ShowResults(const std::vector<VexorServer::DevRecFile>& found)
{
    EndSearch();
    results_->DeleteAllItems();
    for (const VexorServer::DevRecFile& file : found) {
        const int row = results_->InsertItem(results_->ItemCount());
        results_->SetItemText(row, 0, AnsiToQString(file.fileName));
        results_->SetItemText(row, 1, file.channel > 0 ? QString::number(file.channel) : QString());
        results_->SetItemText(row, 2, FormatRecordTime(file.start));
        results_->SetItemText(row, 3, FormatRecordTime(file.end));
        results_->SetItemData(row, file.fileName);
    }
    status_->setText(U("共%1个录像文件").arg(found.size()));
}
