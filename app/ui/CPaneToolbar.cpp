#include "ui/CPaneToolbar.h"

#include "ui/CommandTarget.h"

CPaneToolbar::CPaneToolbar(int barId, QWidget* parent) : CLumToolbar(barId, QString(), parent)
{
    setMovable(false);
}

void CPaneToolbar::OnUpdateCmdUI(bool disableIfNoHandler)
{
    QWidget* window = owner_ ? owner_.data() : parentWidget();
    ApplyCommandUpdates(actions(), dynamic_cast<CommandTarget*>(window), disableIfNoHandler);
}
