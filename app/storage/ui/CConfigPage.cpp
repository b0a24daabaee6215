#include "storage/ui/CConfigPage.h"

#include "storage/settings/ConfigData.h"

CConfigPage::CConfigPage(ConfigData& settings, std::string configPath, QWidget* parent)
    : QWidget(parent), settings_(settings), configPath_(std::move(configPath))
{
}

void CConfigPage::InitPage()
{
    if (initialised_)
        return;
    FillControls();
    initialised_ = true;
}

bool CConfigPage::Apply()
{
    ReadControls();
    if (!settings_.Save(configPath_))
        return false;
    if (followUp_)
        followUp_();
    SetModified(false);
    return true;
}

void CConfigPage::SetModified(bool modified)
{
    if (modified_ == modified)
        return;
    modified_ = modified;
    emit modifiedChanged(modified);
}
