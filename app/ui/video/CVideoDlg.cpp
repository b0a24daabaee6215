#include "ui/video/CVideoDlg.h"

#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/model/VideoWorker.h"
#include "ui/video/CVideoControlBar.h"

#include <QIcon>
#include <QResizeEvent>

namespace {

constexpr int kUpdateMs = 250;
const QSize kInitialSize(1000, 700);

} // namespace

CVideoDlg::CVideoDlg(VideoWorker* worker, QWidget* parent) : QDialog(parent, Qt::Window), worker_(worker)
{
    setObjectName(QStringLiteral("CVideoDlg%1").arg(res::IDD_VIDEO));
    setWindowTitle(U("视频监控"));
    setWindowIcon(QIcon(QStringLiteral(":/ui/images/icon%1.png").arg(res::IDI_VIDEO)));
    setModal(false);
    resize(kInitialSize + QSize(kControlBarWidth, 0));

    wall_.Create(this, QRect(0, 0, width() - kControlBarWidth, height()));
    wall_.SetMessageEvent([](const QString& text) { ShowMessage(text, MB_OK); });
    wall_.ShowWindow(1);
    controlBar_ = new CVideoControlBar(this);
    controlBar_->SetPtzSink([this](const std::vector<PtzCommand>& commands) { SendPtz(commands); });
    controlBar_->show();
    LayOut();

    updateTimer_.setInterval(kUpdateMs);
    connect(&updateTimer_, &QTimer::timeout, this, [this] { UpdateControlBar(); });
    updateTimer_.start();
}

CVideoDlg::~CVideoDlg()
{
    updateTimer_.stop();
}

void CVideoDlg::SetPlayEvent(CMonitorGroup::PlayEvent event)
{
    playEvent_ = event;
    wall_.SetPlayEvent(std::move(event));
}

bool CVideoDlg::PlayDevice(std::shared_ptr<IDevice> device)
{
    if (!device)
        return false;
    for (int slot = 0; slot < kWallPaneCount; ++slot) {
        CMonitor* pane = wall_.GetMonitor(slot);
        const std::shared_ptr<IDevice> playing = pane ? pane->GetDevice() : nullptr;
        if (playing && playing->m_deviceId == device->m_deviceId && playing->m_channel == device->m_channel) {
            wall_.SetCurlSel(slot);
            wall_.EnsureVisible(slot);
            return true;
        }
    }
    CMonitor* pane = wall_.GetMonitor(wall_.GetCurSel());
    wall_.SelectNext();
    if (!pane)
        return false;
    if (const std::shared_ptr<IDevice> held = pane->GetDevice(); held && playEvent_)
        playEvent_(held->m_ownerText.c_str(), held->m_deviceId.c_str(), held->m_channel, 2);
    if (!pane->Play(device))
        return false;
    if (playEvent_)
        playEvent_(device->m_ownerText.c_str(), device->m_deviceId.c_str(), device->m_channel, 1);
    UpdateControlBar();
    return true;
}

void CVideoDlg::UpdateControlBar()
{
    CMonitor* pane = wall_.GetMonitor(wall_.GetCurSel());
    controlBar_->SetCameraPresent(pane && pane->GetDevice());
}

void CVideoDlg::SendPtz(const std::vector<PtzCommand>& commands)
{
    CMonitor* pane = wall_.GetMonitor(wall_.GetCurSel());
    std::shared_ptr<IDevice> device = pane ? pane->GetDevice() : nullptr;
    if (!device || !worker_)
        return;
    // The device stays alive with the call, also when the pane lets it go meanwhile.
    worker_->Post([device, commands] {
        for (const PtzCommand command : commands)
            device->SendPtz(command);
    });
}

void CVideoDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOut();
}

void CVideoDlg::LayOut()
{
    if (!controlBar_ || !wall_.GetSafeHwnd())
        return;
    const int wallWidth = std::max(0, width() - kControlBarWidth);
    controlBar_->setGeometry(wallWidth, 0, kControlBarWidth, height());
    wall_.MoveWindow(0, 0, wallWidth, height(), 1);
}
