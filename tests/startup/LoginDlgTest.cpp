#include "AppTestSupport.h"

#include "startup/CLoginDlg.h"
#include "util/TextHelpers.h"
#include "storage/ProgramFolders.h"
#include "storage/login/DbCorvane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <atomic>
#include <cstdlib>
#include <utility>
#include <thread>
#include <gtest/gtest.h>

namespace {

class LoginDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        // The key that seals remembered passwords is the test's own, not the user's.
        setenv("XDG_CONFIG_HOME", (home.Path() + "cfg").c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

    void Remember(const char* name, const char* password, int savePassword)
    {
        DbCorvane store;
        ASSERT_TRUE(store.Open(GetDataDir()));
        ASSERT_TRUE(store.Save({Utf8ToAnsi(name), Utf8ToAnsi(password), savePassword, 0}));
    }

    std::unique_ptr<CLoginDlg> MakeDialog()
    {
        auto dialog = std::make_unique<CLoginDlg>(
            [this](const std::string& account, const std::string& password) {
                ++attempts;
                lastAccount = account;
                return account == "demo" && password == "demo123";
            },
            [this](QWidget*) { ++settingsOpened; });
        dialog->show();
        ProcessPending();
        return dialog;
    }

    static void Type(CLoginDlg& dialog, const char* account, const char* password)
    {
        dialog.AccountList()->setEditText(U(account));
        dialog.PasswordEdit()->setText(U(password));
    }

    static bool WaitIdle(CLoginDlg& dialog)
    {
        return WaitFor([&] { return !dialog.IsBusy(); });
    }

    ProgramFolder home;
    std::atomic<int> attempts{0};
    std::string lastAccount;
    int settingsOpened = 0;
};

TEST_F(LoginDlgTest, AWrongPasswordShowsTheFailureAndTheOperatorMayTryAgain)
{
    auto dialog = MakeDialog();
    Type(*dialog, "demo", "wrong");
    dialog->LoginButton()->click();
    EXPECT_TRUE(dialog->IsBusy());
    EXPECT_FALSE(dialog->isEnabled());
    EXPECT_EQ(dialog->StatusLabel()->text(), U("正在登录..."));
    EXPECT_TRUE(dialog->BusyAnimation()->isVisible());

    ASSERT_TRUE(WaitIdle(*dialog));
    EXPECT_EQ(dialog->StatusLabel()->text(), U("登录失败"));
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_TRUE(dialog->LoginButton()->isEnabled());
    EXPECT_FALSE(dialog->BusyAnimation()->isVisible());
    EXPECT_TRUE(dialog->isVisible());
    DbCorvane store;
    ASSERT_TRUE(store.Open(GetDataDir()));
    std::vector<UserLoginInfo> saved;
    ASSERT_TRUE(store.SelectAll(saved));
    EXPECT_TRUE(saved.empty()); // nothing is remembered of a failed login

    dialog->PasswordEdit()->setText(QStringLiteral("demo123"));
    dialog->LoginButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(attempts.load(), 2);
}

TEST_F(LoginDlgTest, TheSavedPasswordFollowsTheRememberBox)
{
    // What the file itself holds for the account, beside what the store gives back.
    const auto storedPassword = [] {
        CDataBase raw;
        QueryResult result;
        EXPECT_TRUE(raw.Open(GetDataDir() + DbCorvane::kFileName) &&
                    raw.Query("SELECT user_pwd FROM user_login_info WHERE user_name = 'demo'", {}, result));
        return QueryField(result, "user_pwd");
    };
    const auto logIn = [this](bool remember, bool pick) {
        auto dialog = MakeDialog();
        if (pick) {
            dialog->AccountList()->setCurrentIndex(dialog->AccountList()->findText(QStringLiteral("demo")));
            dialog->OnAccountSelected();
        }
        Type(*dialog, "demo", "demo123");
        dialog->SavePasswordCheck()->setChecked(remember);
        // Enter in a field starts the login like the button.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog->PasswordEdit(), &enter);
        ASSERT_TRUE(WaitFor([&] { return !dialog->isVisible(); }));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    };
    const auto pickDemo = [this] {
        auto dialog = MakeDialog();
        EXPECT_EQ(dialog->AccountList()->count(), 1);
        dialog->AccountList()->setCurrentIndex(0);
        dialog->PasswordEdit()->setText(QStringLiteral("leftover"));
        dialog->SavePasswordCheck()->setChecked(true);
        dialog->OnAccountSelected();
        EXPECT_EQ(dialog->AccountList()->currentText(), QStringLiteral("demo"));
        return std::make_pair(dialog->PasswordEdit()->text(), dialog->SavePasswordCheck()->isChecked());
    };

    // Unticked: the name is remembered, the password is not, neither in the file nor on a pick.
    logIn(false, false);
    EXPECT_EQ(storedPassword(), "");
    EXPECT_EQ(pickDemo(), std::make_pair(QString(), false));

    // Ticked on the next login: kept, sealed, and filled in on the next pick with the box ticked.
    logIn(true, true);
    EXPECT_NE(storedPassword(), "");
    EXPECT_NE(storedPassword(), "demo123");
    EXPECT_EQ(pickDemo(), std::make_pair(QStringLiteral("demo123"), true));

    // Unticked again: dropped.
    logIn(false, true);
    EXPECT_EQ(storedPassword(), "");
    EXPECT_EQ(pickDemo(), std::make_pair(QString(), false));
}

TEST_F(LoginDlgTest, PickingDeletingAndClearingSavedAccounts)
{
    Remember("demo", "demo123", 1);
    Remember("调度员", "调度&123", 0);
    Remember("a", "", 1);
    auto dialog = MakeDialog();
    QComboBox* list = dialog->AccountList();
    ASSERT_EQ(list->count(), 3);
    const int dispatcher = list->findText(U("调度员"));
    const int demo = list->findText(QStringLiteral("demo"));
    ASSERT_GE(dispatcher, 0);
    ASSERT_GE(demo, 0);

    list->setCurrentIndex(demo);
    dialog->OnAccountSelected();
    EXPECT_EQ(dialog->PasswordEdit()->text(), QStringLiteral("demo123"));
    EXPECT_TRUE(dialog->SavePasswordCheck()->isChecked());

    list->setCurrentIndex(dispatcher);
    dialog->OnAccountSelected();
    EXPECT_EQ(list->currentText(), U("调度员"));
    EXPECT_TRUE(dialog->PasswordEdit()->text().isEmpty());
    EXPECT_FALSE(dialog->SavePasswordCheck()->isChecked());

    // Remembered with an empty password: the box is ticked and the field stays empty.
    list->setCurrentIndex(list->findText(QStringLiteral("a")));
    dialog->OnAccountSelected();
    EXPECT_TRUE(dialog->PasswordEdit()->text().isEmpty());
    EXPECT_TRUE(dialog->SavePasswordCheck()->isChecked());

    // An entry whose row is gone shows no password: not the one of the account picked before.
    list->setCurrentIndex(demo);
    dialog->OnAccountSelected();
    {
        DbCorvane behindTheDialog;
        ASSERT_TRUE(behindTheDialog.Open(GetDataDir()));
        ASSERT_TRUE(behindTheDialog.Delete("a"));
    }
    list->setCurrentIndex(list->findText(QStringLiteral("a")));
    dialog->OnAccountSelected();
    EXPECT_EQ(list->currentText(), QStringLiteral("a"));
    EXPECT_TRUE(dialog->PasswordEdit()->text().isEmpty());
    EXPECT_FALSE(dialog->SavePasswordCheck()->isChecked());
    Remember("a", "", 1);

    list->setCurrentIndex(dispatcher);
    dialog->OnAccountSelected();

    dialog->DeleteLink()->click();
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->findText(U("调度员")), -1);
    EXPECT_TRUE(list->currentText().isEmpty());
    DbCorvane store;
    ASSERT_TRUE(store.Open(GetDataDir()));
    UserLoginInfo found;
    EXPECT_FALSE(store.Find(Utf8ToAnsi("调度员"), found));

    // With no entry selected, "删除" does nothing.
    list->setCurrentIndex(-1);
    dialog->DeleteLink()->click();
    EXPECT_EQ(list->count(), 2);

    dialog->ClearLink()->click();
    EXPECT_EQ(list->count(), 0);
    std::vector<UserLoginInfo> rest;
    ASSERT_TRUE(store.SelectAll(rest));
    EXPECT_TRUE(rest.empty());
    auto reopened = MakeDialog();
    EXPECT_EQ(reopened->AccountList()->count(), 0);
}

TEST_F(LoginDlgTest, OptionsOpenTheSettingsSheetOverTheLoginWindow)
{
    auto dialog = MakeDialog();
    dialog->OptionsButton()->click();
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_EQ(attempts.load(), 0);
}

TEST_F(LoginDlgTest, ClosingWhileTheWorkerRunsWaitsForIt)
{
    std::atomic<bool> release{false};
    auto dialog = std::make_unique<CLoginDlg>(
        [&](const std::string&, const std::string&) {
            while (!release.load())
                std::this_thread::yield();
            return true;
        },
        nullptr);
    dialog->show();
    dialog->LoginButton()->click();
    dialog->close(); // refused while busy
    ProcessPending();
    EXPECT_TRUE(dialog->isVisible());
    release = true;
    dialog.reset(); // joins the worker, and its late hand-back is refused
}

} // namespace
