#pragma once
// The "导出" button of every result list: asks for a file with a save dialog and writes the
// header captions and the rows as the list shows them (in its present order) as comma-separated
// text in code page 936.

#include <QString>
#include <functional>

class QAbstractItemModel;
class QTableWidget;

// Exports the model of a list (its horizontal header captions and every row). Lists that
// refuse an empty export show "数据为空" instead of the dialog. Modal; user-interface thread.
void ExportListToCsv(const QAbstractItemModel* model, const QString& defaultName, bool refuseWhenEmpty);
void ExportListToCsv(const QTableWidget* list, const QString& defaultName, bool refuseWhenEmpty);

// The local date as "%04d%02d%02d", which most lists append to their default name.
QString ExportDateText();

// Tests replace the save dialog: the hook gets the proposed file name and returns the chosen
// path, empty for a cancelled dialog. An empty hook restores the real dialog.
using SaveFileDialogHook = std::function<QString(const QString& defaultName)>;
void SetSaveFileDialogHook(SaveFileDialogHook hook);

// The same save dialog (or the hook) for a file of another kind: the chosen path, empty for a
// cancelled dialog. `nameFilter` as the dialog takes it ("*.png (*.png)").
QString AskSaveFilePath(const QString& defaultName, const QString& defaultSuffix, const QString& nameFilter);
