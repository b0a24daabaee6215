#include "startup/CAboutDlg.h"

#include "ui/base/UiResources.h"

#include "ProgramVersion.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

CAboutDlg::CAboutDlg(QString pageUrl, QWidget* parent) : QDialog(parent), pageUrl_(std::move(pageUrl))
{
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(QString::fromUtf8("关于 Corvane"));
    EnsureUiResources();
    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/ui/images/icon128.png")));
    auto* version = new QLabel(QStringLiteral("Corvane Version " CORVANE_VERSION_TEXT), this);
    version->setTextFormat(Qt::PlainText);
    link_ = new QPushButton(pageUrl_, this);
    link_->setObjectName(QStringLiteral("button1041"));
    link_->setFlat(true);
    link_->setCursor(Qt::PointingHandCursor);
    connect(link_, &QPushButton::clicked, this, [this] { QDesktopServices::openUrl(QUrl(pageUrl_)); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(version, 0, 1);
    layout->addWidget(link_, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
}

QString CAboutDlg::DefaultPageUrl()
{
    return QStringLiteral("http://127.0.0.1/");
}
