#include "ui/tree/CSearchDlg.h"

#include "live/PositionCache.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/gps/CKvListCtrl.h"
#include "ui/tree/CTargetTree.h"
#include "ui/tree/TargetTreeItem.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kListId = 1112;
constexpr int kSelectId = 1160;
constexpr int kCloseId = 1122;


} // namespace

CSearchDlg::CSearchDlg(const PositionCache* positions, GpsCellSources cells, QWidget* parent)
    : QDialog(parent), positions_(positions), cells_(std::move(cells))
{
    setObjectName(QStringLiteral("SearchDlg%1").arg(res::IDD_SEARCH));
    setWindowTitle(U("搜索结果"));
    setModal(false);

    list_ = new CKvListCtrl(this);
    list_->setObjectName(QStringLiteral("List%1").arg(kListId));
    list_->InsertColumn(0, U("名称"), 60);
    list_->InsertColumn(1, U("速度"), 40);
    list_->InsertColumn(2, U("定位时间"), 120);
    list_->InsertColumn(3, U("状态"), 120);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);

    select_ = new QPushButton(U("选择"), this);
    select_->setObjectName(QStringLiteral("Button%1").arg(kSelectId));
    close_ = new QPushButton(U("关闭"), this);
    close_->setObjectName(QStringLiteral("Button%1").arg(kCloseId));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(select_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    resize(380, 260);

    connect(select_, &QPushButton::clicked, this, [this] { LocateSelected(); });
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { LocateSelected(); });
    // Closing only hides the window; the frame keeps it for the next search.
    connect(close_, &QPushButton::clicked, this, [this] { hide(); });
}

CSearchDlg::~CSearchDlg()
{
    ClearRows();
}

void CSearchDlg::PlaceBeside(const QWidget* mapView)
{
    if (!mapView)
        return;
    const QPoint topRight = mapView->mapToGlobal(QPoint(mapView->width(), 0));
    move(topRight.x() - width(), topRight.y());
}

void CSearchDlg::AddTarget(const TargetInfo& target)
{
    Gpsinfo position;
    if (positions_)
        positions_->Get(target.id, &position);
    const int row = list_->InsertItem(list_->ItemCount());
    list_->SetItemText(row, 0, AnsiToQString(target.DisplayName()));
    list_->SetItemText(row, 1, AnsiToQString(FormatSpeed(position)));
    list_->SetItemText(row, 2, AnsiToQString(FormatGpsTime(position)));
    list_->SetItemText(row, 3, AnsiToQString(FormatStatus(position, cells_)));
    list_->SetItemData(row, target.id);
}

void CSearchDlg::ClearRows()
{
    if (list_)
        list_->DeleteAllItems();
}

void CSearchDlg::LocateSelected()
{
    const std::vector<int> rows = list_->SelectedRows();
    if (rows.empty() || !tree_)
        return;
    QTreeWidgetItem* item = tree_->FindItem(tree_->RootItem(), list_->ItemData(rows.front()), kTreeTargetItem);
    if (item)
        tree_->SelectItem(item);
}
