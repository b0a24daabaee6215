#include "ui/CLumMenuBar.h"

CLumMenuBar::CLumMenuBar(QWidget* parent) : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MenuBar59398"));
}

bool CLumMenuBar::LoadState(const QString&, int, int)
{
    return true;
}

bool CLumMenuBar::SaveState(const QString&, int, int)
{
    return true;
}
