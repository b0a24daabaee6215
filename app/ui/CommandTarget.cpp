#include "ui/CommandTarget.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

namespace {
constexpr const char* kCommandProperty = "corvaneCommandId";
}

int CommandIdOf(const QAction* action)
{
    if (!action)
        return -1;
    const QVariant value = action->property(kCommandProperty);
    return value.isValid() ? value.toInt() : -1;
}

void SetCommandId(QAction* action, int id)
{
    action->setProperty(kCommandProperty, id);
}

void ApplyCommandUpdates(const QList<QAction*>& actions, CommandTarget* target, bool disableIfNoHandler)
{
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu())
            ApplyCommandUpdates(menu->actions(), target, disableIfNoHandler);
        const int id = CommandIdOf(action);
        if (id < 0)
            continue;
        CommandState state;
        if (target && target->UpdateCommand(id, state)) {
            action->setEnabled(state.enabled);
            if (action->isCheckable())
                action->setChecked(state.checked);
            if (state.hasText)
                action->setText(state.text);
        } else if (disableIfNoHandler) {
            action->setEnabled(false);
        }
    }
}
