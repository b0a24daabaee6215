// The demo in a virtual display, as an operator uses its video: the program against the
// simulators of every server, a vehicle's camera opened from the target tree, then sixteen
// cameras on the wall, three cameras reported offline by the platform; screenshots of the
// screen, the video window and the target tree into the build folder.

#include "ProgramVideoHarness.h"

#include "ui/video/CVideoDlg.h"
#include "ui/video/VideoCommands.h"
#include "video/CMonitorGroup.h"
#include "video/VideoFrameWidget.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

VideoFrameWidget* PictureOf(CMonitor* pane)
{
    return pane->Window()->findChild<VideoFrameWidget*>();
}

bool Save(const QPixmap& picture, const char* path)
{
    const bool saved = !picture.isNull() && picture.save(QString::fromUtf8(path));
    std::printf("screenshot: %s\n", path);
    return saved;
}

} // namespace

TEST(VideoWallScreenshot, SixteenCamerasFromTheTreeAndTheOnlineIconsOfThePlatform)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    GuiApp();
    ProgramVideoHarness demo;
    ASSERT_TRUE(demo.started);
    ASSERT_TRUE(demo.Start());
    CMainFrame& frame = demo.Frame();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // A virtual display has no window manager to maximise the window.
    frame.showNormal();
    frame.setGeometry(screen->availableGeometry());
    ASSERT_TRUE(WaitFor([] { return VexorServer::GetInstance()->IsLogin(); }, 30000));
    const auto vehicles = ProgramVideoHarness::VideoVehicles();
    ASSERT_TRUE(WaitFor([&] { return ProgramVideoHarness::DeviceSet().size() == vehicles.size(); }, 40000));

    // The first vehicle's front camera, double-clicked in the tree, opens the video window.
    CTargetTree& tree = demo.Tree();
    auto cameraItem = [&](std::size_t vehicle, int channel) {
        QTreeWidgetItem* item = demo.Item(vehicles[vehicle].first + "." + std::to_string(channel), kTreeChannelItem);
        if (item)
            tree.expandItem(item->parent());
        return item;
    };
    QTreeWidgetItem* first = cameraItem(0, 1);
    ASSERT_NE(first, nullptr);
    demo.DoubleClick(first);
    CVideoDlg* window = frame.Video().VideoDlg();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    const QRect area = screen->availableGeometry();
    window->setGeometry(area.left() + 230, area.top() + 90, std::min(1150, area.width() - 240),
                        std::min(760, area.height() - 200));
    CMonitorGroup& wall = window->Wall();
    ASSERT_TRUE(WaitFor([&] { return PictureOf(wall.GetMonitor(0))->Painted() >= 2; }, 20000));

    // Fifteen more: the two cameras of eight vehicles fill a wall of sixteen.
    for (std::size_t n = 1; n < 16; ++n) {
        QTreeWidgetItem* item = cameraItem(n / 2, static_cast<int>(n % 2) + 1);
        ASSERT_NE(item, nullptr) << n;
        demo.DoubleClick(item);
        ASSERT_EQ(tree.StateIcons(item), std::set<int>{kStateIconPlaying}) << n;
    }
    EXPECT_TRUE(demo.messages.empty()) << demo.messages.front();
    EXPECT_EQ(wall.GetRank(), RANK_25) << "the selection moved on past the sixteenth pane";
    wall.Rank(RANK_16);
    EXPECT_TRUE(WaitFor(
        [&] {
            for (int slot = 0; slot < 16; ++slot) {
                if (PictureOf(wall.GetMonitor(slot))->Painted() < 2 ||
                    !wall.GetMonitor(slot)->GetTipText().endsWith(QStringLiteral("KB/S")))
                    return false;
            }
            return true;
        },
        40000));
    for (int slot = 0; slot < 16; ++slot) {
        std::shared_ptr<const VideoImage> shown = PictureOf(wall.GetMonitor(slot))->Current();
        ASSERT_TRUE(shown) << slot;
        EXPECT_GT(shown->width, 100) << slot;
    }

    // The platform reports three other vehicles' cameras offline: their icons turn pale.
    for (std::size_t n = 8; n < 11; ++n)
        demo.cms.SetDeviceOnline(vehicles[n].second, 0);
    EXPECT_TRUE(WaitFor([&] {
        for (std::size_t n = 8; n < 11; ++n) {
            if (tree.StateIcons(demo.Item(vehicles[n].first, kTreeTargetItem)) != std::set<int>{kStateIconVideoOffline})
                return false;
        }
        return true;
    }));
    tree.scrollToItem(demo.Item(vehicles[0].first, kTreeTargetItem), QAbstractItemView::PositionAtTop);
    window->raise();
    WaitFor([] { return false; }, 1500);

    QPixmap whole = screen->grabWindow(0);
    if (whole.isNull() || whole.size().isEmpty())
        whole = frame.grab();
    EXPECT_TRUE(Save(whole, CORVANE_VIDEO_SCREENSHOT));
    EXPECT_TRUE(Save(window->grab(), CORVANE_VIDEO_WINDOW_SCREENSHOT));
    EXPECT_TRUE(Save(frame.Pane(res::ID_TARGET_PANE)->grab(), CORVANE_VIDEO_TREE_SCREENSHOT));

    wall.RunMenuCommand(ID_MONITOR_STOP_ALL);
    demo.App().ExitInstance();
}
