#pragma once
// The program as the demo runs it, in this process, with the demo fixture's video platform: the
// simulators of every server (the video platform's load balancer, management server and relay
// too), a program folder that logs in to the video platform when the main window opens and has
// the code tables a definitions download leaves, and the operator's login through the login
// window.

#include "startup/ProgramHarness.h"
#include "startup/ProgramVideo.h"

#include "codes/CodeDefinitions.h"
#include "sim/relay/VideoRelay.h"
#include "sim/video/VideoCmsService.h"
#include "sim/video/VideoLbService.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ResourceIds.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"
#include "util/TextHelpers.h"
#include "video/VexorServer.h"

#include <QTest>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

class ProgramVideoHarness {
public:
    ProgramVideoHarness() : lb(DemoFixture()), cms(DemoFixture()), relay(DemoFixture())
    {
        log_ = (std::filesystem::temp_directory_path() / ("video-program-" + std::to_string(::getpid()) + ".log"))
                   .string();
        ::setenv("MOTRAK_LOG_FILE", log_.c_str(), 1);
        started = sims.started && cms.Start(0) && lb.Start(0) && relay.Start(0);
        cms.SetRelay(&relay);
        lb.SetCms("127.0.0.1", cms.Port());
        std::ofstream(sims.home.Config()) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Config>\n<Server>\n<Host>"
                                          << LocalUrl(sims.location->Port()) << "</Host>\n</Server>\n<Normal>\n"
                                          << "<LoginVideo>1</LoginVideo>\n</Normal>\n</Config>\n";
        // The code tables as a definitions download leaves them: the cameras have their names.
        std::array<CodeTextMap, 5> tables;
        CodeTableSet set{};
        for (std::size_t t = 0; t < tables.size(); ++t) {
            set[t] = &tables[t];
            for (const Json::Value& row : DemoFixture().root["codeTables"][kCodeTableSections[t]])
                tables[t].Add(row[0].asInt(), CodeText{row[0].asInt(), Utf8ToAnsi(row[1].asString())}, true);
        }
        started = SaveDefinitions(sims.home.Path() + "Config/LumDef.ini", set) && started;
        SetMessageBoxHook([this](const QString&, const QString& text, int) {
            messages.push_back(text.toStdString());
            return IDYES;
        });
    }
    ~ProgramVideoHarness()
    {
        app_.reset(); // the program ends before the simulators
        backend_.reset();
        SetMessageBoxHook(nullptr);
        cms.Stop();
        lb.Stop();
        relay.Stop();
        std::filesystem::remove(log_);
    }

    // Starts the program and logs the operator in; false when the main window does not open.
    bool Start(std::function<IMapCtrl*(QWidget*)> makeMapCtrl = {})
    {
        ProgramBackend::Options options = sims.BackendOptions();
        options.videoLbPort = lb.Port();
        if (makeMapCtrl)
            options.makeMapCtrl = std::move(makeMapCtrl);
        backend_ = std::make_unique<ProgramBackend>(options);
        CCorvaneApp::Options appOptions;
        appOptions.runLogin = [](CCorvaneApp& a) {
            return ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")});
        };
        app_ = std::make_unique<CCorvaneApp>(*backend_, video_, history_, appOptions);
        return app_->InitInstance();
    }

    CCorvaneApp& App() { return *app_; }
    CMainFrame& Frame() { return *app_->MainFrame(); }
    CTargetTree& Tree() { return *Frame().PaneContent<CTargetPane>(res::ID_TARGET_PANE)->Tree(); }
    QTreeWidgetItem* Item(const std::string& id, int kind) { return Tree().FindItem(Tree().RootItem(), id, kind); }

    // The fixture's vehicles with a camera, in id order of their devices: (target id, device id).
    static std::vector<std::pair<std::string, std::string>> VideoVehicles()
    {
        std::map<std::string, std::string> byDevice;
        for (const Json::Value& target : DemoFixture().root["targets"]) {
            if (!target["videoDevice"].asString().empty())
                byDevice[target["videoDevice"].asString()] = target["id"].asString();
        }
        std::vector<std::pair<std::string, std::string>> vehicles;
        for (const auto& [device, target] : byDevice)
            vehicles.emplace_back(target, device);
        return vehicles;
    }
    static std::set<std::string> FlappingDevices()
    {
        std::set<std::string> ids;
        for (const Json::Value& id : DemoFixture().root["video"]["flap"]["devices"])
            ids.insert(id.asString());
        return ids;
    }
    static std::map<std::string, int> DeviceSet()
    {
        LockMap<std::string, int>& set = VexorServer::GetInstance()->GetDevSet();
        std::shared_lock<std::shared_mutex> lock(set.lock);
        return set.map;
    }

    // The operator's double click on a tree item: it is brought into view first.
    void DoubleClick(QTreeWidgetItem* item)
    {
        CTargetTree& tree = Tree();
        tree.scrollToItem(item);
        QCoreApplication::processEvents();
        const QPoint point = tree.visualItemRect(item).center();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, point);
    }

    ProgramHarness sims;
    sim::video::VideoLbService lb;
    sim::video::VideoCmsService cms;
    sim::VideoRelay relay;
    bool started = false;
    std::vector<std::string> messages;

private:
    std::string log_;
    ProgramVideoLibrary video_;
    NullHistoryStore history_;
    std::unique_ptr<ProgramBackend> backend_;
    std::unique_ptr<CCorvaneApp> app_;
};
