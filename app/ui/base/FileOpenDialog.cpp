#include "ui/base/FileOpenDialog.h"

#include <QFileDialog>

namespace {

OpenFileDialogHook& Hook()
{
    static OpenFileDialogHook hook;
    return hook;
}

} // namespace

QString AskForOpenFile(QWidget* parent, const QString& initialFolder, const QString& filter)
{
    if (Hook())
        return Hook()(initialFolder, filter);
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(initialFolder);
    dialog.setNameFilter(filter);
    dialog.setOption(QFileDialog::ReadOnly, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

void SetOpenFileDialogHook(OpenFileDialogHook hook)
{
    Hook() = std::move(hook);
}
