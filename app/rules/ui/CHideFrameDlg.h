#pragma once
// The invisible owner of the alarm pop-up: it keeps the pop-up off the task bar and is never
// shown.

#include <QDialog>

class CHideFrameDlg : public QDialog {
    Q_OBJECT
public:
    // The one owner dialog, made hidden on first use.
    static CHideFrameDlg& Instance();
    // Deletes it (at program exit, after the pop-up).
    static void DestroyInstance();

private:
    CHideFrameDlg();
};
