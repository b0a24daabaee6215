#include "startup/CCorvaneApp.h"

#include "startup/CAboutDlg.h"
#include "startup/CLoginDlg.h"
#include "startup/CompareVersion.h"
#include "rules/ui/CAlarmTipDlg.h"
#include "rules/ui/CHideFrameDlg.h"
#include "storage/ProgramFolders.h"
#include "storage/settings/ConfigData.h"
#include "storage/settings/MapConfig.h"
#include "storage/ui/CConfigDlg.h"
#include "ui/ApplicationLook.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/ToolbarImages.h"

#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <cstdlib>

namespace {


} // namespace

CCorvaneApp::CCorvaneApp(IAppBackend& backend, IVideoLibrary& video, IHistoryStore& history, Options options)
    : backend_(backend), video_(video), history_(history), options_(std::move(options))
{
    if (!options_.exitProcess)
        options_.exitProcess = [](int code) { std::_Exit(code); };
    if (!options_.startProgram)
        options_.startProgram = [](const QString& program) { return QProcess::startDetached(program, {}); };
}

CCorvaneApp::~CCorvaneApp()
{
    ExitInstance();
}

bool CCorvaneApp::InitInstance()
{
    // The look kept by the workspace settings; an id outside the looks is kept as it is.
    const int look = ReadApplicationLook();
    if (look >= res::ID_VIEW_APPLOOK_FIRST && look <= res::ID_VIEW_APPLOOK_LAST)
        ApplyApplicationLook(look - res::ID_VIEW_APPLOOK_FIRST, look);
    else
        WriteApplicationLook(look);

    backend_.CreateDataManager();
    dataManagerMade_ = true;
    LoadSettings();
    video_.Init(); // the video login later tells whether the library works

    if (CheckForUpdate())
        return false; // not reached with the real exit: the process has ended

    const bool loggedIn = options_.runLogin ? options_.runLogin(*this) : RunLoginDialog();
    if (!loggedIn)
        return false;

    // The alarm windows exist before the push link can deliver the first alarm.
    CHideFrameDlg::Instance();
    CAlarmTipDlg::Instance();

    if (!backend_.StartPushLink())
        return false;

    frame_ = new CMainFrame(backend_.MakeFrameServices());
    WireFrameCommands();
    backend_.WireFrame(*frame_);
    if (!frame_->Create()) {
        delete frame_.data();
        return false;
    }
    // Without a window manager (a virtual display) nothing maximises the window: it takes the
    // screen's work area itself first.
    if (QScreen* screen = frame_->screen())
        frame_->setGeometry(screen->availableGeometry());
    frame_->showMaximized();
    frame_->repaint();
    return true;
}

void CCorvaneApp::LoadSettings()
{
    // A missing or broken file leaves the defaults.
    backend_.Settings().Load(GetConfigDir() + "Config.xml");
    backend_.MapSettings().Load(GetConfigDir() + "Map.xml");
    backend_.ApplySettings();
}

CMainFrame* CCorvaneApp::MainFrame() const
{
    return frame_.data();
}

std::string CCorvaneApp::UpdaterPath()
{
    return GetAppDir() + "Novarel";
}

bool CCorvaneApp::CheckForUpdate()
{
    // An unreachable service gives an empty text, which is never newer.
    const std::string remote = backend_.RequestNewestVersion();
    if (CompareVersion(remote, ProgramVersion()) != 1)
        return false;
    const QString question = U("发现新版本：") + AnsiToQString(remote) + U(",\n是否更新?");
    if (ShowMessage(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;

    // The updater is started from the program folder only, never looked up on the search path.
    const QString updater = QString::fromStdString(FsPath(UpdaterPath()));
    const QFileInfo file(updater);
    if (!file.isFile() || !file.isExecutable() || !options_.startProgram(updater)) {
        ShowMessage(U("无法启动更新程序:\n") + updater, MB_OK | MB_ICONSTOP);
        return false;
    }
    options_.exitProcess(0);
    return true;
}

bool CCorvaneApp::RunLoginDialog()
{
    CLoginDlg dialog(
        [this](const std::string& account, const std::string& password) { return backend_.Login(account, password); },
        [this](QWidget* parent) { RunSettings(parent); });
    return dialog.exec() == QDialog::Accepted;
}

void CCorvaneApp::RunSettings(QWidget* parent)
{
    ConfigFollowUps followUps;
    followUps.serverApplied = [this] { backend_.ApplyServerSettings(); };
    followUps.normalApplied = [this] { backend_.ApplyDisplayUserName(); };
    CConfigDlg sheet(backend_.Settings(), GetConfigDir() + "Config.xml", std::move(followUps), parent);
    sheet.exec();
}

void CCorvaneApp::RunAbout(QWidget* parent)
{
    CAboutDlg about(CAboutDlg::DefaultPageUrl(), parent);
    about.exec();
}

void CCorvaneApp::WireFrameCommands()
{
    frame_->SetCommandHandler(res::ID_SYS_CONFIG, [this] { RunSettings(frame_); });
    frame_->SetCommandHandler(res::ID_APP_ABOUT, [this] { RunAbout(frame_); });
}

int CCorvaneApp::ExitInstance()
{
    if (exited_)
        return 0;
    exited_ = true;
    // The main window goes first: closing it has stopped and joined its threads, and nothing it
    // holds may outlive the data manager.
    delete frame_.data();
    if (dataManagerMade_)
        backend_.DestroyDataManager();
    if (ToolbarImages::Exists())
        ToolbarImages::Release();
    CAlarmTipDlg::DestroyInstance();
    CHideFrameDlg::DestroyInstance();
    history_.Destroy();
    video_.Release();
    video_.Cleanup();
    if (dataManagerMade_) {
        backend_.DestroyTextMessageLinkage();
        backend_.DestroyIconRegistry();
        backend_.FreeResultTexts();
    }
    return 0;
}
