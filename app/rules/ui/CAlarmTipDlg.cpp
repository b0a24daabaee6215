#include "rules/ui/CAlarmTipDlg.h"

#include "rules/ui/CHideFrameDlg.h"
#include "rules/ui/DialogUnits.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/UiResources.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr std::size_t kMostWaiting = 1000; // a record is taken while this many or fewer wait
constexpr int kFadeMs = 200;

CAlarmTipDlg* g_alarmTip = nullptr;


} // namespace

QPoint BottomRightPlacement(const QRect& workArea, const QSize& windowSize)
{
    // Measured from the work area's own edges: with the task bar on the left or at the top the
    // work area does not start at 0.
    return QPoint(workArea.x() + workArea.width() - windowSize.width(),
                  workArea.y() + workArea.height() - windowSize.height());
}

CAlarmTipDlg::CAlarmTipDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      fade_(this, "windowOpacity"),
      post_(std::make_shared<WindowPost>(this))
{
    EnsureUiResources();
    setObjectName(QStringLiteral("Dialog%1").arg(res::IDD_ALARM_TIP));
    setWindowTitle(QString());
    setFixedSize(DluSize(179, 96));

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/ui/images/icon%1.png").arg(res::IDI_ALARM_TIP)));
    icon->setGeometry(QRect(DluRect(19, 12, 0, 0).topLeft(), QSize(32, 32)));

    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName(QStringLiteral("Edit%1").arg(res::IDC_ALARM_TEXT));
    edit_->setReadOnly(true);
    edit_->setGeometry(DluRect(63, 5, 116, 56));

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(DluRect(4, 72, 171, 1).adjusted(0, 0, 0, 1));

    stop_ = new QPushButton(U("停止报警"), this);
    stop_->setObjectName(QStringLiteral("Button%1").arg(res::IDC_ALARM_STOP));
    stop_->setGeometry(DluRect(6, 77, 38, 14));
    // What it should stop is not settled; until then it is shown disabled, not as a dead button.
    stop_->setEnabled(false);

    next_ = new QPushButton(U("下一条"), this);
    next_->setObjectName(QStringLiteral("Button%1").arg(res::IDC_ALARM_NEXT));
    next_->setGeometry(DluRect(92, 77, 38, 14));
    next_->hide();
    connect(next_, &QPushButton::clicked, this, &CAlarmTipDlg::OnNextAlarm);

    close_ = new QPushButton(U("关闭"), this);
    close_->setObjectName(QStringLiteral("Button%1").arg(res::IDC_ALARM_CLOSE));
    close_->setGeometry(DluRect(132, 77, 38, 14));
    connect(close_, &QPushButton::clicked, this, &CAlarmTipDlg::OnCloseTip);

    fade_.setDuration(kFadeMs);
    connect(&fade_, &QPropertyAnimation::finished, this, [this] {
        if (fadingOut_) {
            fadingOut_ = false;
            hide();
            setWindowOpacity(1.0);
        }
    });

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(BottomRightPlacement(screen->availableGeometry(), frameGeometry().size()));
}

CAlarmTipDlg::~CAlarmTipDlg()
{
    post_->Detach();
    if (g_alarmTip == this)
        g_alarmTip = nullptr;
}

CAlarmTipDlg& CAlarmTipDlg::Instance()
{
    if (!g_alarmTip)
        g_alarmTip = new CAlarmTipDlg(&CHideFrameDlg::Instance());
    return *g_alarmTip;
}

bool CAlarmTipDlg::Exists()
{
    return g_alarmTip != nullptr;
}

void CAlarmTipDlg::DestroyInstance()
{
    delete g_alarmTip;
    g_alarmTip = nullptr;
}

void CAlarmTipDlg::PushAlarm(const AlarmRecord& record)
{
    std::lock_guard guard(mutex_);
    if (queue_.size() > kMostWaiting)
        return; // already stored; only the display is skipped
    queue_.push_back(record);
    post_->Post([this] { OnShowAlarm(); });
}

void CAlarmTipDlg::UpdatePlaceName(const std::string& recordId, const std::string& placeName)
{
    std::lock_guard guard(mutex_);
    bool front = false;
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        if (queue_[i].recordId != recordId)
            continue;
        queue_[i].placeName = placeName;
        front = front || i == 0;
    }
    if (front)
        post_->Post([this] { OnRefreshFront(); });
}

void CAlarmTipDlg::ReportStoreFailure()
{
    post_->Post([] {
        ShowMessage(U("报警记录无法写入数据库(磁盘已满或文件不可写)。报警暂存于内存中, 程序会继续尝试写入。"),
                    MB_OK | MB_ICONWARNING);
    });
}

void CAlarmTipDlg::OnRefreshFront()
{
    AlarmRecord front;
    {
        std::lock_guard guard(mutex_);
        if (queue_.empty())
            return;
        front = queue_.front();
    }
    if (isVisible() && !fadingOut_)
        FormatAlarmText(front);
}

std::size_t CAlarmTipDlg::QueueSize() const
{
    std::lock_guard guard(mutex_);
    return queue_.size();
}

void CAlarmTipDlg::OnShowAlarm()
{
    AlarmRecord front;
    {
        std::lock_guard guard(mutex_);
        if (queue_.empty())
            return;
        next_->setVisible(queue_.size() >= 2);
        front = queue_.front();
    }
    if (!isVisible() || fadingOut_)
        FadeIn();
    QApplication::alert(this, kFadeMs);
    FormatAlarmText(front);
}

void CAlarmTipDlg::OnNextAlarm()
{
    AlarmRecord front;
    bool any = false;
    {
        std::lock_guard guard(mutex_);
        if (!queue_.empty())
            queue_.pop_front();
        if (queue_.size() < 2)
            next_->hide();
        if (!queue_.empty()) {
            front = queue_.front();
            any = true;
        }
    }
    if (any)
        FormatAlarmText(front);
}

void CAlarmTipDlg::OnCloseTip()
{
    {
        std::lock_guard guard(mutex_);
        queue_.clear();
    }
    FadeOut();
}

void CAlarmTipDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    OnCloseTip();
}

void CAlarmTipDlg::reject()
{
    OnCloseTip();
}

void CAlarmTipDlg::FadeIn()
{
    fade_.stop();
    fadingOut_ = false;
    if (!isVisible())
        setWindowOpacity(0.0);
    show();
    raise();
    activateWindow();
    fade_.setStartValue(windowOpacity());
    fade_.setEndValue(1.0);
    fade_.start();
}

void CAlarmTipDlg::FadeOut()
{
    if (!isVisible())
        return;
    fade_.stop();
    fadingOut_ = true;
    fade_.setStartValue(windowOpacity());
    fade_.setEndValue(0.0);
    fade_.start();
}

QString CAlarmTipDlg::BuildAlarmText(const AlarmRecord& record)
{
    const bool ruleAlarm = record.alarmType == 1;
    QString text;
    text += U("报警类型:") + (ruleAlarm ? U("规则报警") : U("设备报警")) + U("\r\n");
    text += (ruleAlarm ? U("违反规则:") : U("报警:")) + AnsiToQString(record.alarmName) + U("\r\n");
    text += U("报警时速度:") + QString::asprintf("%0.2f", record.speed) + U(" km/h\r\n");
    text += U("报警时间:") + AnsiToQString(record.gpsTime) + U("\r\n");
    if (!record.placeName.empty())
        text += U("报警位置:") + AnsiToQString(record.placeName) + U("\r\n");
    text += U("所在分组:") + AnsiToQString(record.groupName) + U("\r\n");
    return text;
}

void CAlarmTipDlg::FormatAlarmText(const AlarmRecord& record)
{
    setWindowTitle(AnsiToQString(record.targetName));
    alarmText_ = BuildAlarmText(record);
    QString shown = alarmText_;
    shown.replace(U("\r\n"), U("\n"));
    edit_->setPlainText(shown);
}
