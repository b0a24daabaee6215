// The main frame's video commands on a fake platform: the login and logout and their update
// rules, playing a target's channel on the wall (one numbering of channels from the tree to the
// icon), the tree's online icons following the platform's notifications, the online re-check,
// the video window's panel and the device recording search.

#include "FrameTestParts.h"
#include "GuiTestSupport.h"
#include "TargetTreeFixture.h"
#include "VideoTestParts.h"

#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ResourceIds.h"
#include "ui/gps/CKvListCtrl.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"
#include "ui/video/CDevRecordDlg.h"
#include "ui/video/CVideoControlBar.h"
#include "ui/video/CVideoDlg.h"
#include "ui/video/VideoCommands.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>

namespace {

class VideoCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        // A target whose device id the platform never knows, and one whose first code is empty.
        fixture.AddTarget("t6", "nul", "", false, "000100010001", {5}, "null");
        fixture.AddTarget("tz", "Z-car", "", false, "000100010001", {0, 5}, "100000009");
        SetMessageBoxHook([this](const QString&, const QString& text, int style) {
            messages.push_back(text.toStdString());
            styles.push_back(style);
            return IDOK;
        });
    }
    void TearDown() override
    {
        frame.reset();
        SetMessageBoxHook(nullptr);
    }

    void MakeFrame()
    {
        struct TargetPaneOnly : NullFrameWindows {
            explicit TargetPaneOnly(TargetTreeSource source) : source(source) {}
            QWidget* CreatePaneContent(int paneId, QWidget* parent) override
            {
                return paneId == res::ID_TARGET_PANE ? new CTargetPane(source, parent) : nullptr;
            }
            TargetTreeSource source;
        };
        FrameServices services;
        services.windows = std::make_shared<TargetPaneOnly>(fixture.Source());
        services.video = video;
        frame = std::make_unique<CMainFrame>(std::move(services));
        ASSERT_TRUE(frame->Create());
        frame->resize(1200, 800);
        frame->show();
        ProcessPending();
        pane = frame->PaneContent<CTargetPane>(res::ID_TARGET_PANE);
        ASSERT_NE(pane, nullptr);
        pane->Tree()->expandAll();
    }
    void LogIn()
    {
        ASSERT_TRUE(frame->RunCommand(res::ID_VIDEO_LOGIN));
        ASSERT_TRUE(WaitFor([&] { return !frame->Video().IsBusy(); }, 5000));
        ASSERT_TRUE(platform.IsLogin());
    }
    CTargetTree& Tree() const { return *pane->Tree(); }
    QTreeWidgetItem* Item(const std::string& id, int kind) const { return ItemOf(Tree(), id, kind); }
    std::set<int> Icons(const std::string& id, int kind) const { return Tree().StateIcons(Item(id, kind)); }
    CVideoDlg& Window() const { return *frame->Video().VideoDlg(); }
    bool Enabled(int id)
    {
        CommandState state;
        return frame->UpdateCommand(id, state) && state.enabled;
    }

    TargetTreeFixture fixture;
    FakeVideoPlatform platform;
    std::shared_ptr<FakeFrameVideo> video = std::make_shared<FakeFrameVideo>(platform, fixture);
    std::unique_ptr<CMainFrame> frame;
    CTargetPane* pane = nullptr;
    std::vector<std::string> messages;
    std::vector<int> styles;
};

} // namespace

TEST_F(VideoCommandsTest, LoginAndLogoutNeedTheVideoAccountAndTheOperatorsPassword)
{
    struct Case {
        const char* name;
        std::function<void(VideoAccount&)> change;
        bool loginEnabled;
    };
    const std::vector<Case> cases = {
        {"a complete account", [](VideoAccount&) {}, true},
        {"no video server", [](VideoAccount& a) { a.address.clear(); }, false},
        {"no video account", [](VideoAccount& a) { a.account.clear(); }, false},
        {"no password of the operator", [](VideoAccount& a) { a.operatorPassword.clear(); }, false},
        {"no video password: the platform decides", [](VideoAccount& a) { a.password.clear(); }, true},
    };
    MakeFrame();
    const VideoAccount complete = video->account;
    for (const Case& c : cases) {
        video->account = complete;
        c.change(video->account);
        EXPECT_EQ(Enabled(res::ID_VIDEO_LOGIN), c.loginEnabled) << c.name;
        EXPECT_FALSE(Enabled(res::ID_VIDEO_LOGOUT)) << c.name << ": logged out";
    }
    video->account = complete;

    // While the login waits for the platform the window goes on, and neither command is offered.
    platform.HoldLogin(true);
    ASSERT_TRUE(frame->RunCommand(res::ID_VIDEO_LOGIN));
    EXPECT_TRUE(frame->Video().IsBusy());
    EXPECT_FALSE(Enabled(res::ID_VIDEO_LOGIN));
    EXPECT_FALSE(Enabled(res::ID_VIDEO_LOGOUT));
    platform.HoldLogin(false);
    ASSERT_TRUE(WaitFor([&] { return !frame->Video().IsBusy(); }));
    EXPECT_EQ(platform.logins, std::vector<std::string>{"127.0.0.1:5660 200000001 v-demo-123"});
    EXPECT_FALSE(Enabled(res::ID_VIDEO_LOGIN));
    EXPECT_TRUE(Enabled(res::ID_VIDEO_LOGOUT));
    video->account.operatorPassword.clear();
    EXPECT_FALSE(Enabled(res::ID_VIDEO_LOGOUT));
}

TEST_F(VideoCommandsTest, ALoginQueuesEveryVideoDeviceAndTheRecheckQueuesThemAgainOnceAllWereAsked)
{
    MakeFrame();
    EXPECT_FALSE(frame->VideoOnlineTimer().IsRunning());
    LogIn();
    // "" (t3, t4, t5) and "null" (t6) are never queued.
    const std::vector<std::string> all = {"100000001", "100000002", "100000009"};
    EXPECT_EQ(platform.Checks(), all);
    EXPECT_TRUE(frame->VideoOnlineTimer().IsRunning());
    EXPECT_TRUE(messages.empty());

    platform.waiting = 1;
    frame->Video().OnVideoOnlineTimer();
    EXPECT_EQ(platform.Checks().size(), 3u) << "the previous pass is still being asked";
    platform.waiting = 0;
    frame->Video().OnVideoOnlineTimer();
    EXPECT_EQ(platform.Checks().size(), 6u);

    // The logout ends on the worker too; the re-check goes on (ids wait for the next login).
    ASSERT_TRUE(frame->RunCommand(res::ID_VIDEO_LOGOUT));
    ASSERT_TRUE(WaitFor([&] { return !frame->Video().IsBusy(); }));
    EXPECT_EQ(platform.Logouts(), 1);
    EXPECT_TRUE(frame->VideoOnlineTimer().IsRunning());
    EXPECT_TRUE(Enabled(res::ID_VIDEO_LOGIN));
}

TEST_F(VideoCommandsTest, ARefusedLoginTellsTheOperatorAndStartsNothing)
{
    platform.loginResult = false;
    video->loginAtStart = true; // the frame's creation logs in
    MakeFrame();
    ASSERT_TRUE(WaitFor([&] { return !messages.empty(); }));
    EXPECT_EQ(messages, std::vector<std::string>{"登录视频服务器失败!"});
    EXPECT_EQ(styles.back() & 0xF0, MB_ICONSTOP);
    EXPECT_TRUE(platform.Checks().empty());
    EXPECT_FALSE(frame->VideoOnlineTimer().IsRunning());
    EXPECT_TRUE(Enabled(res::ID_VIDEO_LOGIN)) << "the next try starts from scratch";
}

TEST_F(VideoCommandsTest, PlayingAChannelOfTheContextTarget)
{
    MakeFrame();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* target;
        int channel;
        const char* message; // null: it plays
        const char* shownName;
    };
    const std::vector<Case> cases = {
        {"logged out", [] {}, "t1", 2, "请先登录视频服务器.", nullptr},
        {"a target the data centre does not know", [this] { LogIn(); }, "nobody", 2, "改目标没有安装视频设备.",
         nullptr},
        {"a device that was never reported", [] {}, "t1", 2, "未在线", nullptr},
        {"an offline device", [this] { platform.states["100000001"] = 0; }, "t1", 2, "未在线", nullptr},
        {"an online device", [this] { platform.states["100000001"] = 1; }, "t1", 2, nullptr, "一号车-前门"},
        {"the next camera", [] {}, "t1", 3, nullptr, "一号车-车厢"},
        {"a camera code without a text", [] {}, "t1", 1, nullptr, "一号车"},
        {"a channel past the list", [] {}, "t1", 4, nullptr, "一号车"},
    };
    for (const Case& c : cases) {
        c.arrange();
        messages.clear();
        const std::size_t made = platform.created.size();
        frame->SetContextTargetId(c.target);
        ASSERT_TRUE(frame->RunCommand(300 + c.channel)) << c.name;
        ASSERT_NE(frame->Video().VideoDlg(), nullptr) << c.name;
        EXPECT_TRUE(Window().isVisible()) << c.name << ": the video window comes up first";
        if (c.message) {
            EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.name;
            continue;
        }
        EXPECT_TRUE(messages.empty()) << c.name;
        ASSERT_EQ(platform.created.size(), made + 1) << c.name;
        const std::shared_ptr<FakeCamera>& camera = platform.created.back();
        EXPECT_EQ(Utf8ToAnsi(c.shownName), camera->m_displayName) << c.name;
        EXPECT_EQ(camera->m_ownerText, "t1");
        EXPECT_EQ(camera->m_deviceId, "100000001");
        EXPECT_EQ(camera->m_channel, c.channel);
        EXPECT_EQ(camera->m_savePath, "/tmp/corvane-video/");
        EXPECT_EQ(camera->plays, 1) << c.name;
    }
}

TEST_F(VideoCommandsTest, TheTreesChannelItemThePlayedChannelAndThePlayingIconAreOneChannel)
{
    // tz's channel list is {0, 5}: the tree shows one channel, the camera "前门" in position 2.
    MakeFrame();
    LogIn();
    platform.states["100000009"] = 1;
    QTreeWidgetItem* camera = Item("tz.2", kTreeChannelItem);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->text(0), U("前门"));
    EXPECT_EQ(Item("tz.1", kTreeChannelItem), nullptr);

    pane->OnTreeDoubleClick(camera);
    ASSERT_EQ(platform.created.size(), 1u);
    EXPECT_EQ(platform.created[0]->m_channel, 2) << "the channel of the item's camera";
    EXPECT_EQ(platform.created[0]->m_displayName, Utf8ToAnsi("Z-car-前门"));
    EXPECT_EQ(Icons("tz.2", kTreeChannelItem), std::set<int>{kStateIconPlaying}) << "on the item played";
    EXPECT_EQ(Window().Wall().GetMonitor(0)->GetDevice(), platform.created[0]);

    // The menu entry of the same camera is 302: it finds the channel playing and starts nothing.
    frame->SetContextTargetId("tz");
    std::unique_ptr<QMenu> menu = pane->MakeContextMenu(*CTargetTree::ItemData(Item("tz", kTreeTargetItem)));
    QString text302;
    for (QAction* action : menu->actions()) {
        if (!action->menu())
            continue;
        for (QAction* entry : action->menu()->actions()) {
            if (CommandIdOf(entry) == 302)
                text302 = entry->text();
        }
    }
    EXPECT_EQ(text302, U("前门"));
    ASSERT_TRUE(frame->RunCommand(302));
    EXPECT_EQ(platform.created[1]->plays, 0) << "no second stream";
    EXPECT_EQ(Window().Wall().GetCurSel(), 0);

    // Stopping the pane takes the icon off the same item.
    Window().Wall().RunMenuCommand(ID_MONITOR_STOP);
    EXPECT_TRUE(Icons("tz.2", kTreeChannelItem).empty());
    EXPECT_EQ(Window().Wall().GetMonitor(0)->GetDevice(), nullptr);
}

TEST_F(VideoCommandsTest, ANewChannelPlaysOnTheSelectedPaneAndAPlayingOneIsSelected)
{
    MakeFrame();
    LogIn();
    platform.states["100000001"] = 1;
    platform.states["100000002"] = 1;
    frame->Video().EnsureVideoDlg();
    CMonitorGroup& wall = Window().Wall();

    // Slot 3 selected at rank 4: the channel plays there, the selection moves on to 4 (rank 9).
    wall.SetCurlSel(3);
    frame->SetContextTargetId("t1");
    ASSERT_TRUE(frame->RunCommand(302));
    EXPECT_EQ(wall.GetMonitor(3)->GetDevice(), platform.created.back());
    EXPECT_EQ(wall.GetCurSel(), 4);
    EXPECT_EQ(wall.GetRank(), RANK_9);

    // A channel that plays in slot 7 while the rank is 4: slot 7 is selected and shown.
    frame->SetContextTargetId("t2");
    wall.SetCurlSel(7);
    ASSERT_TRUE(frame->RunCommand(301));
    const std::shared_ptr<IDevice> seventh = wall.GetMonitor(7)->GetDevice();
    wall.Rank(RANK_4);
    wall.SetCurlSel(0);
    ASSERT_TRUE(frame->RunCommand(301));
    EXPECT_EQ(wall.GetCurSel(), 7);
    EXPECT_EQ(wall.GetRank(), RANK_9);
    EXPECT_EQ(wall.GetMonitor(7)->GetDevice(), seventh);
    EXPECT_EQ(platform.created.back()->plays, 0) << "no second stream";

    // A pane that plays another channel hands it over: the old one's icon goes, the new one's comes.
    EXPECT_EQ(Icons("t1.2", kTreeChannelItem), std::set<int>{kStateIconPlaying});
    wall.SetCurlSel(3);
    frame->SetContextTargetId("t1");
    ASSERT_TRUE(frame->RunCommand(303));
    EXPECT_TRUE(Icons("t1.2", kTreeChannelItem).empty());
    EXPECT_EQ(Icons("t1.3", kTreeChannelItem), std::set<int>{kStateIconPlaying});
    EXPECT_EQ(Icons("t2.1", kTreeChannelItem), std::set<int>{kStateIconPlaying});
}

TEST_F(VideoCommandsTest, TheOnlineIconsFollowThePlatformsNotifications)
{
    MakeFrame();
    LogIn();
    ASSERT_TRUE(platform.HasNotify());
    auto notify = [&](const std::string& id, int state) {
        std::thread([&, id, state] { platform.Notify(id, state); }).join(); // the platform's own thread
    };
    notify("100000001", 1);
    ASSERT_TRUE(WaitFor([&] { return Icons("t1", kTreeTargetItem) == std::set<int>{kStateIconVideoOnline}; }));
    notify("100000001", 2);
    ASSERT_TRUE(WaitFor([&] { return Icons("t1", kTreeTargetItem) == std::set<int>{kStateIconVideoOffline}; }));
    notify("100000002", 0);
    ASSERT_TRUE(WaitFor([&] { return Icons("t2", kTreeTargetItem) == std::set<int>{kStateIconVideoOffline}; }));
    notify("100000002", 1);
    ASSERT_TRUE(WaitFor([&] { return Icons("t2", kTreeTargetItem) == std::set<int>{kStateIconVideoOnline}; }));
    // A device no target has, and the "null" device, change nothing.
    notify("199999999", 1);
    notify("null", 1);
    ProcessPending();
    EXPECT_TRUE(Icons("t6", kTreeTargetItem).empty());

    // The logout clears the online icons of every item; a playing icon stays.
    Tree().SetStateIcon(Item("t1.2", kTreeChannelItem), kStateIconPlaying, false);
    ASSERT_TRUE(frame->RunCommand(res::ID_VIDEO_LOGOUT));
    ASSERT_TRUE(WaitFor([&] { return !frame->Video().IsBusy(); }));
    EXPECT_TRUE(Icons("t1", kTreeTargetItem).empty());
    EXPECT_TRUE(Icons("t2", kTreeTargetItem).empty());
    EXPECT_EQ(Icons("t1.2", kTreeChannelItem), std::set<int>{kStateIconPlaying});
    // A notification that comes after the logout sets nothing.
    notify("100000001", 1);
    ProcessPending();
    EXPECT_TRUE(Icons("t1", kTreeTargetItem).empty());

    // Once the frame is gone, the platform's threads reach nothing of it.
    frame.reset();
    EXPECT_FALSE(platform.HasNotify());
    notify("100000001", 1);
}

TEST_F(VideoCommandsTest, TheVideoWindowCommandShowsItAndIsCheckedWhileShown)
{
    MakeFrame();
    EXPECT_EQ(frame->Video().VideoDlg(), nullptr) << "made on first use";
    CommandState state;
    ASSERT_TRUE(frame->UpdateCommand(res::ID_VIDEO_WINDOW, state));
    EXPECT_FALSE(state.checked);
    ASSERT_TRUE(frame->RunCommand(res::ID_VIDEO_WINDOW));
    ASSERT_NE(frame->Video().VideoDlg(), nullptr);
    EXPECT_EQ(Window().windowTitle(), U("视频监控"));
    ASSERT_TRUE(frame->UpdateCommand(res::ID_VIDEO_WINDOW, state));
    EXPECT_TRUE(state.checked);
    frame->UpdateCommandUi();
    for (QAction* action : frame->CommandActions(res::ID_VIDEO_WINDOW)) {
        if (action->isCheckable()) {
            EXPECT_TRUE(action->isChecked());
        }
    }
    // Closing only hides it; the wall and its streams stay.
    CVideoDlg* window = frame->Video().VideoDlg();
    window->close();
    ASSERT_TRUE(frame->UpdateCommand(res::ID_VIDEO_WINDOW, state));
    EXPECT_FALSE(state.checked);
    ASSERT_TRUE(frame->RunCommand(res::ID_VIDEO_WINDOW));
    EXPECT_EQ(frame->Video().VideoDlg(), window);

    // The wall beside the 110-pixel panel.
    window->resize(900, 600);
    ProcessPending();
    EXPECT_EQ(window->Wall().GetWindowRect(), QRect(0, 0, 790, 600));
    EXPECT_EQ(window->ControlBar()->geometry(), QRect(790, 0, 110, 600));
}

TEST_F(VideoCommandsTest, ThePanelSteersTheCameraOfTheSelectedPaneOffTheUserInterfaceThread)
{
    MakeFrame();
    LogIn();
    platform.states["100000001"] = 1;
    frame->SetContextTargetId("t1");
    frame->Video().EnsureVideoDlg();
    CVideoControlBar& panel = *Window().ControlBar();
    Window().UpdateControlBar();
    for (int id = res::IDC_PTZ_UP_LEFT; id <= res::IDC_PTZ_IRIS_OPEN; ++id) {
        if (QPushButton* button = panel.Button(id)) {
            EXPECT_FALSE(button->isEnabled()) << id << ": no camera on the selected pane";
        }
    }
    ASSERT_TRUE(frame->RunCommand(302));
    Window().Wall().SetCurlSel(0);
    Window().UpdateControlBar();
    const std::shared_ptr<FakeCamera> camera = platform.created.back();
    EXPECT_FALSE(panel.Button(res::IDC_PTZ_CENTRE)->isEnabled()) << "the centre has no command of the platform";
    struct Press {
        int button;
        std::vector<PtzCommand> sent;
    };
    const std::vector<Press> presses = {
        {res::IDC_PTZ_UP, {PTZ_UP}},
        {res::IDC_PTZ_UP_LEFT, {PTZ_UP, PTZ_LEFT}},
        {res::IDC_PTZ_DOWN_RIGHT, {PTZ_DOWN, PTZ_RIGHT}},
        {res::IDC_PTZ_WIPER, {PTZ_WIPER_ON}},
        {res::IDC_PTZ_WIPER, {PTZ_WIPER_OFF}}, // a switch: on, then off
        {res::IDC_PTZ_LIGHT, {PTZ_LIGHT_ON}},
        {res::IDC_PTZ_ZOOM_IN, {PTZ_ZOOM_IN}},
        {res::IDC_PTZ_DEFOCUS, {PTZ_FOCUS_FAR}},
        {res::IDC_PTZ_IRIS_CLOSE, {PTZ_IRIS_CLOSE}},
    };
    std::vector<PtzCommand> expected;
    for (const Press& press : presses) {
        QPushButton* button = panel.Button(press.button);
        ASSERT_TRUE(button->isEnabled()) << press.button;
        button->click();
        expected.insert(expected.end(), press.sent.begin(), press.sent.end());
        EXPECT_TRUE(WaitFor([&] { return camera->Sent() == expected; })) << press.button;
    }
    EXPECT_EQ(panel.Button(res::IDC_PTZ_IRIS_OPEN)->text(), U("光圈放大"));
}

TEST_F(VideoCommandsTest, TheDeviceRecordingSearchOfTheContextTargetShowsTheFilesFound)
{
    MakeFrame();
    LogIn();
    frame->SetContextTargetId("nobody");
    ASSERT_TRUE(frame->RunCommand(res::ID_DEVICE_RECORDS));
    EXPECT_EQ(messages, std::vector<std::string>{"改目标没有安装视频设备."});
    EXPECT_EQ(frame->Video().DevRecordDlg(), nullptr);

    frame->SetContextTargetId("t1");
    ASSERT_TRUE(frame->RunCommand(res::ID_DEVICE_RECORDS));
    CDevRecordDlg* dialog = frame->Video().DevRecordDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), U("一号车 的设备录像"));
    // Codes 0, 5, 7: the first has no camera text.
    ASSERT_EQ(dialog->ChannelList()->count(), 3);
    EXPECT_EQ(dialog->ChannelList()->itemText(0), QString());
    EXPECT_EQ(dialog->ChannelList()->itemText(1), U("前门"));
    EXPECT_EQ(dialog->ChannelList()->itemText(2), U("车厢"));
    EXPECT_EQ(dialog->ChannelList()->currentIndex(), 0);
    EXPECT_EQ(dialog->StartPicker()->displayFormat(), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    EXPECT_EQ(dialog->StartPicker()->time(), QTime(0, 0, 0));
    EXPECT_EQ(dialog->EndPicker()->time(), QTime(23, 59, 59));

    VexorServer::DevRecFile file;
    file.fileName = "ch03_20261225080000_20261225083000.264";
    file.channel = 3;
    file.start = VideoTime{2026, 12, 25, 8, 0, 0};
    file.end = VideoTime{2026, 12, 25, 8, 30, 0};
    platform.recordings = {file, VexorServer::DevRecFile{"unnamed.bin", 0, {}, {}}};
    dialog->StartPicker()->setTime(QTime(8, 0, 0));
    dialog->ChannelList()->setCurrentIndex(2);
    dialog->QueryButton()->click();
    EXPECT_FALSE(dialog->QueryButton()->isEnabled()) << "one search at a time";
    ASSERT_TRUE(WaitFor([&] { return !dialog->IsSearching(); }));
    // The search takes the entry's position from 0 (playing numbers channels from 1).
    EXPECT_EQ(platform.Searches(), std::vector<std::string>{"100000001 2 8:0-23:59"});
    CKvListCtrl& list = *dialog->ResultList();
    ASSERT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.ItemText(0, 0), QStringLiteral("ch03_20261225080000_20261225083000.264"));
    EXPECT_EQ(list.ItemText(0, 1), QStringLiteral("3"));
    EXPECT_EQ(list.ItemText(0, 2), QStringLiteral("2026-12-25 08:00:00"));
    EXPECT_EQ(list.ItemText(0, 3), QStringLiteral("2026-12-25 08:30:00"));
    EXPECT_EQ(list.ItemText(1, 0), QStringLiteral("unnamed.bin"));
    EXPECT_TRUE(list.ItemText(1, 2).isEmpty()) << "a name that carries no times";
    EXPECT_TRUE(dialog->QueryButton()->isEnabled());

    // Another target replaces the channels and the title and empties the list.
    frame->SetContextTargetId("t2");
    ASSERT_TRUE(frame->RunCommand(res::ID_DEVICE_RECORDS));
    EXPECT_EQ(frame->Video().DevRecordDlg(), dialog);
    EXPECT_EQ(dialog->windowTitle(), U("b-car 的设备录像"));
    EXPECT_EQ(dialog->ChannelList()->count(), 1);
    EXPECT_EQ(list.ItemCount(), 0);
}
