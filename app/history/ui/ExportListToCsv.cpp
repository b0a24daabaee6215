#include "history/ui/ExportListToCsv.h"

#include "history/CsvExport.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/StringTable.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QFileDialog>
#include <QTableWidget>
#include <string>
#include <vector>

namespace {

constexpr int IDS_EMPTY_LIST = 186;
constexpr int IDS_DONE = 167;
constexpr int IDS_SAVE_FAILED = 217;
// A caption reaches the header line with at most this many characters.
constexpr int kCaptionChars = 62;

SaveFileDialogHook& DialogHook()
{
    static SaveFileDialogHook hook;
    return hook;
}

QString AskForPath(const QString& defaultName)
{
    return AskSaveFilePath(defaultName, QStringLiteral("csv"), QStringLiteral("*.csv (*.csv)"));
}

} // namespace

QString AskSaveFilePath(const QString& defaultName, const QString& defaultSuffix, const QString& nameFilter)
{
    if (DialogHook())
        return DialogHook()(defaultName);
    QFileDialog dialog(nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setNameFilter(nameFilter);
    dialog.selectFile(defaultName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void SetSaveFileDialogHook(SaveFileDialogHook hook)
{
    DialogHook() = std::move(hook);
}

QString ExportDateText()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

void ExportListToCsv(const QAbstractItemModel* model, const QString& defaultName, bool refuseWhenEmpty)
{
    if (!model)
        return;
    if (refuseWhenEmpty && model->rowCount() == 0) {
        ShowMessageId(MB_ICONEXCLAMATION, IDS_EMPTY_LIST);
        return;
    }
    const QString path = AskForPath(defaultName);
    if (path.isEmpty())
        return;

    const int columns = model->columnCount();
    std::vector<std::string> captions;
    for (int column = 0; column < columns; ++column) {
        const QString caption = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        captions.push_back(QStringToAnsi(caption.left(kCaptionChars)));
    }
    const int rows = model->rowCount();
    std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        auto& line = cells[static_cast<std::size_t>(row)];
        for (int column = 0; column < columns; ++column)
            line.push_back(QStringToAnsi(model->index(row, column).data(Qt::DisplayRole).toString()));
    }
    if (!WriteCsvFile(QStringToAnsi(path), CsvText(captions, cells))) {
        ShowMessageId(MB_ICONSTOP, IDS_SAVE_FAILED);
        return;
    }
    ShowMessageId(0, IDS_DONE);
}

void ExportListToCsv(const QTableWidget* list, const QString& defaultName, bool refuseWhenEmpty)
{
    ExportListToCsv(list ? list->model() : nullptr, defaultName, refuseWhenEmpty);
}
