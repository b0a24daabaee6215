#include "ui/CLumMenuBar.h"

#include "ui/base/ResourceIds.h"

CLumMenuBar::CLumMenuBar(QWidget* parent) : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MenuBar%1").arg(res::ID_VIEW_MENUBAR));
}
