#include "ui/poi/CPoiTabWnd.h"

#include "storage/poi/PoiRegistry.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/model/PoiEdits.h"
#include "ui/poi/CPoiEditDlg.h"
#include "ui/poi/IPoiMap.h"

#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr int kListId = 1112;
constexpr int kIdRole = Qt::UserRole;
constexpr int kMarkRole = Qt::UserRole + 1;

void TellStoreFailed()
{
    ShowMessageId(MB_OK | MB_ICONSTOP, res::IDS_SAVE_DB_FAILED);
}

void TellSelectRow()
{
    ShowMessageId(MB_OK | MB_ICONEXCLAMATION, res::IDS_SELECT_ROW);
}

} // namespace

CPoiTabWnd::CPoiTabWnd(PoiEdits& edits, IPoiMap* map, QWidget* parent) : QWidget(parent), edits_(edits), map_(map)
{
    setObjectName(QStringLiteral("CPoiTabWnd172"));
    form_ = new CPoiEditDlg(this);
    CPoiEditDlg::Handlers handlers;
    handlers.expand = [this](bool expanded) { ResizeForm(expanded); };
    handlers.add = [this] { AddPoi(); };
    handlers.modify = [this] { EditPoi(); };
    handlers.remove = [this] { DeletePoi(); };
    handlers.search = [this](const QString& text) { SearchList(text); };
    QPointer<CPoiEditDlg> form = form_;
    handlers.pickOnMap = [this, form](bool on) {
        if (!map_)
            return;
        if (!on) {
            map_->StopPicking();
            return;
        }
        map_->StartPicking([form](double longitude, double latitude) {
            if (form)
                form->OnMapPoint(longitude, latitude);
        });
    };
    handlers.refreshMap = [this] {
        if (map_)
            map_->RedrawPois();
    };
    form_->SetHandlers(std::move(handlers));
    form_->FillTypeCombo(edits_.Registry());

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List%1").arg(kListId));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { ShowSelected(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { CentreOnPoi(); });
    ReloadList();
    Layout();
}

// A pick still running when the tab goes calls back into nothing: the callback holds the form
// weakly. The map is not asked to stop it, since the frame may be taking the map down as well.
CPoiTabWnd::~CPoiTabWnd() = default;

void CPoiTabWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void CPoiTabWnd::Layout()
{
    const int formHeight = form_->IsExpanded() ? CPoiEditDlg::kExpandedHeight : CPoiEditDlg::kCollapsedHeight;
    form_->setGeometry(0, 0, width(), formHeight);
    list_->setGeometry(0, formHeight, width(), std::max(0, height() - formHeight));
}

void CPoiTabWnd::ResizeForm(bool)
{
    Layout();
}

QListWidgetItem* CPoiTabWnd::AppendRow(const QString& name, const std::string& id)
{
    auto* row = new QListWidgetItem(name, list_);
    row->setData(kIdRole, QString::fromStdString(id));
    return row;
}

std::string CPoiTabWnd::RowId(const QListWidgetItem* row)
{
    return row ? row->data(kIdRole).toString().toStdString() : std::string();
}

bool CPoiTabWnd::IsMarked(const QListWidgetItem* row)
{
    return row && row->data(kMarkRole).toBool();
}

QListWidgetItem* CPoiTabWnd::RowOf(const std::string& poiId) const
{
    for (int i = 0; i < list_->count(); ++i)
        if (RowId(list_->item(i)) == poiId)
            return list_->item(i);
    return nullptr;
}

void CPoiTabWnd::ClearList()
{
    list_->clear();
}

void CPoiTabWnd::ReloadList()
{
    ClearList();
    std::vector<Poi> pois;
    edits_.Registry().ListPois(pois);
    for (const Poi& poi : pois)
        AppendRow(AnsiToQString(poi.name), poi.id);
}

void CPoiTabWnd::RefreshTypeCombo()
{
    const std::string selected = form_->GetTypeId();
    form_->FillTypeCombo(edits_.Registry());
    form_->SelectType(selected);
}

void CPoiTabWnd::AddPoi()
{
    Poi poi;
    QString name;
    if (!form_->ReadValues(name, poi.longitude, poi.latitude))
        return;
    poi.name = QStringToAnsi(name);
    poi.typeId = form_->GetTypeId();
    if (edits_.AddPoi(poi) != PoiEditResult::Done) {
        TellStoreFailed();
        return;
    }
    AppendRow(name, poi.id);
    if (map_)
        map_->DrawPoi(poi);
}

void CPoiTabWnd::EditPoi()
{
    QListWidgetItem* row = list_->currentItem();
    if (!row || !row->isSelected()) {
        TellSelectRow();
        return;
    }
    Poi values;
    QString name;
    if (!form_->ReadValues(name, values.longitude, values.latitude))
        return;
    values.name = QStringToAnsi(name);
    values.typeId = form_->GetTypeId();
    Poi edited;
    switch (edits_.EditPoi(RowId(row), values, &edited)) {
    case PoiEditResult::NotFound:
        // The row names a point the registry no longer has (a download replaced them): the list
        // is shown anew, and the operator chooses again.
        ShowMessage(U("该兴趣点已不存在, 列表已刷新."), MB_OK | MB_ICONEXCLAMATION);
        ReloadList();
        return;
    case PoiEditResult::StoreFailed:
        TellStoreFailed();
        return;
    case PoiEditResult::Done:
        break;
    }
    row->setText(name);
    if (map_)
        map_->DrawPoi(edited);
}

void CPoiTabWnd::DeletePoi()
{
    QListWidgetItem* row = list_->currentItem();
    if (!row || !row->isSelected()) {
        TellSelectRow();
        return;
    }
    const std::string id = RowId(row);
    if (edits_.DeletePoi(id) != PoiEditResult::Done) {
        TellStoreFailed();
        return;
    }
    if (map_)
        map_->RemovePoi(id);
    delete row;
}

void CPoiTabWnd::SearchList(const QString& text)
{
    const QString wanted = text.toUpper();
    QListWidgetItem* last = nullptr;
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* row = list_->item(i);
        const bool marked = !wanted.isEmpty() && row->text().toUpper().contains(wanted);
        row->setData(kMarkRole, marked);
        row->setBackground(marked ? list_->palette().brush(QPalette::Highlight) : QBrush());
        row->setForeground(marked ? list_->palette().brush(QPalette::HighlightedText) : QBrush());
        if (marked)
            last = row;
    }
    if (last)
        list_->scrollToItem(last);
}

void CPoiTabWnd::ShowSelected()
{
    QListWidgetItem* row = list_->currentItem();
    if (!row || !row->isSelected())
        return;
    Poi poi;
    if (!edits_.Registry().FindPoi(RowId(row), poi))
        return;
    form_->ShowValues(AnsiToQString(poi.name), poi.longitude, poi.latitude);
    form_->SelectType(poi.typeId);
}

void CPoiTabWnd::CentreOnPoi()
{
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty() || !map_)
        return;
    Poi poi;
    if (edits_.Registry().FindPoi(RowId(selected.front()), poi))
        map_->CentreOn(poi);
}
