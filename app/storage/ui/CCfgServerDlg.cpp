#include "storage/ui/CCfgServerDlg.h"

#include "storage/settings/ConfigData.h"
#include "ui/base/QtText.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

QLineEdit* AddEdit(QFormLayout* form, int controlId, const char* label, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("edit%1").arg(controlId));
    form->addRow(QString::fromUtf8(label), edit);
    return edit;
}

} // namespace

CCfgServerDlg::CCfgServerDlg(ConfigData& settings, std::string configPath, QWidget* parent)
    : CConfigPage(settings, std::move(configPath), parent)
{
    setWindowTitle(QString::fromUtf8("服务器"));
    auto* form = new QFormLayout(this);
    host_ = AddEdit(form, 1177, "登录服务器:", this);
    mapDescrUrl_ = AddEdit(form, 1174, "位置描述地址:", this);
    devCmdUrl_ = AddEdit(form, 1175, "设备指令地址:", this);
    updateUrl_ = AddEdit(form, 1176, "更新地址:", this);
}

void CCfgServerDlg::FillControls()
{
    host_->setText(AnsiToQString(settings_.Host));
    mapDescrUrl_->setText(AnsiToQString(settings_.MapDescrUrl));
    devCmdUrl_->setText(AnsiToQString(settings_.DevCmdUrl));
    updateUrl_->setText(AnsiToQString(settings_.UpdateUrl));
    // Any text change marks the page, but not the filling itself.
    for (QLineEdit* edit : {host_, mapDescrUrl_, devCmdUrl_, updateUrl_})
        connect(edit, &QLineEdit::textChanged, this, [this] { SetModified(true); });
}

void CCfgServerDlg::ReadControls()
{
    settings_.Host = QStringToAnsi(host_->text());
    settings_.MapDescrUrl = QStringToAnsi(mapDescrUrl_->text());
    settings_.DevCmdUrl = QStringToAnsi(devCmdUrl_->text());
    settings_.UpdateUrl = QStringToAnsi(updateUrl_->text());
}
