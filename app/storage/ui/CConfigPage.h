#pragma once
// One page of the settings sheet: it fills its controls from the settings when first shown and
// copies them back, writes Config.xml and runs its follow-up when applied.

#include <QWidget>
#include <functional>
#include <string>

class ConfigData;

class CConfigPage : public QWidget {
    Q_OBJECT
public:
    CConfigPage(ConfigData& settings, std::string configPath, QWidget* parent = nullptr);

    // Fills the controls from the settings; the sheet calls it once, when the page is first shown.
    void InitPage();
    bool IsInitialised() const { return initialised_; }

    // Copies the controls into the settings and writes the whole settings file; on success runs
    // the follow-up. False when the file cannot be written (the sheet stays open; the settings
    // in memory keep the new values).
    bool Apply();

    bool IsModified() const { return modified_; }
    void SetModified(bool modified);

    // What the page changes beyond the file once it is written.
    void SetFollowUp(std::function<void()> followUp) { followUp_ = std::move(followUp); }

signals:
    void modifiedChanged(bool modified);

protected:
    virtual void FillControls() = 0;
    virtual void ReadControls() = 0;

    ConfigData& settings_;

private:
    std::string configPath_;
    std::function<void()> followUp_;
    bool initialised_ = false;
    bool modified_ = false;
};
