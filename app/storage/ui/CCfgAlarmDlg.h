#pragma once
// The alarm page: the pop-up window and the voice prompt switches. Its check boxes do not mark
// the page; they are written when the sheet is closed with OK or another change is applied.

#include "storage/ui/CConfigPage.h"

class QCheckBox;

class CCfgAlarmDlg : public CConfigPage {
    Q_OBJECT
public:
    CCfgAlarmDlg(ConfigData& settings, std::string configPath, QWidget* parent = nullptr);

    QCheckBox* PopWndCheck() const { return popWnd_; }
    QCheckBox* AudioReadCheck() const { return audioRead_; }

protected:
    void FillControls() override;
    void ReadControls() override;

private:
    QCheckBox* popWnd_;
    QCheckBox* audioRead_;
};
