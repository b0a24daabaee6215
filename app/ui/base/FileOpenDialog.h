#pragma once
// The system's file-open dialog for picking an existing file. Tests replace it: the hook gets the
// initial folder and the filter and returns the chosen path, or an empty text for a cancel. An
// empty hook restores the real dialog.

#include <QString>
#include <functional>

class QWidget;

// The chosen file's full path; empty when the operator cancelled. `filter` in the dialog's form
// ("GIF (*.gif);;PNG (*.png)").
QString AskForOpenFile(QWidget* parent, const QString& initialFolder, const QString& filter);

using OpenFileDialogHook = std::function<QString(const QString& initialFolder, const QString& filter)>;
void SetOpenFileDialogHook(OpenFileDialogHook hook);
