#include "ui/poi/CPoiTypeTabWnd.h"

#include "storage/poi/PoiRegistry.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/model/PoiEdits.h"
#include "ui/poi/CPoiTypeEditDlg.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

constexpr int kListId = 1112;
constexpr int kIdRole = Qt::UserRole;

std::string RowId(const QListWidgetItem* row)
{
    return row ? row->data(kIdRole).toString().toStdString() : std::string();
}

} // namespace

CPoiTypeTabWnd::CPoiTypeTabWnd(PoiEdits& edits, std::string mapFolder, QWidget* parent)
    : QWidget(parent), edits_(edits)
{
    setObjectName(QStringLiteral("CPoiTypeTabWnd174"));
    form_ = new CPoiTypeEditDlg(std::move(mapFolder), this);
    form_->SetHandlers({[this] { AddType(); }, [this] { EditType(); }, [this] { DeleteType(); }});
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List%1").arg(kListId));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { ShowSelected(); });
    ReloadList();
}

CPoiTypeTabWnd::~CPoiTypeTabWnd() = default;

void CPoiTypeTabWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    form_->setGeometry(0, 0, width(), CPoiTypeEditDlg::kHeight);
    list_->setGeometry(0, CPoiTypeEditDlg::kHeight, width(), std::max(0, height() - CPoiTypeEditDlg::kHeight));
}

QListWidgetItem* CPoiTypeTabWnd::RowOf(const std::string& typeId) const
{
    for (int i = 0; i < list_->count(); ++i)
        if (RowId(list_->item(i)) == typeId)
            return list_->item(i);
    return nullptr;
}

void CPoiTypeTabWnd::ClearList()
{
    list_->clear();
}

void CPoiTypeTabWnd::ReloadList()
{
    ClearList();
    std::vector<PoiType> types;
    edits_.Registry().ListPoiTypes(types);
    for (const PoiType& type : types) {
        auto* row = new QListWidgetItem(AnsiToQString(type.name), list_);
        row->setData(kIdRole, QString::fromStdString(type.id));
    }
}

void CPoiTypeTabWnd::Changed()
{
    if (typesChanged_)
        typesChanged_();
}

namespace {

PoiType FormValues(const CPoiTypeEditDlg& form)
{
    PoiType type;
    type.name = QStringToAnsi(form.NameEdit()->text());
    type.iconFile = QStringToAnsi(form.IconEdit()->text());
    type.backColor = form.BackColorButton()->Color();
    type.textColor = form.TextColorButton()->Color();
    return type;
}

} // namespace

void CPoiTypeTabWnd::AddType()
{
    PoiType type = FormValues(*form_);
    if (edits_.AddPoiType(type) != PoiEditResult::Done) {
        ShowMessageId(MB_OK | MB_ICONSTOP, res::IDS_SAVE_DB_FAILED);
        return;
    }
    auto* row = new QListWidgetItem(AnsiToQString(type.name), list_);
    row->setData(kIdRole, QString::fromStdString(type.id));
    Changed();
}

void CPoiTypeTabWnd::EditType()
{
    QListWidgetItem* row = list_->currentItem();
    if (!row || !row->isSelected()) {
        ShowMessageId(MB_OK | MB_ICONEXCLAMATION, res::IDS_SELECT_ROW);
        return;
    }
    PoiType edited;
    switch (edits_.EditPoiType(RowId(row), FormValues(*form_), &edited)) {
    case PoiEditResult::NotFound:
        ShowMessage(U("该兴趣点类型已不存在, 列表已刷新."), MB_OK | MB_ICONEXCLAMATION);
        ReloadList();
        return;
    case PoiEditResult::StoreFailed:
        ShowMessageId(MB_OK | MB_ICONSTOP, res::IDS_SAVE_DB_FAILED);
        return;
    case PoiEditResult::Done:
        break;
    }
    row->setText(AnsiToQString(edited.name));
    Changed();
}

void CPoiTypeTabWnd::DeleteType()
{
    QListWidgetItem* row = list_->currentItem();
    if (!row || !row->isSelected()) {
        ShowMessageId(MB_OK | MB_ICONEXCLAMATION, res::IDS_SELECT_ROW);
        return;
    }
    if (edits_.DeletePoiType(RowId(row)) != PoiEditResult::Done) {
        ShowMessageId(MB_OK | MB_ICONSTOP, res::IDS_SAVE_DB_FAILED);
        return;
    }
    delete row;
    Changed();
}

void CPoiTypeTabWnd::ShowSelected()
{
    QListWidgetItem* row = list_->currentItem();
    if (!row || !row->isSelected())
        return;
    PoiType type;
    if (!edits_.Registry().FindPoiType(RowId(row), type))
        return;
    form_->NameEdit()->setText(AnsiToQString(type.name));
    form_->IconEdit()->setText(AnsiToQString(type.iconFile));
    form_->BackColorButton()->SetColor(type.backColor);
    form_->TextColorButton()->SetColor(type.textColor);
}
