#include "startup/CLoginDlg.h"

#include "storage/ProgramFolders.h"
#include "storage/login/DbCorvane.h"
#include "ui/CPictureBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <system_error>
#include <vector>

namespace {

constexpr int kMaxFieldLength = 64;
constexpr int kBannerHeight = 70;


QPushButton* MakeLink(const char* text, int controlId, QWidget* parent)
{
    auto* link = new QPushButton(U(text), parent);
    link->setObjectName(QStringLiteral("static%1").arg(controlId));
    link->setFlat(true);
    link->setAutoDefault(false);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QPushButton { color: #0645ad; text-decoration: underline; border: none; }"));
    return link;
}

} // namespace

CLoginDlg::CLoginDlg(LoginWork work, OpenSettings openSettings, QWidget* parent)
    : QDialog(parent),
      work_(std::move(work)),
      openSettings_(std::move(openSettings)),
      post_(std::make_shared<WindowPost>(this))
{
    setObjectName(QStringLiteral("CLoginDlg"));
    setWindowTitle(U("Lumora位置服务登录"));

    picture_ = new CPictureBox(this);
    picture_->setObjectName(QStringLiteral("picture1060"));

    account_ = new QComboBox(this);
    account_->setObjectName(QStringLiteral("combo1053"));
    account_->setEditable(true);
    account_->setInsertPolicy(QComboBox::NoInsert);
    account_->lineEdit()->setMaxLength(kMaxFieldLength);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("edit1054"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setMaxLength(kMaxFieldLength);
    savePassword_ = new QCheckBox(U("记住密码"), this);
    savePassword_->setObjectName(QStringLiteral("check1055"));
    delete_ = MakeLink("删除", 1058, this);
    clear_ = MakeLink("清空", 1059, this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status1064"));
    status_->setTextFormat(Qt::PlainText);
    QPalette red = status_->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    status_->setPalette(red);
    animation_ = new QProgressBar(this);
    animation_->setObjectName(QStringLiteral("animation1065"));
    animation_->setTextVisible(false);
    animation_->setFixedHeight(12);
    animation_->setRange(0, 1);
    animation_->hide();
    options_ = new QPushButton(U("选项"), this);
    options_->setObjectName(QStringLiteral("button1056"));
    options_->setAutoDefault(false);
    login_ = new QPushButton(U("登录"), this);
    login_->setObjectName(QStringLiteral("button1057"));
    login_->setAutoDefault(false);

    auto* fields = new QGridLayout();
    fields->addWidget(new QLabel(U("帐号:"), this), 0, 0);
    fields->addWidget(account_, 0, 1);
    fields->addWidget(delete_, 0, 2);
    fields->addWidget(new QLabel(U("密码:"), this), 1, 0);
    fields->addWidget(password_, 1, 1);
    fields->addWidget(clear_, 1, 2);
    fields->addWidget(savePassword_, 2, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(status_, 1);
    buttons->addWidget(options_);
    buttons->addWidget(login_);
    // The banner takes the top strip (placed on every resize); the fields fill the rest.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, kBannerHeight + 8, 12, 8);
    layout->addLayout(fields);
    layout->addWidget(animation_);
    layout->addLayout(buttons);
    resize(400, 260);

    connect(login_, &QPushButton::clicked, this, &CLoginDlg::OnLogin);
    connect(account_, &QComboBox::activated, this, [this] { OnAccountSelected(); });
    connect(delete_, &QPushButton::clicked, this, &CLoginDlg::OnDeleteAccount);
    connect(clear_, &QPushButton::clicked, this, &CLoginDlg::OnClearAccounts);
    connect(options_, &QPushButton::clicked, this, [this] {
        if (openSettings_)
            openSettings_(this);
    });
    // Enter starts the login wherever the focus is, as the button does.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    picture_->setGeometry(0, 0, width(), kBannerHeight);
    picture_->SetPicture(QString::fromStdString(FsPath(GetAppDir() + "title.bmp")));
    FillAccounts();
}

CLoginDlg::~CLoginDlg()
{
    // The worker may still be running when the window goes with the program: it posts nothing
    // from here on, and is waited for.
    post_->Detach();
    JoinWorker();
}

void CLoginDlg::FillAccounts()
{
    account_->clear();
    DbCorvane store;
    if (!store.Open(GetDataDir()))
        return;
    std::vector<UserLoginInfo> accounts;
    if (!store.SelectAll(accounts))
        return;
    for (const UserLoginInfo& account : accounts)
        account_->addItem(AnsiToQString(account.userName));
    account_->setCurrentIndex(-1);
}

void CLoginDlg::OnLogin()
{
    if (busy_)
        return;
    status_->setText(LoadStringId(res::IDS_LOGGING_IN));
    const std::string account = QStringToAnsi(account_->currentText());
    const std::string password = QStringToAnsi(password_->text());
    SetBusy(true);
    try {
        worker_ = std::thread([this, account, password, work = work_, post = post_] {
            const bool ok = work ? work(account, password) : false;
            post->Post([this, ok] { OnLoginDone(ok ? 0 : -1, QString()); });
        });
    } catch (const std::system_error&) {
        // No worker, so no hand-back will come: leave the busy state here.
        OnLoginDone(-1, QString());
    }
}

void CLoginDlg::OnLoginDone(int result, const QString& text)
{
    JoinWorker();
    if (!text.isEmpty())
        status_->setText(text);
    else if (result != 0)
        status_->setText(LoadStringId(res::IDS_LOGIN_FAILED));
    else
        status_->clear();

    if (result != 0) {
        SetBusy(false);
        return;
    }
    DbCorvane store;
    if (store.Open(GetDataDir())) {
        UserLoginInfo saved;
        saved.userName = QStringToAnsi(account_->currentText());
        saved.password = QStringToAnsi(password_->text());
        saved.savePassword = savePassword_->isChecked() ? 1 : 0;
        saved.autoLogin = 0;
        store.Save(saved);
    }
    busy_ = false;
    animation_->hide();
    QDialog::accept();
}

void CLoginDlg::OnAccountSelected()
{
    const int index = account_->currentIndex();
    if (index < 0)
        return;
    const QString name = account_->itemText(index);
    DbCorvane store;
    UserLoginInfo saved;
    // An account whose row cannot be read shows no password, rather than leave the one of the
    // account picked before next to this name.
    const bool remembered = store.Open(GetDataDir()) && store.Find(QStringToAnsi(name), saved) &&
                            saved.savePassword != 0;
    savePassword_->setChecked(remembered);
    password_->setText(remembered ? AnsiToQString(saved.password) : QString());
    account_->setEditText(name);
}

void CLoginDlg::OnDeleteAccount()
{
    const int index = account_->currentIndex();
    if (index < 0)
        return;
    DbCorvane store;
    if (!store.Open(GetDataDir()))
        return;
    store.Delete(QStringToAnsi(account_->itemText(index)));
    account_->removeItem(index);
    account_->setCurrentIndex(-1);
    ClearFields();
}

void CLoginDlg::OnClearAccounts()
{
    DbCorvane store;
    if (!store.Open(GetDataDir()))
        return;
    store.DeleteAll();
    account_->clear();
    ClearFields();
}

void CLoginDlg::ClearFields()
{
    account_->setEditText(QString());
    password_->clear();
    savePassword_->setChecked(false);
}

void CLoginDlg::SetBusy(bool busy)
{
    busy_ = busy;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(!busy);
    setEnabled(!busy);
    if (busy) {
        animation_->setRange(0, 0); // an endless busy bar
        animation_->show();
        animation_->setEnabled(true);
    } else {
        animation_->setRange(0, 1);
        animation_->hide();
    }
}

void CLoginDlg::JoinWorker()
{
    if (worker_.joinable())
        worker_.join();
}

bool CLoginDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnLogin();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CLoginDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnLogin();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CLoginDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    picture_->setGeometry(0, 0, width(), kBannerHeight);
}

void CLoginDlg::closeEvent(QCloseEvent* event)
{
    // Not while the worker runs: the window must be there to take its hand-back.
    if (busy_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CLoginDlg::reject()
{
    if (!busy_)
        QDialog::reject();
}
