#include "AppTestSupport.h"
#include "FakeBackend.h"

#include "startup/CCorvaneApp.h"
#include "rules/ui/CAlarmTipDlg.h"
#include "rules/ui/CHideFrameDlg.h"
#include "ui/ApplicationLook.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/ToolbarImages.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QSettings>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

class CorvaneAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        OpenWorkspaceSettings()->remove(QStringLiteral("ApplicationLook"));
        SetMessageBoxHook([this](const QString&, const QString& text, int style) {
            messages.push_back(text);
            styles.push_back(style);
            return answer;
        });
        options.runLogin = [this](CCorvaneApp&) {
            backend.calls.push_back("login-dialog");
            return loginAccepted;
        };
        options.exitProcess = [this](int code) { exitCodes.push_back(code); };
    }
    void TearDown() override { SetMessageBoxHook(nullptr); }

    std::unique_ptr<CCorvaneApp> MakeApp()
    {
        return std::make_unique<CCorvaneApp>(backend, video, history, options);
    }

    ProgramFolder home;
    FakeBackend backend;
    RecordingVideo video{backend.calls};
    RecordingHistory history{backend.calls};
    CCorvaneApp::Options options;
    std::vector<QString> messages;
    std::vector<int> styles;
    std::vector<int> exitCodes;
    int answer = IDNO;
    bool loginAccepted = false;
};

TEST_F(CorvaneAppTest, StartsInOrderAndTakesEverythingDownAgain)
{
    std::filesystem::create_directories(home.Path() + "Config");
    std::ofstream(home.Config()) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                    "<Config><Server><Host>http://10.1.1.1:8001</Host></Server></Config>\n";
    loginAccepted = true;
    bool alarmWindowsBeforePush = false;
    backend.onStartPushLink = [&] { alarmWindowsBeforePush = CAlarmTipDlg::Exists(); };
    auto app = MakeApp();

    ASSERT_TRUE(app->InitInstance());
    EXPECT_EQ(backend.hostAtApply, "http://10.1.1.1:8001"); // read before it is handed on
    EXPECT_TRUE(alarmWindowsBeforePush);
    ASSERT_NE(app->MainFrame(), nullptr);
    EXPECT_TRUE(app->MainFrame()->isVisible());
    EXPECT_TRUE(app->MainFrame()->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(app->MainFrame()->IsGpsRefreshRunning());
    EXPECT_EQ(backend.calls, (Calls{"create", "apply", "video-init", "version", "login-dialog", "push", "frame-services"}));

    backend.calls.clear();
    app->ExitInstance();
    EXPECT_EQ(backend.calls, (Calls{"destroy-data", "history", "video-release", "video-cleanup", "destroy-sms",
                                    "destroy-icons", "free-texts"}));
    EXPECT_EQ(app->MainFrame(), nullptr);
    EXPECT_FALSE(CAlarmTipDlg::Exists());
    EXPECT_FALSE(ToolbarImages::Exists());
    backend.calls.clear();
    app.reset(); // a second shut-down does nothing
    EXPECT_TRUE(backend.calls.empty());
}

TEST_F(CorvaneAppTest, EndsWhenTheLoginIsCancelledOrThePushLinkCannotStart)
{
    auto cancelled = MakeApp();
    EXPECT_FALSE(cancelled->InitInstance());
    EXPECT_EQ(backend.calls.back(), "login-dialog");
    EXPECT_EQ(cancelled->MainFrame(), nullptr);
    cancelled->ExitInstance();

    backend.calls.clear();
    loginAccepted = true;
    backend.pushStarts = false;
    auto noPush = MakeApp();
    EXPECT_FALSE(noPush->InitInstance());
    EXPECT_EQ(backend.calls.back(), "push");
    EXPECT_EQ(noPush->MainFrame(), nullptr);
    EXPECT_TRUE(messages.empty()); // both end without a message
}

TEST_F(CorvaneAppTest, StoredLookIsAppliedAndKept)
{
    auto app = MakeApp();
    app->InitInstance();
    EXPECT_EQ(ReadApplicationLook(), 32831); // none stored: the 2007 blue look
    EXPECT_EQ(CurrentLookIndex(), 5);

    WriteApplicationLook(32826);
    MakeApp()->InitInstance();
    EXPECT_EQ(CurrentLookIndex(), 0);
    EXPECT_EQ(ReadApplicationLook(), 32826);

    WriteApplicationLook(40000); // not a look: nothing applied, the value kept
    MakeApp()->InitInstance();
    EXPECT_EQ(CurrentLookIndex(), 0);
    EXPECT_EQ(OpenWorkspaceSettings()->value(QStringLiteral("ApplicationLook")).toInt(), 40000);
}

TEST_F(CorvaneAppTest, OnlyANewerVersionAsksAndNoGoesOnToTheLogin)
{
    for (const char* same : {"5.0.0.227", "5.0.0", "", "5.0.0.227a"}) {
        backend.newestVersion = same;
        MakeApp()->InitInstance();
        EXPECT_TRUE(messages.empty()) << same;
    }
    backend.calls.clear();
    backend.newestVersion = "5.0.0.228";
    answer = IDNO;
    auto app = MakeApp();
    app->InitInstance();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], U("发现新版本：5.0.0.228,\n是否更新?"));
    EXPECT_EQ(styles[0], MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(backend.calls.back(), "login-dialog");
    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(CorvaneAppTest, AcceptingTheUpdateStartsTheUpdaterFromTheProgramFolderAndEnds)
{
    backend.newestVersion = "6";
    answer = IDYES;
    const std::string marker = home.Path() + "updater-ran";
    const std::string updater = home.Path() + "Novarel";
    std::ofstream(updater) << "#!/bin/sh\ntouch '" << marker << "'\n";
    std::filesystem::permissions(updater, std::filesystem::perms::owner_all);

    auto app = MakeApp();
    EXPECT_FALSE(app->InitInstance());
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_NE(backend.calls.back(), "login-dialog");
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(marker); }));
    EXPECT_EQ(messages.size(), 1u); // the question only
}

TEST_F(CorvaneAppTest, AMissingUpdaterIsReportedPlainlyAndTheLoginFollows)
{
    backend.newestVersion = "5.0.1.0";
    answer = IDYES;
    std::vector<QString> started;
    options.startProgram = [&](const QString& program) {
        started.push_back(program);
        return true;
    };
    auto app = MakeApp();
    app->InitInstance();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].contains(QString::fromStdString(home.Path() + "Novarel"))) << messages[1].toStdString();
    EXPECT_EQ(styles[1] & MB_ICONSTOP, MB_ICONSTOP);
    EXPECT_TRUE(started.empty()); // never looked up on the search path
    EXPECT_TRUE(exitCodes.empty());
    EXPECT_EQ(backend.calls.back(), "login-dialog");
}

} // namespace

namespace {

// The login window is the only window while it is shown; closing it must not end the program
// that goes on to open the main window.
TEST_F(CorvaneAppTest, ClosingTheLoginWindowDoesNotEndTheMainLoop)
{
    options.runLogin = [](CCorvaneApp& app) {
        QTimer::singleShot(0, [] {
            if (auto* dialog = QApplication::activeModalWidget())
                static_cast<QDialog*>(dialog)->accept();
        });
        return app.RunLoginDialog();
    };
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance());
    QElapsedTimer loop;
    loop.start();
    QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    EXPECT_GE(loop.elapsed(), 290);
    EXPECT_TRUE(app->MainFrame()->isVisible());
}

} // namespace
