#pragma once
// The server page: the location servers, the place-name, device-command and version addresses.

#include "storage/ui/CConfigPage.h"

class QLineEdit;

class CCfgServerDlg : public CConfigPage {
    Q_OBJECT
public:
    CCfgServerDlg(ConfigData& settings, std::string configPath, QWidget* parent = nullptr);

    QLineEdit* HostEdit() const { return host_; }
    QLineEdit* MapDescrUrlEdit() const { return mapDescrUrl_; }
    QLineEdit* DevCmdUrlEdit() const { return devCmdUrl_; }
    QLineEdit* UpdateUrlEdit() const { return updateUrl_; }

protected:
    void FillControls() override;
    void ReadControls() override;

private:
    QLineEdit* host_;
    QLineEdit* mapDescrUrl_;
    QLineEdit* devCmdUrl_;
    QLineEdit* updateUrl_;
};
