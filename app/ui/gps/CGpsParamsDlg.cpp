#include "ui/gps/CGpsParamsDlg.h"

#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/StringTable.h"
#include "ui/gps/CKvListCtrl.h"
#include "ui/model/GpsColumnFile.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

constexpr int IDS_NAME = 113;
constexpr int IDS_WIDTH = 114;
constexpr int IDS_SELECT_COLUMN = 115;
constexpr int IDS_RANGE = 116;
constexpr int IDS_BAD_NAME = 135;

constexpr int kCaptionColumn = 0;
constexpr int kWidthColumn = 1;
constexpr int kIdColumn = 2;


QPushButton* AddButton(QBoxLayout* layout, const char* text, QWidget* parent)
{
    auto* button = new QPushButton(U(text), parent);
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

} // namespace

CGpsParamsDlg::CGpsParamsDlg(std::vector<GpsColumn>* columns, QWidget* parent) : QDialog(parent), columns_(columns)
{
    setWindowTitle(U("GPS参数设置"));

    list_ = new CKvListCtrl(this);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->InsertColumn(kCaptionColumn, LoadStringId(IDS_NAME), 150);
    list_->InsertColumn(kWidthColumn, LoadStringId(IDS_WIDTH), 100);
    list_->InsertColumn(kIdColumn, QStringLiteral("ID"), 80);
    if (columns_) {
        for (const GpsColumn& column : *columns_) {
            const int row = list_->InsertItem(list_->ItemCount());
            list_->SetItemText(row, kCaptionColumn, AnsiToQString(column.caption));
            list_->SetItemText(row, kWidthColumn, QString::number(static_cast<unsigned>(column.width)));
            list_->SetItemText(row, kIdColumn, QString::number(column.id));
            QTableWidgetItem* check = list_->item(row, kCaptionColumn);
            check->setFlags(check->flags() | Qt::ItemIsUserCheckable);
            check->setCheckState(column.visible ? Qt::Checked : Qt::Unchecked);
        }
    }

    name_ = new QLineEdit(this);
    width_ = new QLineEdit(this);
    width_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), width_));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(U("名称:"), this), 0, 0);
    fields->addWidget(name_, 0, 1);
    fields->addWidget(new QLabel(U("宽度:"), this), 1, 0);
    fields->addWidget(width_, 1, 1);

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    QPushButton* modify = AddButton(side, "修改", this);
    QPushButton* up = AddButton(side, "上移", this);
    QPushButton* down = AddButton(side, "下移", this);
    reset_ = AddButton(side, "重置", this);
    // The button has no action; it stays visible but cannot be pressed.
    reset_->setEnabled(false);
    side->addStretch();
    QPushButton* save = AddButton(side, "保存", this);
    QPushButton* cancel = AddButton(side, "取消", this);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(side);
    resize(560, 420);

    connect(modify, &QPushButton::clicked, this, &CGpsParamsDlg::OnModify);
    connect(up, &QPushButton::clicked, this, &CGpsParamsDlg::OnMoveUp);
    connect(down, &QPushButton::clicked, this, &CGpsParamsDlg::OnMoveDown);
    connect(save, &QPushButton::clicked, this, &CGpsParamsDlg::OnSave);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row) { FillFields(row); });
    connect(list_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { FillFields(item->row()); });
    connect(list_, &QTableWidget::itemSelectionChanged, this, [this] { FillFields(SelectedRow()); });
}

void CGpsParamsDlg::FillFields(int row)
{
    if (row < 0 || row >= list_->ItemCount())
        return;
    name_->setText(list_->ItemText(row, kCaptionColumn));
    width_->setText(list_->ItemText(row, kWidthColumn));
}

int CGpsParamsDlg::SelectedRow() const
{
    const std::vector<int> rows = list_->SelectedRows();
    return rows.empty() ? -1 : rows.front();
}

void CGpsParamsDlg::SelectRow(int row)
{
    list_->clearSelection();
    list_->setCurrentCell(row, kCaptionColumn);
    list_->selectRow(row);
    list_->scrollToItem(list_->item(row, kCaptionColumn));
}

void CGpsParamsDlg::OnModify()
{
    const int width = width_->text().toInt();
    if (width < kMinWidth || width > kMaxWidth) {
        ShowMessage(QString::asprintf(LoadStringId(IDS_RANGE).toUtf8().constData(), kMinWidth, kMaxWidth),
                    MB_ICONEXCLAMATION);
        return;
    }
    const int row = SelectedRow();
    if (row < 0) {
        ShowMessageId(MB_ICONEXCLAMATION, IDS_SELECT_COLUMN);
        return;
    }
    // The caption names the column's element in the settings file; one that cannot name an
    // element would make the whole file unreadable, and every column would fall back to the
    // built-in table.
    const QString caption = name_->text();
    if (!IsStorableCaption(QStringToAnsi(caption))) {
        ShowMessageId(MB_ICONEXCLAMATION, IDS_BAD_NAME);
        return;
    }
    const QSignalBlocker blocker(list_);
    list_->SetItemText(row, kCaptionColumn, caption);
    list_->SetItemText(row, kWidthColumn, QString::number(static_cast<unsigned>(width)));
}

void CGpsParamsDlg::OnMoveUp()
{
    Move(-1);
}

void CGpsParamsDlg::OnMoveDown()
{
    Move(1);
}

void CGpsParamsDlg::Move(int step)
{
    const int row = SelectedRow();
    if (row < 0) {
        ShowMessageId(MB_ICONEXCLAMATION, IDS_SELECT_COLUMN);
        return;
    }
    const int target = row + step;
    if (target < 0 || target >= list_->ItemCount()) {
        QApplication::beep();
        return;
    }
    {
        const QSignalBlocker blocker(list_);
        for (int column = 0; column < list_->ColumnCount(); ++column) {
            QTableWidgetItem* a = list_->takeItem(row, column);
            QTableWidgetItem* b = list_->takeItem(target, column);
            list_->setItem(row, column, b);
            list_->setItem(target, column, a);
        }
    }
    SelectRow(target);
}

void CGpsParamsDlg::OnSave()
{
    if (columns_) {
        columns_->clear();
        for (int row = 0; row < list_->ItemCount(); ++row) {
            GpsColumn column;
            column.caption = QStringToAnsi(list_->ItemText(row, kCaptionColumn));
            column.width = list_->ItemText(row, kWidthColumn).toInt();
            column.id = list_->ItemText(row, kIdColumn).toInt();
            const QTableWidgetItem* check = list_->item(row, kCaptionColumn);
            column.visible = check && check->checkState() == Qt::Checked ? 1 : 0;
            columns_->push_back(std::move(column));
        }
    }
    accept();
}
