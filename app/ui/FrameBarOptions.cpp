#include "ui/FrameBarOptions.h"

#include "ui/ApplicationLook.h"

#include <QSettings>

namespace {

constexpr const char* kTextLabels = "Customize/TextLabels";
constexpr const char* kLargeIcons = "Customize/LargeIcons";
constexpr const char* kScreenTips = "Customize/ScreenTips";
constexpr const char* kMenuAnimations = "Customize/MenuAnimations";
constexpr const char* kKeysInTips = "Customize/KeysInTips";
constexpr const char* kKeys = "Customize/Keys";

} // namespace

BarOptions ReadBarOptions()
{
    const auto settings = OpenWorkspaceSettings();
    const BarOptions defaults;
    BarOptions options;
    options.textLabels = settings->value(QString::fromLatin1(kTextLabels), defaults.textLabels).toBool();
    options.largeIcons = settings->value(QString::fromLatin1(kLargeIcons), defaults.largeIcons).toBool();
    options.screenTips = settings->value(QString::fromLatin1(kScreenTips), defaults.screenTips).toBool();
    options.menuAnimations = settings->value(QString::fromLatin1(kMenuAnimations), defaults.menuAnimations).toBool();
    options.keysInTips = settings->value(QString::fromLatin1(kKeysInTips), defaults.keysInTips).toBool();
    settings->beginGroup(QString::fromLatin1(kKeys));
    for (const QString& name : settings->childKeys()) {
        bool ok = false;
        const int id = name.toInt(&ok);
        const QString key = settings->value(name).toString();
        if (ok && id > 0 && !key.isEmpty())
            options.keys[id] = key;
    }
    settings->endGroup();
    return options;
}

void WriteBarOptions(const BarOptions& options)
{
    const auto settings = OpenWorkspaceSettings();
    settings->setValue(QString::fromLatin1(kTextLabels), options.textLabels);
    settings->setValue(QString::fromLatin1(kLargeIcons), options.largeIcons);
    settings->setValue(QString::fromLatin1(kScreenTips), options.screenTips);
    settings->setValue(QString::fromLatin1(kMenuAnimations), options.menuAnimations);
    settings->setValue(QString::fromLatin1(kKeysInTips), options.keysInTips);
    settings->remove(QString::fromLatin1(kKeys));
    settings->beginGroup(QString::fromLatin1(kKeys));
    for (const auto& [id, key] : options.keys)
        settings->setValue(QString::number(id), key);
    settings->endGroup();
}
