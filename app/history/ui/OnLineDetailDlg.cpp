#include "history/ui/OnLineDetailDlg.h"

#include "history/OnlineReport.h"
#include "history/ui/ExportListToCsv.h"
#include "history/ui/ReportListView.h"
#include "history/ui/ReportTableModel.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// 209 x 213 dialog units.
constexpr int kWidth = 314;
constexpr int kHeight = 346;
constexpr int kListWidth = kWidth - 20;

} // namespace

OnLineDetailDlg::OnLineDetailDlg(const ReportCaches& caches, const std::vector<CurrentPos>& positions, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OnLineDetailDlg"));
    setWindowTitle(U("详情"));
    resize(kWidth, kHeight);
    const int columnWidth = (kListWidth - 10) / 2;
    model_ = new ReportTableModel(
        {{LoadStringId(res::IDS_COL_GROUP_NAME), columnWidth, Qt::AlignHCenter, ReportSortKind::Text},
         {LoadStringId(res::IDS_COL_TARGET_NAME), columnWidth, Qt::AlignHCenter, ReportSortKind::Text}},
        this);
    list_ = new ReportListView(model_, false, this);
    std::vector<ReportRow> rows;
    for (OnlineDetailRow& row : OnlineDetailRows(caches, positions))
        rows.push_back(ReportRow{{std::move(row.groupName), std::move(row.targetName)}, {}});
    model_->AppendRows(std::move(rows));

    okButton_ = new QPushButton(U("确定"), this);
    exportButton_ = new QPushButton(LoadStringId(res::IDS_EXPORT), this);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(exportButton_, &QPushButton::clicked, this, &OnLineDetailDlg::OnExport);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportButton_);
    buttons->addWidget(okButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
}

void OnLineDetailDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const int columnWidth = std::max(40, (list_->viewport()->width() - 10) / 2);
    list_->setColumnWidth(0, columnWidth);
    list_->setColumnWidth(1, columnWidth);
}

void OnLineDetailDlg::OnExport()
{
    ExportListToCsv(model_, LoadStringId(res::IDS_ONLINE_REPORT_TAB), true);
}
