#include "ui/CLumMenuBar.h"

CLumMenuBar::CLumMenuBar(QWidget* parent) : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MenuBar59398"));
}
