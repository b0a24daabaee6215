#include "ui/map/MapMarkerMenu.h"

#include "ui/CommandTarget.h"
#include "ui/base/ResourceIds.h"

#include <QAction>
#include <QMenu>

namespace {

struct MenuItem {
    int id; // 0: a separator
    const char* text;
};

constexpr MenuItem kItems[] = {
    {res::ID_MAPMENU_UNMONITOR, "取消监控"},
    {res::ID_MAPMENU_LOCK, "锁定目标"},
    {0, nullptr},
    {res::ID_MAPMENU_HISTORY, "查看轨迹"},
    {0, nullptr},
    {res::ID_MAPMENU_SMS, "发送短信"},
    {res::ID_MAPMENU_DEVICE_COMMAND, "发送设备指令"},
    {0, nullptr},
    {res::ID_MAPMENU_RULES, "规则"},
    {res::ID_MAPMENU_ICONS, "图标"},
};

} // namespace

void FillMapMarkerMenu(QMenu* menu)
{
    for (const MenuItem& item : kItems) {
        if (item.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(item.text));
        SetCommandId(action, item.id);
    }
}
