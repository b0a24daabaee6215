#include "ui/ApplicationLook.h"

#include "ui/base/ResourceIds.h"

#include <QApplication>
#include <QPalette>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

namespace {

constexpr const char* kOrganization = "BCGP AppWizard-Generated Applications";
constexpr const char* kApplication = "Corvane";
constexpr const char* kSection = "Settings";
constexpr const char* kLookValue = "ApplicationLook";

struct Look {
    const char* style; // Qt style key
    QRgb window;       // window colour of the palette; 0 keeps the style's own palette
};

// In command order: Office 2000, Office XP, Office 2003, Windows native, Visual Studio 2005,
// Office 2007 blue, black, silver, aqua, Visual Studio 2008, Visual Studio 2010, Office 2010
// blue, black, silver, Windows 7.
constexpr Look kLooks[15] = {
    {"Windows", 0},         {"Windows", 0xFFECE9D8}, {"Fusion", 0xFFD6E4F5}, {"Fusion", 0},
    {"Fusion", 0xFFEEEDE5}, {"Fusion", 0xFFC4D9F1},  {"Fusion", 0xFF535353}, {"Fusion", 0xFFD8DCE3},
    {"Fusion", 0xFFCAD8E4}, {"Fusion", 0xFFE9ECEE},  {"Fusion", 0xFF9BA7B7}, {"Fusion", 0xFFCFDDEE},
    {"Fusion", 0xFF6A6A6A}, {"Fusion", 0xFFE9EDF1},  {"Fusion", 0xFFDCE6F4},
};

int g_currentLook = -1;

} // namespace

std::unique_ptr<QSettings> OpenWorkspaceSettings()
{
    auto settings = std::make_unique<QSettings>(QString::fromLatin1(kOrganization), QString::fromLatin1(kApplication));
    settings->beginGroup(QString::fromLatin1(kSection));
    return settings;
}

int ReadApplicationLook()
{
    bool ok = false;
    const int value = OpenWorkspaceSettings()->value(QString::fromLatin1(kLookValue)).toInt(&ok);
    return ok ? value : res::ID_VIEW_APPLOOK_OFFICE_2007_BLUE;
}

void WriteApplicationLook(int commandId)
{
    OpenWorkspaceSettings()->setValue(QString::fromLatin1(kLookValue), commandId);
}

void ApplyApplicationLook(int index, int commandId)
{
    if (index >= 0 && index < 15 && qApp) {
        const Look& look = kLooks[index];
        if (QStyle* style = QStyleFactory::create(QString::fromLatin1(look.style)))
            QApplication::setStyle(style);
        QApplication::setPalette(look.window ? QPalette(QColor::fromRgb(look.window))
                                             : QApplication::style()->standardPalette());
        g_currentLook = index;
    }
    WriteApplicationLook(commandId);
}

int CurrentLookIndex()
{
    return g_currentLook;
}
