#pragma once
// The application object: brings the program up in a fixed order (look, settings, version
// check, login, alarm pop-up, push link, main window) and takes the process-wide objects down
// again in the reverse dependency order. The order is relied on: the settings are read before
// the server list, the version check and the login use them; the alarm windows exist before the
// push link can deliver the first alarm; the push link runs before the main window starts its
// refresh.

#include "startup/AppParts.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>

class CMainFrame;

class CCorvaneApp {
public:
    struct Options {
        // Ends the process at once after the updater started (no shut-down, nothing saved).
        std::function<void(int code)> exitProcess;
        // Starts another program by its full path; false when it could not be started.
        std::function<bool(const QString& program)> startProgram;
        // Runs the login window modally; true for OK. Unset: the real login window.
        std::function<bool(CCorvaneApp& app)> runLogin;
    };

    CCorvaneApp(IAppBackend& backend, IVideoLibrary& video, IHistoryStore& history, Options options = {});
    ~CCorvaneApp();
    CCorvaneApp(const CCorvaneApp&) = delete;
    CCorvaneApp& operator=(const CCorvaneApp&) = delete;

    // True when the main window is up; false ends the program (ExitInstance still runs).
    bool InitInstance();
    // Takes everything down; safe to call once whether or not InitInstance succeeded.
    int ExitInstance();

    // The version check: asks the update question when the service names a newer version. True
    // when the operator accepted and the updater was started (the process then ends).
    bool CheckForUpdate();

    // The updater's full path: the program folder + "Novarel".
    static std::string UpdaterPath();

    // The login window over the account store, with the settings sheet behind "选项".
    bool RunLoginDialog();
    // The settings sheet over `parent`, its pages wired to the data manager.
    void RunSettings(QWidget* parent);
    // The about box.
    void RunAbout(QWidget* parent);

    CMainFrame* MainFrame() const;
    IAppBackend& Backend() { return backend_; }

private:
    void LoadSettings();
    void WireFrameCommands();

    IAppBackend& backend_;
    IVideoLibrary& video_;
    IHistoryStore& history_;
    Options options_;
    QPointer<CMainFrame> frame_;
    bool dataManagerMade_ = false;
    bool exited_ = false;
};
