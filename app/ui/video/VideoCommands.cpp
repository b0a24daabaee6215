#include "ui/video/VideoCommands.h"

#include "ui/CMainFrame.h"
#include "ui/FrameServices.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/model/TargetTreeHelpers.h"
#include "ui/model/VideoChannels.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"
#include "ui/video/CDevRecordDlg.h"
#include "ui/video/CVideoDlg.h"

#include <cstdio>

namespace {

// The re-check timer runs its callback every 21 ticks.
constexpr int kOnlineTimerPeriod = 20;

} // namespace

VideoCommands::VideoCommands(CMainFrame& frame, IFrameVideo& video)
    : frame_(frame), video_(video), post_(frame.PostHandle())
{
    worker_.Start();
}

VideoCommands::~VideoCommands()
{
    Stop();
    delete recordDlg_.data();
    delete videoDlg_.data();
}

void VideoCommands::Stop()
{
    if (stopped_)
        return;
    stopped_ = true;
    video_.Platform().SetNotifyCallback({});
    worker_.Stop();
}

void VideoCommands::Register()
{
    frame_.SetCommandHandler(
        res::ID_VIDEO_LOGIN, [this] { OnVideoLogin(); },
        [this](CommandState& state) { state.enabled = LoginEnabled(); });
    frame_.SetCommandHandler(
        res::ID_VIDEO_LOGOUT, [this] { OnVideoLogout(); },
        [this](CommandState& state) { state.enabled = LogoutEnabled(); });
    frame_.SetCommandHandler(
        res::ID_VIDEO_WINDOW, [this] { OnShowVideo(); }, [this](CommandState& state) { state.checked = VideoShown(); });
    for (int id = res::ID_TREE_VIDEO_FIRST; id <= res::ID_TREE_VIDEO_LAST; ++id)
        frame_.SetCommandHandler(id, [this, channel = id - kVideoCommandBase] { OnPlayChannel(channel); });
    frame_.SetCommandHandler(res::ID_DEVICE_RECORDS, [this] { OnDeviceRecords(); });
}

CTargetTree* VideoCommands::Tree() const
{
    CTargetPane* pane = frame_.PaneContent<CTargetPane>(res::ID_TARGET_PANE);
    return pane ? pane->Tree() : nullptr;
}

// --- Login and logout ---

bool VideoCommands::AccountComplete() const
{
    const VideoAccount account = video_.Account();
    return !account.address.empty() && !account.account.empty() && !account.operatorPassword.empty();
}

bool VideoCommands::LoginEnabled() const
{
    return !stopped_ && !loggingInOrOut_ && AccountComplete() && !video_.Platform().IsLogin();
}

bool VideoCommands::LogoutEnabled() const
{
    return !stopped_ && !loggingInOrOut_ && AccountComplete() && video_.Platform().IsLogin();
}

void VideoCommands::OnVideoLogin()
{
    if (stopped_ || loggingInOrOut_)
        return;
    IVideoPlatform* platform = &video_.Platform();
    WindowPostHandle post = post_;
    // The notifications only post: the frame refuses them once it is going.
    platform->SetNotifyCallback([this](const std::string& deviceId, int state) { OnVideoNotify(deviceId, state); });
    const VideoAccount account = video_.Account();
    const bool queued = worker_.Post([this, platform, post, account] {
        const bool ok = platform->Login(account);
        std::fprintf(stderr, "Corvane: video login at %s:%u %s\n", account.address.c_str(), account.port,
                     ok ? "succeeded" : "failed");
        post->Post([this, ok] { OnLoginDone(ok); });
    });
    loggingInOrOut_ = queued;
}

void VideoCommands::OnLoginDone(bool ok)
{
    loggingInOrOut_ = false;
    if (!ok) {
        ShowMessage(U("登录视频服务器失败!"), MB_OK | MB_ICONSTOP);
    } else {
        QueueOnlineChecks();
        frame_.VideoOnlineTimer().Start(kOnlineTimerPeriod, 0, [this] { OnVideoOnlineTimer(); });
    }
    frame_.UpdateCommandUi();
}

void VideoCommands::OnVideoLogout()
{
    if (stopped_ || loggingInOrOut_)
        return;
    IVideoPlatform* platform = &video_.Platform();
    WindowPostHandle post = post_;
    loggingInOrOut_ = worker_.Post([this, platform, post] {
        platform->Logout();
        post->Post([this] { OnLogoutDone(); });
    });
}

void VideoCommands::OnLogoutDone()
{
    loggingInOrOut_ = false;
    if (CTargetTree* tree = Tree()) {
        std::vector<QTreeWidgetItem*> items;
        tree->CollectItems(tree->RootItem(), items);
        for (QTreeWidgetItem* item : items) {
            tree->SetStateIcon(item, kStateIconVideoOnline, true);
            tree->SetStateIcon(item, kStateIconVideoOffline, true);
        }
    }
    frame_.UpdateCommandUi();
}

// --- Online states ---

void VideoCommands::QueueOnlineChecks()
{
    IVideoPlatform& platform = video_.Platform();
    for (const std::string& id : PolledVideoDevices(video_.Targets()))
        platform.CheckOnline(id);
}

void VideoCommands::OnVideoOnlineTimer()
{
    // Logged out, ids queued now wait for the next login.
    if (video_.Platform().CheckOnlineSize() == 0)
        QueueOnlineChecks();
}

void VideoCommands::OnVideoNotify(const std::string& deviceId, int state)
{
    post_->Post([this, deviceId, state] { OnVideoOnlineChanged(deviceId, state); });
}

void VideoCommands::OnVideoOnlineChanged(const std::string& deviceId, int state)
{
    // A notification that arrives after the logout has cleared the icons sets none again.
    if (!video_.Platform().IsLogin())
        return;
    CTargetTree* tree = Tree();
    if (!tree)
        return;
    const std::string targetId = TargetOfVideoDevice(video_.Targets(), deviceId);
    if (targetId.empty())
        return;
    QTreeWidgetItem* item = tree->FindItem(tree->RootItem(), targetId, kTreeTargetItem);
    if (!item)
        return;
    const bool online = state == 1;
    tree->SetStateIcon(item, online ? kStateIconVideoOnline : kStateIconVideoOffline, false);
    tree->SetStateIcon(item, online ? kStateIconVideoOffline : kStateIconVideoOnline, true);
}

// --- The video window and playing ---

CVideoDlg* VideoCommands::VideoDlg() const
{
    return videoDlg_.data();
}

CDevRecordDlg* VideoCommands::DevRecordDlg() const
{
    return recordDlg_.data();
}

CVideoDlg* VideoCommands::EnsureVideoDlg()
{
    if (!videoDlg_) {
        videoDlg_ = new CVideoDlg(&worker_, &frame_);
        videoDlg_->SetPlayEvent([this](const char* ownerText, const char* deviceId, int channel, int action) {
            OnVideoPlayEvent(ownerText, deviceId, channel, action);
        });
    }
    return videoDlg_.data();
}

void VideoCommands::OnShowVideo()
{
    CVideoDlg* dialog = EnsureVideoDlg();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

bool VideoCommands::VideoShown() const
{
    return videoDlg_ && videoDlg_->isVisible();
}

void VideoCommands::OnPlayChannel(int channel)
{
    OnShowVideo();
    IVideoPlatform& platform = video_.Platform();
    if (!platform.IsLogin()) {
        ShowMessageId(MB_OK | MB_ICONWARNING, res::IDS_VIDEO_LOGIN_FIRST);
        return;
    }
    const std::string targetId = frame_.ContextTargetId();
    TargetInfo target;
    if (!video_.FindTarget(targetId, &target)) {
        ShowMessageId(MB_OK | MB_ICONWARNING, res::IDS_NO_VIDEO_DEVICE);
        return;
    }
    const std::string name = VideoChannelName(
        target, channel, [this](int code, std::string& text) { return video_.CameraText(code, text); });
    std::shared_ptr<IDevice> device = platform.CreateDevice(targetId, name, target.videoDevice, channel);
    if (!device)
        return;
    device->m_savePath = video_.VideoFolder();
    const int state = platform.OnlineState(target.videoDevice);
    if (state == 0 || state == -1) {
        ShowMessageId(MB_OK | MB_ICONWARNING, res::IDS_VIDEO_OFFLINE);
        return;
    }
    videoDlg_->PlayDevice(std::move(device));
}

void VideoCommands::OnVideoPlayEvent(const char* ownerText, const char*, int channel, int action)
{
    CTargetTree* tree = Tree();
    if (!tree || !ownerText)
        return;
    QTreeWidgetItem* item = tree->FindItem(tree->RootItem(), ChannelKey(ownerText, channel), kTreeChannelItem);
    if (item)
        tree->SetStateIcon(item, kStateIconPlaying, action != 1);
}

// --- Device recordings ---

void VideoCommands::OnDeviceRecords()
{
    TargetInfo target;
    if (!video_.FindTarget(frame_.ContextTargetId(), &target)) {
        ShowMessageId(MB_OK | MB_ICONWARNING, res::IDS_NO_VIDEO_DEVICE);
        return;
    }
    if (!recordDlg_) {
        recordDlg_ = new CDevRecordDlg(video_.Platform(), worker_,
                                       [this](int code, std::string& text) { return video_.CameraText(code, text); },
                                       &frame_);
    }
    recordDlg_->SetTarget(target);
    recordDlg_->show();
    recordDlg_->raise();
}
