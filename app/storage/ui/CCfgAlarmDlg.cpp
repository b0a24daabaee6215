#include "storage/ui/CCfgAlarmDlg.h"

#include "storage/settings/ConfigData.h"

#include <QCheckBox>
#include <QVBoxLayout>

CCfgAlarmDlg::CCfgAlarmDlg(ConfigData& settings, std::string configPath, QWidget* parent)
    : CConfigPage(settings, std::move(configPath), parent)
{
    setWindowTitle(QString::fromUtf8("报警"));
    auto* layout = new QVBoxLayout(this);
    popWnd_ = new QCheckBox(QString::fromUtf8("弹出窗口提示"), this);
    popWnd_->setObjectName(QStringLiteral("check1162"));
    audioRead_ = new QCheckBox(QString::fromUtf8("语音朗读提示"), this);
    audioRead_->setObjectName(QStringLiteral("check1163"));
    layout->addWidget(popWnd_);
    layout->addWidget(audioRead_);
    layout->addStretch();
}

void CCfgAlarmDlg::FillControls()
{
    popWnd_->setChecked(settings_.PopWnd);
    audioRead_->setChecked(settings_.AudioRead);
}

void CCfgAlarmDlg::ReadControls()
{
    settings_.PopWnd = popWnd_->isChecked();
    settings_.AudioRead = audioRead_->isChecked();
}
