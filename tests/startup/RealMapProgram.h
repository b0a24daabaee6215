#pragma once
// The running program against the simulators, logged in through its login window as "demo",
// its map the real browser page in the virtual display; the message boxes answer "yes" and are
// kept. A fixture derives from it and starts the program in its set-up.

#include "ProgramHarness.h"

#include "nuvar/WebMapHarness.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/map/CTabMapView.h"

#include "CWebMapCtrl.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWebEngineView>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class RealMapProgram : public testing::Test {
protected:
    struct MapSetup {
        // Map sources beyond the first, the map page itself ("地图"): <MS …/> lines.
        std::string moreSources;
        const char* centerX = "116.39";
        const char* centerY = "39.905";
        const char* level = "8";
        int pushRate = -1; // positions a second before the login; below 0 the harness's own
    };

    // Fatal test failures when the program does not come up; the caller checks HasFatalFailure.
    void StartProgram(const MapSetup& setup, IHistoryStore& history)
    {
        qputenv("QT_QPA_PLATFORM", "xcb"); // the real map page needs the display
        GuiApp();
        SetMessageBoxHook([this](const QString&, const QString& text, int) {
            messages.push_back(text);
            return IDYES;
        });
        sims = std::make_unique<ProgramHarness>();
        ASSERT_TRUE(sims->started);
        std::filesystem::create_symlink(CORVANE_RUNTIME_MAP, sims->home.Path() + "Map");
        std::ofstream(sims->home.Path() + "Config/Map.xml")
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Map>\n<Source>\n"
               "<MS id=\"0\" title=\"\xe5\x9c\xb0\xe5\x9b\xbe\" source=\"\\page\\index.html\"/>\n"
            << setup.moreSources << "</Source>\n<CenterX>" << setup.centerX << "</CenterX>\n<CenterY>"
            << setup.centerY << "</CenterY>\n<Level>" << setup.level << "</Level>\n<CurMapID>0</CurMapID>\n</Map>\n";
        ProgramBackend::Options backendOptions = sims->BackendOptions();
        backendOptions.makeMapCtrl = nullptr; // the browser map control
        backend = std::make_unique<ProgramBackend>(backendOptions);
        CCorvaneApp::Options options;
        options.runLogin = [](CCorvaneApp& a) {
            return ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")});
        };
        if (setup.pushRate >= 0)
            sims->push->SetPushRate(setup.pushRate);
        app = std::make_unique<CCorvaneApp>(*backend, video, history, options);
        ASSERT_TRUE(app->InitInstance());
        frame = app->MainFrame();
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen && frame->frameGeometry().size() != screen->availableGeometry().size()) {
            frame->showNormal();
            frame->setGeometry(screen->availableGeometry());
        }
        mapView = qobject_cast<CTabMapView*>(frame->MapView());
        ASSERT_NE(mapView, nullptr);
        page = nuvartest::ViewOf(*dynamic_cast<CWebMapCtrl*>(mapView->GetMapCtrl()));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(nuvartest::WaitUntil([&] { return Js("nuvarMap.layers.length").toInt() == 8; }, 30000));
    }

    void StopProgram()
    {
        if (frame)
            frame->close();
        if (app)
            app->ExitInstance();
        app.reset();
        backend.reset();
        sims.reset();
        SetMessageBoxHook(nullptr);
    }

    // A value of the page, its drawing calls run first; null before the page has loaded.
    QJsonValue Js(const QString& expression)
    {
        return nuvartest::RunJsJson(page, "(function(){ if (!window.nuvarMap) return null; nuvarMap.flush(); return " +
                                              expression + "; })()");
    }

    std::unique_ptr<ProgramHarness> sims;
    std::unique_ptr<ProgramBackend> backend;
    NullVideoLibrary video;
    std::unique_ptr<CCorvaneApp> app;
    CMainFrame* frame = nullptr;
    CTabMapView* mapView = nullptr;
    QWebEngineView* page = nullptr;
    std::vector<QString> messages;
};
