#pragma once
// The program's tool bar: its buttons are the ones the program inserts at every start; the bar
// keeps none of its own state between runs (its place in the docking layout is the frame's).

#include <QString>
#include <QToolBar>

class CLumToolbar : public QToolBar {
    Q_OBJECT
public:
    CLumToolbar(int barId, const QString& caption, QWidget* parent = nullptr);

    int BarId() const { return barId_; }

    // The bar's own button state is never read or written: both answer true at once.
    virtual bool LoadState(const QString& profile, int index, int id);
    virtual bool SaveState(const QString& profile, int index, int id);

    // Whether the bar appears in the frame's list of tool bars.
    virtual bool AllowShowOnList() const { return true; }
    // Whether the operator may move or remove its buttons with the Alt key.
    virtual bool AllowAltCustomization() const { return true; }

    // Appends a button for a command, with the shared picture of the command, its tool tip and
    // its status-bar prompt. Pressing it emits commandTriggered.
    QAction* InsertCommandButton(int commandId);

signals:
    void commandTriggered(int commandId);

private:
    int barId_;
};
