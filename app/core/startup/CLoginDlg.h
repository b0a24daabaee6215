#pragma once
// The login window shown before anything else: the operator types or picks an account, types
// the password and logs in. The login and everything loaded before the main window opens run on
// a worker thread while the window shows that it is busy; a successful login remembers the
// account in Corvane.db (its password only when "记住密码" is ticked) and closes the window with
// OK, a failed one shows "登录失败" and lets the operator try again.

#include "ui/base/WindowPost.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <thread>

class CPictureBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class CLoginDlg : public QDialog {
    Q_OBJECT
public:
    // The login's work, run on the worker thread with the account and password in code page
    // 936; true when the location server accepted the login.
    using LoginWork = std::function<bool(const std::string& account, const std::string& password)>;
    // Runs the settings sheet modally over the login window.
    using OpenSettings = std::function<void(QWidget* parent)>;

    CLoginDlg(LoginWork work, OpenSettings openSettings, QWidget* parent = nullptr);
    ~CLoginDlg() override;

    // Fills the account list from Corvane.db (left empty when the store cannot be opened).
    void FillAccounts();
    // "登录" and Enter: busy state, then the worker.
    void OnLogin();
    // The worker's hand-back (user-interface thread): result 0 success, otherwise failure; a
    // non-empty text is shown in place of the standard one.
    void OnLoginDone(int result, const QString& text);
    // The account picked in the list: its name, "记住密码" as it was saved, and the saved password
    // when the box was ticked (else the field is emptied).
    void OnAccountSelected();
    // "删除": forgets the selected account.
    void OnDeleteAccount();
    // "清空": forgets every account.
    void OnClearAccounts();

    bool IsBusy() const { return busy_; }
    QComboBox* AccountList() const { return account_; }
    QLineEdit* PasswordEdit() const { return password_; }
    QCheckBox* SavePasswordCheck() const { return savePassword_; }
    QLabel* StatusLabel() const { return status_; }
    QProgressBar* BusyAnimation() const { return animation_; }
    QPushButton* LoginButton() const { return login_; }
    QPushButton* DeleteLink() const { return delete_; }
    QPushButton* ClearLink() const { return clear_; }
    QPushButton* OptionsButton() const { return options_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void SetBusy(bool busy);
    void ClearFields();
    void JoinWorker();

    LoginWork work_;
    OpenSettings openSettings_;
    std::thread worker_;
    bool busy_ = false;

    CPictureBox* picture_;
    QComboBox* account_;
    QLineEdit* password_;
    QCheckBox* savePassword_;
    QLabel* status_;
    QProgressBar* animation_;
    QPushButton* delete_;
    QPushButton* clear_;
    QPushButton* options_;
    QPushButton* login_;
    WindowPostHandle post_;
};
