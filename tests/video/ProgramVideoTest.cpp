// The program as the demo runs it, with the demo fixture's video platform: the video login at
// start while the window goes on, the online poll of every camera vehicle, a vehicle's camera
// played from the tree into the video window's wall, the tree's icons following the platform's
// notifications, the device recording search, and the logout.

#include "ProgramVideoHarness.h"

#include "ui/gps/CKvListCtrl.h"
#include "ui/video/CDevRecordDlg.h"
#include "ui/video/CVideoDlg.h"
#include "ui/video/VideoCommands.h"
#include "video/CMonitorGroup.h"
#include "video/VideoFrameWidget.h"

#include <QPushButton>

#include <gtest/gtest.h>

TEST(ProgramVideo, TheDemoOperatorWatchesAVehiclesCameraFromTheTreeAndTheIconsFollowThePlatform)
{
    GuiApp();
    ProgramVideoHarness demo;
    ASSERT_TRUE(demo.started);
    ASSERT_TRUE(demo.Start());
    CMainFrame& frame = demo.Frame();

    // The login runs on the video worker: the main window is up before it ends.
    ASSERT_TRUE(WaitFor([] { return VexorServer::GetInstance()->IsLogin(); }, 20000));
    EXPECT_EQ(demo.cms.Registrations(), 1);
    ASSERT_FALSE(demo.cms.Received().OfKind("register").empty());
    EXPECT_NE(demo.cms.Received().OfKind("register").back().raw.find(">200000001<"), std::string::npos)
        << "the demo account's video account";
    EXPECT_TRUE(demo.messages.empty());

    const auto vehicles = ProgramVideoHarness::VideoVehicles();
    ASSERT_EQ(vehicles.size(), 60u);
    ASSERT_TRUE(WaitFor([&] { return ProgramVideoHarness::DeviceSet().size() == vehicles.size(); }, 30000))
        << ProgramVideoHarness::DeviceSet().size();
    const std::set<std::string> flapping = ProgramVideoHarness::FlappingDevices();
    for (const auto& [target, device] : vehicles) {
        if (!flapping.count(device)) {
            EXPECT_EQ(ProgramVideoHarness::DeviceSet()[device], 1) << device;
            EXPECT_TRUE(WaitFor([&] {
                return demo.Tree().StateIcons(demo.Item(target, kTreeTargetItem)) ==
                       std::set<int>{kStateIconVideoOnline};
            })) << target;
        }
    }

    // The operator double-clicks the first camera of the first vehicle.
    const auto& [targetId, deviceId] = vehicles.front();
    QTreeWidgetItem* camera = demo.Item(targetId + ".1", kTreeChannelItem);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->text(0), QString::fromUtf8("前方摄像头"));
    demo.Tree().expandItem(camera->parent());
    demo.DoubleClick(camera);
    CVideoDlg* window = frame.Video().VideoDlg();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(demo.messages.empty()) << demo.messages.front();
    CMonitor* pane = window->Wall().GetMonitor(0);
    ASSERT_NE(pane->GetDevice(), nullptr);
    EXPECT_EQ(pane->GetDevice()->m_deviceId, deviceId);
    EXPECT_EQ(pane->GetDevice()->m_channel, 1);
    EXPECT_EQ(demo.Tree().StateIcons(camera), std::set<int>{kStateIconPlaying});
    auto* picture = pane->Window()->findChild<VideoFrameWidget*>();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(WaitFor([&] { return picture->Painted() >= 3; }, 20000)) << "the relay's clip, decoded";
    EXPECT_TRUE(WaitFor([&] { return pane->GetTipText().endsWith(QStringLiteral(" KB/S")); }, 3000));
    EXPECT_TRUE(pane->GetTipText().startsWith(QStringLiteral("[")));

    // The platform tells that the vehicle's camera went offline, then online again.
    QTreeWidgetItem* vehicle = demo.Item(targetId, kTreeTargetItem);
    ASSERT_EQ(demo.cms.SetDeviceOnline(deviceId, 0), 1);
    EXPECT_TRUE(WaitFor([&] { return demo.Tree().StateIcons(vehicle) == std::set<int>{kStateIconVideoOffline}; }));
    ASSERT_EQ(demo.cms.SetDeviceOnline(deviceId, 1), 1);
    EXPECT_TRUE(WaitFor([&] { return demo.Tree().StateIcons(vehicle) == std::set<int>{kStateIconVideoOnline}; }));

    // The recordings on the vehicle's device, for today.
    frame.SetContextTargetId(targetId);
    ASSERT_TRUE(frame.RunCommand(res::ID_DEVICE_RECORDS));
    CDevRecordDlg* records = frame.Video().DevRecordDlg();
    ASSERT_NE(records, nullptr);
    records->QueryButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !records->IsSearching(); }, 10000));
    EXPECT_EQ(records->ResultList()->ItemCount(), 24) << "a recording an hour";
    // The first camera is asked for as channel 0, and the device names its files for it.
    EXPECT_TRUE(records->ResultList()->ItemText(0, 0).startsWith(QStringLiteral("ch00_")));

    // The logout: no item shows an online icon; the playing one stays.
    ASSERT_TRUE(frame.RunCommand(res::ID_VIDEO_LOGOUT));
    ASSERT_TRUE(WaitFor([&] { return !frame.Video().IsBusy(); }, 20000));
    EXPECT_FALSE(VexorServer::GetInstance()->IsLogin());
    EXPECT_TRUE(demo.Tree().StateIcons(vehicle).empty());
    EXPECT_EQ(demo.Tree().StateIcons(camera), std::set<int>{kStateIconPlaying});
    window->Wall().RunMenuCommand(ID_MONITOR_STOP_ALL);
    EXPECT_TRUE(demo.Tree().StateIcons(camera).empty());

    demo.App().ExitInstance();
    EXPECT_EQ(VexorServer::s_pVexorServer, nullptr) << "released at exit";
}
