// The demo in a virtual display: the simulators with the demo fixture, the program with its own
// program folder, the operator's login through the login window, the account's vehicles under
// monitoring, and a screenshot of the main window once their positions have arrived.

#include "ProgramHarness.h"

#include "codes/CodeDefinitions.h"
#include "util/TextHelpers.h"
#include "rules/ui/CAlarmTipDlg.h"
#include "ui/CBCGPStatusBarEx.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ResourceIds.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"

#include <QDockWidget>

#include <QGuiApplication>
#include <QScreen>
#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(DemoScreenshot, LogsInWaitsForPositionsAndSavesTheMainWindow)
{
    // The real map page needs the display, not the offscreen platform of the other tests.
    qputenv("QT_QPA_PLATFORM", "xcb");
    GuiApp();
    SetMessageBoxHook([](const QString&, const QString&, int) { return IDYES; });
    ProgramHarness sims;
    ASSERT_TRUE(sims.started);
    // The program folder holds the map page and the map settings, as the demo's does.
    std::filesystem::create_symlink(CORVANE_RUNTIME_MAP, sims.home.Path() + "Map");
    std::ofstream(sims.home.Path() + "Config/Map.xml")
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Map>\n<Source>\n"
           "<MS id=\"0\" title=\"" << "\xe5\x9c\xb0\xe5\x9b\xbe" << "\" source=\"\\page\\index.html\"/>\n"
           "</Source>\n<CenterX>116.39</CenterX>\n<CenterY>39.905</CenterY>\n<Level>13</Level>\n"
           "<CurMapID>0</CurMapID>\n</Map>\n";
    // The code tables as a download leaves them, so the speeding vehicles' device alarms have
    // their texts and pop up.
    {
        std::array<CodeTextMap, 5> tables;
        CodeTableSet set{};
        for (std::size_t t = 0; t < tables.size(); ++t) {
            set[t] = &tables[t];
            for (const Json::Value& row : DemoFixture().root["codeTables"][kCodeTableSections[t]])
                tables[t].Add(row[0].asInt(), CodeText{row[0].asInt(), Utf8ToAnsi(row[1].asString())}, true);
        }
        ASSERT_TRUE(SaveDefinitions(sims.home.Path() + "Config/LumDef.ini", set));
    }
    ProgramBackend::Options backendOptions = sims.BackendOptions();
    backendOptions.makeMapCtrl = nullptr; // the browser map control
    ProgramBackend backend(backendOptions);
    NullVideoLibrary video;
    NullHistoryStore history;
    CCorvaneApp::Options options;
    const Json::Value& targets = DemoFixture().root["targets"];
    options.runLogin = [&](CCorvaneApp& app) {
        return ProgramHarness::LogInThroughDialog(app, QStringLiteral("demo"), {QStringLiteral("demo123")});
    };
    sims.push->SetPushRate(400);
    CCorvaneApp app(backend, video, history, options);
    ASSERT_TRUE(app.InitInstance());

    // The operator puts the whole account under monitoring from the tree's root item.
    ASSERT_TRUE(WaitFor([&] { return backend.DataManager()->Live().pushLink.IsLoggedIn(); }, 10000));
    auto* pane = qobject_cast<CTargetPane*>(app.MainFrame()->Pane(res::ID_TARGET_PANE)->widget());
    ASSERT_NE(pane, nullptr);
    pane->Tree()->SelectItem(pane->Tree()->RootItem());
    ASSERT_TRUE(app.MainFrame()->RunCommand(res::ID_TREE_MONITOR));

    const QString all = QString::number(targets.size());
    ASSERT_TRUE(WaitFor(
        [&] {
            return app.MainFrame()->StatusBarEx()->PaneText(3) ==
                   QString::fromUtf8("全部:%1;已定位:%1;未定位:0").arg(all);
        },
        60000))
        << app.MainFrame()->StatusBarEx()->PaneText(3).toStdString();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The window fills the work area by itself, also in a virtual display without a window
    // manager to maximise it.
    EXPECT_TRUE(WaitFor([&] { return app.MainFrame()->frameGeometry() == screen->availableGeometry(); }))
        << app.MainFrame()->frameGeometry().width() << "x" << app.MainFrame()->frameGeometry().height();
    // The page is up with the saved view of Map.xml, and draws the markers of the next refreshes.
    auto* map = dynamic_cast<IFrameMapView*>(app.MainFrame()->MapView());
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(WaitFor([&] { return map->GetZoom() == 13; }, 60000)) << map->GetZoom();
    CAlarmTipDlg& tip = CAlarmTipDlg::Instance();
    EXPECT_TRUE(WaitFor([&] { return tip.isVisible() && tip.AlarmText().contains(QString::fromUtf8("超速报警")); },
                        60000))
        << tip.AlarmText().toStdString();
    WaitFor([] { return false; }, 3000);
    // The whole screen: the main window with the alarm pop-up over its bottom right corner.
    QPixmap picture = screen->grabWindow(0);
    if (picture.isNull() || picture.size().isEmpty())
        picture = app.MainFrame()->grab();
    ASSERT_TRUE(picture.save(QStringLiteral(CORVANE_SCREENSHOT)));
    std::printf("screenshot: %s\n", CORVANE_SCREENSHOT);

    app.MainFrame()->close();
    app.ExitInstance();
    SetMessageBoxHook(nullptr);
}

} // namespace
