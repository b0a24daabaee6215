#pragma once
// The general page: the last positions at start, the satellite filter of history tracks, the
// video login at start and the custom target names.

#include "storage/ui/CConfigPage.h"

class QCheckBox;
class QComboBox;

class CCfgNormalDlg : public CConfigPage {
    Q_OBJECT
public:
    CCfgNormalDlg(ConfigData& settings, std::string configPath, QWidget* parent = nullptr);

    QCheckBox* DownLastGpsCheck() const { return downLastGps_; }
    QComboBox* HisStarsList() const { return hisStars_; }
    QCheckBox* LoginVideoCheck() const { return loginVideo_; }
    QCheckBox* DisplayUserNameCheck() const { return displayUserName_; }

protected:
    void FillControls() override;
    void ReadControls() override;

private:
    QCheckBox* downLastGps_;
    QComboBox* hisStars_;
    QCheckBox* loginVideo_;
    QCheckBox* displayUserName_;
};
