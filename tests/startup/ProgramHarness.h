#pragma once
// The program against the simulators of every server, in this process: the services on free
// ports, a program folder whose Config.xml points at them, and the real start-up with its login
// window driven like an operator would.

#include "AppTestSupport.h"

#include "live/CDataManager.h"
#include "net/ServerProfile.h"
#include "startup/CCorvaneApp.h"
#include "startup/CLoginDlg.h"
#include "startup/ProgramBackend.h"
#include "sim/Fixture.h"
#include "sim/http/LocationServerSim.h"
#include "sim/http/PlaceNameSim.h"
#include "sim/http/VersionSim.h"
#include "sim/http/WebCommandSim.h"
#include "sim/push/PushServer.h"
#include "../support/DemoFixture.h"
#include "../ui/RecordingMapCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

class ProgramHarness {
public:
    ProgramHarness()
    {
        const sim::Fixture& f = DemoFixture();
        push = std::make_unique<sim::PushServer>(f);
        location = std::make_unique<sim::LocationServerSim>(f);
        web = std::make_unique<sim::WebCommandSim>(f);
        place = std::make_unique<sim::PlaceNameSim>(f);
        version = std::make_unique<sim::VersionSim>(f);
        started = push->Start(0) && location->Start(0) && web->Start(0) && place->Start(0) && version->Start(0);
        ServerProfile::SetDefaultWebCommandBase(LocalUrl(web->Port()));
        WriteConfig("");
    }
    ~ProgramHarness()
    {
        push->Stop();
        location->Stop();
        web->Stop();
        place->Stop();
        version->Stop();
    }

    void WriteConfig(const std::string& updateUrl, bool downLastGps = false)
    {
        std::filesystem::create_directories(home.Path() + "Config");
        std::ofstream(home.Config()) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Config>\n<Server>\n<Host>"
                                     << LocalUrl(location->Port()) << "</Host>\n<MapDescrUrl>"
                                     << LocalUrl(place->Port(), "/geo") << "</MapDescrUrl>\n<UpdateUrl>" << updateUrl
                                     << "</UpdateUrl>\n</Server>\n<Normal>\n<DownLastGps>" << (downLastGps ? 1 : 0)
                                     << "</DownLastGps>\n</Normal>\n</Config>\n";
    }

    ProgramBackend::Options BackendOptions() const
    {
        ProgramBackend::Options options;
        options.pushPort = push->Port();
        options.pushTick = std::chrono::milliseconds(50);
        options.subscribePace = std::chrono::milliseconds(1);
        options.frameTick = std::chrono::milliseconds(10);
        // The map tab without a browser page: these runs watch the program, not the map.
        options.makeMapCtrl = [](QWidget* parent) { return new RecordingMapCtrl(parent); };
        return options;
    }

    // The login window as an operator uses it: the account typed, then each password in turn
    // until the window closes; `onFailure` sees the window after each refused one. Gives up (the
    // window cancelled) after a few seconds.
    static bool LogInThroughDialog(CCorvaneApp& app, const QString& account, std::vector<QString> passwords,
                                   std::function<void(CLoginDlg&)> onFailure = {})
    {
        auto tries = std::make_shared<std::vector<QString>>(std::move(passwords));
        auto giveUp = std::make_shared<QTimer>();
        giveUp->setSingleShot(true);
        QObject::connect(giveUp.get(), &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<CLoginDlg*>(QApplication::activeModalWidget()))
                dialog->done(QDialog::Rejected);
        });
        giveUp->start(20000);
        // Lives until the login window has closed; the window's callbacks reach it by pointer.
        std::function<void()> next;
        std::function<void()>* step = &next;
        next = [tries, onFailure, step] {
            auto* dialog = qobject_cast<CLoginDlg*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (tries->empty()) {
                dialog->done(QDialog::Rejected);
                return;
            }
            dialog->PasswordEdit()->setText(tries->front());
            tries->erase(tries->begin());
            dialog->LoginButton()->click();
            auto* poll = new QTimer(dialog);
            QObject::connect(poll, &QTimer::timeout, dialog, [dialog, poll, onFailure, step] {
                if (dialog->IsBusy() || !dialog->isVisible())
                    return;
                poll->deleteLater();
                if (onFailure)
                    onFailure(*dialog);
                (*step)();
            });
            poll->start(10);
        };
        QTimer::singleShot(0, [account, step] {
            if (auto* dialog = qobject_cast<CLoginDlg*>(QApplication::activeModalWidget())) {
                dialog->AccountList()->setEditText(account);
                (*step)();
            }
        });
        return app.RunLoginDialog();
    }

    ProgramFolder home;
    std::unique_ptr<sim::PushServer> push;
    std::unique_ptr<sim::LocationServerSim> location;
    std::unique_ptr<sim::WebCommandSim> web;
    std::unique_ptr<sim::PlaceNameSim> place;
    std::unique_ptr<sim::VersionSim> version;
    bool started = false;
};
