#pragma once
// The settings sheet: three pages (server, alarm, general) behind a navigation list, with OK,
// Cancel and Apply. Every applied page writes the whole Config.xml.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class CCfgAlarmDlg;
class CCfgNormalDlg;
class CCfgServerDlg;
class CConfigPage;
class ConfigData;
class QListWidget;
class QPushButton;
class QStackedWidget;

// What applying a page changes beyond the file.
struct ConfigFollowUps {
    // The new server list, place-name address and version address into the server profile.
    std::function<void()> serverApplied;
    // The custom-name switch into the data centre, applied to every cached target.
    std::function<void()> normalApplied;
};

class CConfigDlg : public QDialog {
    Q_OBJECT
public:
    // `configPath` is the settings file the pages write (the Config folder + "Config.xml").
    CConfigDlg(ConfigData& settings, std::string configPath, ConfigFollowUps followUps, QWidget* parent = nullptr);

    // Applies every page shown so far; false (the sheet stays open) when one cannot be written.
    bool ApplyShownPages();

    void SetActivePage(int index);
    int ActivePage() const;

    CCfgServerDlg* ServerPage() const { return server_; }
    CCfgAlarmDlg* AlarmPage() const { return alarm_; }
    CCfgNormalDlg* NormalPage() const { return normal_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* ApplyButton() const { return apply_; }

    void accept() override;

private:
    void UpdateApplyButton();

    CCfgServerDlg* server_;
    CCfgAlarmDlg* alarm_;
    CCfgNormalDlg* normal_;
    std::vector<CConfigPage*> pages_;
    QListWidget* navigation_;
    QStackedWidget* stack_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* apply_;
};
