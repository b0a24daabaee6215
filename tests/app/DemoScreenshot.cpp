// The demo in a virtual display: the simulators with the demo fixture, the program with its own
// program folder, the operator's login through the login window, the account's vehicles under
// monitoring, and a screenshot of the main window once their positions have arrived.

#include "ProgramHarness.h"

#include "ui/CBCGPStatusBarEx.h"
#include "ui/CMainFrame.h"
#include "ui/MessageBox.h"
#include "storage/ProgramFolders.h"

#include <QGuiApplication>
#include <QScreen>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(DemoScreenshot, LogsInWaitsForPositionsAndSavesTheMainWindow)
{
    GuiApp();
    SetMessageBoxHook([](const QString&, const QString&, int) { return IDYES; });
    ProgramHarness sims;
    ASSERT_TRUE(sims.started);
    // The map tab on the real map page, with the page and the icons the build put beside the
    // program.
    std::filesystem::create_directory_symlink(CORVANE_PROGRAM_MAP, FsPath(GetAppDir() + "Map"));
    {
        std::ofstream file(FsPath(GetConfigDir() + "Map.xml"));
        file << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Map><Source><MS id=\"0\" title=\"地图\" "
                "source=\"\\page\\index.html\"/></Source><CenterX>116.39</CenterX><CenterY>39.905</CenterY>"
                "<Level>13</Level><CurMapID>0</CurMapID></Map>\n";
    }
    ProgramBackend::Options backendOptions = sims.BackendOptions();
    backendOptions.makeMapCtrl = nullptr;
    ProgramBackend backend(backendOptions);
    NullVideoLibrary video;
    NullHistoryStore history;
    CCorvaneApp::Options options;
    const Json::Value& targets = DemoFixture().root["targets"];
    options.runLogin = [&](CCorvaneApp& app) {
        if (!ProgramHarness::LogInThroughDialog(app, QStringLiteral("demo"), {QStringLiteral("demo123")}))
            return false;
        for (const Json::Value& target : targets)
            backend.DataManager()->monitored.Add(target["id"].asString());
        return true;
    };
    sims.push->SetPushRate(400);
    CCorvaneApp app(backend, video, history, options);
    ASSERT_TRUE(app.InitInstance());

    const QString all = QString::number(targets.size());
    ASSERT_TRUE(WaitFor(
        [&] {
            return app.MainFrame()->StatusBarEx()->PaneText(3) ==
                   QString::fromUtf8("全部:%1;已定位:%1;未定位:0").arg(all);
        },
        20000))
        << app.MainFrame()->StatusBarEx()->PaneText(3).toStdString();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // A virtual display has no window manager to maximise the window.
    if (app.MainFrame()->frameGeometry().size() != screen->availableGeometry().size()) {
        app.MainFrame()->showNormal();
        app.MainFrame()->setGeometry(screen->availableGeometry());
    }
    WaitFor([] { return false; }, 3000); // let the window settle and the map page draw before the picture
    QPixmap picture = screen->grabWindow(app.MainFrame()->winId());
    if (picture.isNull() || picture.size().isEmpty())
        picture = app.MainFrame()->grab();
    ASSERT_TRUE(picture.save(QStringLiteral(CORVANE_SCREENSHOT)));
    std::printf("screenshot: %s\n", CORVANE_SCREENSHOT);

    app.MainFrame()->close();
    app.ExitInstance();
    SetMessageBoxHook(nullptr);
}

} // namespace
