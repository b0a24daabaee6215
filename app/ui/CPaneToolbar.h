#pragma once
// The tool bar inside a docking pane: its buttons are enabled and checked by the pane's own
// command handlers, and it stays out of the frame's tool bar list and customisation.

#include "ui/CLumToolbar.h"

#include <QPointer>

class CPaneToolbar : public CLumToolbar {
    Q_OBJECT
public:
    explicit CPaneToolbar(int barId, QWidget* parent = nullptr);

    // The window whose command handlers update the buttons; without one, the parent's.
    void SetOwner(QWidget* owner) { owner_ = owner; }
    QWidget* Owner() const { return owner_; }

    // One update pass over the buttons with the owner (else the parent) as the command target;
    // a target that is not a CommandTarget handles nothing.
    void OnUpdateCmdUI(bool disableIfNoHandler);

    bool AllowShowOnList() const override { return false; }
    bool AllowAltCustomization() const override { return false; }

private:
    QPointer<QWidget> owner_;
};
