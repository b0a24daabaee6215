#include "storage/ui/CCfgNormalDlg.h"

#include "storage/settings/ConfigData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

CCfgNormalDlg::CCfgNormalDlg(ConfigData& settings, std::string configPath, QWidget* parent)
    : CConfigPage(settings, std::move(configPath), parent)
{
    setWindowTitle(QString::fromUtf8("常规"));
    auto* form = new QFormLayout(this);
    downLastGps_ = new QCheckBox(QString::fromUtf8("启动后加载最后位置数据"), this);
    downLastGps_->setObjectName(QStringLiteral("check1162"));
    hisStars_ = new QComboBox(this);
    hisStars_->setObjectName(QStringLiteral("combo1178"));
    loginVideo_ = new QCheckBox(QString::fromUtf8("启动后登录视频服务器"), this);
    loginVideo_->setObjectName(QStringLiteral("check1163"));
    displayUserName_ = new QCheckBox(QString::fromUtf8("优先显示目标自定义名称"), this);
    displayUserName_->setObjectName(QStringLiteral("check1164"));
    form->addRow(downLastGps_);
    form->addRow(QString::fromUtf8("轨迹过滤星数:"), hisStars_);
    form->addRow(loginVideo_);
    form->addRow(displayUserName_);
}

void CCfgNormalDlg::FillControls()
{
    hisStars_->addItem(QString::fromUtf8("不过滤"));
    for (int stars = 1; stars <= 8; ++stars)
        hisStars_->addItem(QString::number(stars) + QString::fromUtf8("颗星"));
    // A stored count outside the list selects nothing; applying then stores -1 (filter off).
    hisStars_->setCurrentIndex(settings_.HisStars >= 0 && settings_.HisStars < hisStars_->count() ? settings_.HisStars
                                                                                                 : -1);
    downLastGps_->setChecked(settings_.DownLastGps);
    loginVideo_->setChecked(settings_.LoginVideo);
    displayUserName_->setChecked(settings_.DisplayUserName);
    // Only these two mark the page; the other check boxes wait for OK or another change.
    connect(downLastGps_, &QCheckBox::clicked, this, [this] { SetModified(true); });
    connect(hisStars_, &QComboBox::currentIndexChanged, this, [this] { SetModified(true); });
}

void CCfgNormalDlg::ReadControls()
{
    settings_.DownLastGps = downLastGps_->isChecked();
    settings_.HisStars = hisStars_->currentIndex();
    settings_.LoginVideo = loginVideo_->isChecked();
    settings_.DisplayUserName = displayUserName_->isChecked();
}
