#include "ui/CLumToolbar.h"

#include "ui/CommandTarget.h"
#include "ui/base/StringTable.h"
#include "ui/ToolbarImages.h"

#include <QAction>

CLumToolbar::CLumToolbar(int barId, const QString& caption, QWidget* parent)
    : QToolBar(caption, parent), barId_(barId)
{
    setObjectName(QStringLiteral("ToolBar%1").arg(barId));
    setIconSize(QSize(16, 15));
}

bool CLumToolbar::LoadState(const QString&, int, int)
{
    return true;
}

bool CLumToolbar::SaveState(const QString&, int, int)
{
    return true;
}

QAction* CLumToolbar::InsertCommandButton(int commandId)
{
    auto* action = new QAction(this);
    SetCommandId(action, commandId);
    const ToolbarImages& images = ToolbarImages::Instance();
    action->setIcon(images.Icon(images.GetImageIndex(commandId)));
    const QString tip = CommandTip(commandId);
    action->setText(tip.isEmpty() ? CommandPrompt(commandId) : tip);
    action->setToolTip(tip);
    action->setStatusTip(CommandPrompt(commandId));
    connect(action, &QAction::triggered, this, [this, commandId] { emit commandTriggered(commandId); });
    addAction(action);
    return action;
}
