// The program as the demo runs it, with the video platform of the demo fixture: the main window's
// video login at start, the online poll of every video vehicle, and a vehicle's camera played
// from the relay's stream.

#include "startup/ProgramHarness.h"
#include "startup/ProgramVideo.h"
#include "ui/base/MessageBox.h"

#include "sim/relay/VideoRelay.h"
#include "sim/video/VideoCmsService.h"
#include "sim/video/VideoLbService.h"
#include "video/VexorDevice.h"
#include "video/VexorServer.h"
#include "video/VideoFrameWidget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

std::set<std::string> DemoVideoDevices()
{
    std::set<std::string> ids;
    for (const Json::Value& target : DemoFixture().root["targets"])
        if (!target["videoDevice"].asString().empty())
            ids.insert(target["videoDevice"].asString());
    return ids;
}

std::map<std::string, int> DeviceSet()
{
    LockMap<std::string, int>& set = VexorServer::GetInstance()->GetDevSet();
    std::shared_lock<std::shared_mutex> lock(set.lock);
    return set.map;
}

} // namespace

TEST(ProgramVideo, TheDemoLogsInToTheVideoPlatformAtStartAndEveryVideoVehicleReportsOnline)
{
    GuiApp();
    const std::string log = (std::filesystem::temp_directory_path() / ("video-program-" + std::to_string(::getpid()) + ".log")).string();
    ::setenv("MOTRAK_LOG_FILE", log.c_str(), 1);
    ProgramHarness sims;
    ASSERT_TRUE(sims.started);
    const sim::Fixture& fixture = DemoFixture();
    sim::video::VideoLbService lb(fixture);
    sim::video::VideoCmsService cms(fixture);
    sim::VideoRelay relay(fixture);
    ASSERT_TRUE(cms.Start(0) && lb.Start(0) && relay.Start(0));
    cms.SetRelay(&relay);
    lb.SetCms("127.0.0.1", cms.Port());
    // The demo's settings: log in to the video platform when the main window opens.
    std::ofstream(sims.home.Config()) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Config>\n<Server>\n<Host>"
                                      << LocalUrl(sims.location->Port()) << "</Host>\n</Server>\n<Normal>\n"
                                      << "<LoginVideo>1</LoginVideo>\n</Normal>\n</Config>\n";

    ProgramBackend::Options options = sims.BackendOptions();
    options.videoLbPort = lb.Port();
    ProgramBackend backend(options);
    ProgramVideoLibrary video;
    NullHistoryStore history;
    CCorvaneApp::Options appOptions;
    appOptions.runLogin = [](CCorvaneApp& a) {
        return ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")});
    };
    std::vector<QString> messages;
    SetMessageBoxHook([&](const QString&, const QString& text, int) {
        messages.push_back(text);
        return IDOK;
    });
    CCorvaneApp app(backend, video, history, appOptions);
    ASSERT_TRUE(app.InitInstance());

    // The login runs on the video worker: the main window is up before it ends.
    ASSERT_TRUE(WaitFor([] { return VexorServer::GetInstance()->IsLogin(); }, 20000));
    EXPECT_EQ(cms.Registrations(), 1);
    ASSERT_FALSE(cms.Received().OfKind("register").empty());
    EXPECT_NE(cms.Received().OfKind("register").back().raw.find(">200000001<"), std::string::npos)
        << "the demo account's video account";
    EXPECT_TRUE(messages.empty());

    const std::set<std::string> devices = DemoVideoDevices();
    ASSERT_EQ(devices.size(), 60u);
    ASSERT_TRUE(WaitFor([&] { return DeviceSet().size() == devices.size(); }, 30000)) << DeviceSet().size();
    for (const auto& [id, state] : DeviceSet()) {
        EXPECT_TRUE(devices.count(id)) << id;
        EXPECT_EQ(state, 1) << id;
    }

    // A vehicle's camera plays the relay's stream into a pane's picture.
    VideoFrameWidget pane;
    pane.resize(320, 240);
    pane.show();
    auto device = std::dynamic_pointer_cast<VexorDevice>(
        VexorServer::GetInstance()->CreateDevice("owner", "bus", devices.begin()->c_str(), 1, 1, 1));
    ASSERT_TRUE(device);
    device->m_playWnd = pane.Slot();
    ASSERT_TRUE(device->Play());
    EXPECT_TRUE(WaitFor([&] { return pane.Painted() >= 3; }, 20000)) << device->PlayStats().framesDecoded;
    EXPECT_EQ(device->PlayStats().width, 320);
    device->Stop();
    device.reset();

    app.ExitInstance();
    EXPECT_EQ(VexorServer::s_pVexorServer, nullptr) << "released at exit";
    SetMessageBoxHook(nullptr);
    std::filesystem::remove(log);
}
