#pragma once
// Command routing of the windows: menu items and tool bar buttons carry a command id; before a
// menu or a bar is shown, the window that handles the commands says which are enabled, checked
// or relabelled. A command that no window handles is shown disabled.

#include <QList>
#include <QString>

class QAction;

struct CommandState {
    bool enabled = true;
    bool checked = false;
    bool hasText = false; // the handler relabels the item with `text`
    QString text;
};

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Fills the state of a command the target handles; false when it has no handler for `id`.
    virtual bool UpdateCommand(int id, CommandState& state) = 0;
    // Runs the command's handler; false when the target has none.
    virtual bool RunCommand(int id) = 0;
};

// The command id an action carries, -1 when it carries none.
int CommandIdOf(const QAction* action);
void SetCommandId(QAction* action, int id);

// One update pass over `actions` (sub-menus included): each command's state comes from
// `target`; a command without a handler there is disabled when `disableIfNoHandler` is set.
void ApplyCommandUpdates(const QList<QAction*>& actions, CommandTarget* target, bool disableIfNoHandler);
