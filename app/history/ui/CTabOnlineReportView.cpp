#include "history/ui/CTabOnlineReportView.h"

#include "history/ui/CReportOnlineFilterDlg.h"
#include "history/ui/ExportListToCsv.h"
#include "history/ui/OnLineDetailDlg.h"
#include "history/ui/ReportListView.h"
#include "history/ui/ReportTableModel.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"

#include <QVBoxLayout>

namespace {

constexpr int kBarHeight = 30;
constexpr int kColumnWidth = 150;

std::vector<ReportColumn> BucketColumns()
{
    const auto column = [](int id, ReportSortKind sort) {
        return ReportColumn{LoadStringId(id), kColumnWidth, Qt::AlignHCenter, sort};
    };
    return {column(res::IDS_COL_BUCKET_CODE, ReportSortKind::Text),
            column(res::IDS_COL_DESCRIPTION, ReportSortKind::Text), column(res::IDS_COL_COUNT, ReportSortKind::Number),
            column(res::IDS_COL_ONLINE_RATE, ReportSortKind::Number)};
}

} // namespace

CTabOnlineReportView::CTabOnlineReportView(OnlineReportSources sources, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources))
{
    setObjectName(QStringLiteral("CTabOnlineReportView"));
    bar_ = new CReportOnlineFilterDlg(this);
    bar_->setFixedHeight(kBarHeight);
    bar_->SetQueryCallback([this] { OnQuery(); });
    bar_->SetExportCallback([this] { OnExport(); });
    model_ = new ReportTableModel(BucketColumns(), this);
    list_ = new ReportListView(model_, true, this);
    connect(list_, &ReportListView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            ShowBucketDetail(index.row());
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);
    layout->addWidget(list_, 1);
}

CTabOnlineReportView::~CTabOnlineReportView() = default;

void CTabOnlineReportView::SetQuerying(bool querying)
{
    querying_ = querying;
    bar_->SetBusy(querying);
    if (querying)
        list_->setCursor(Qt::BusyCursor);
    else
        list_->unsetCursor();
}

void CTabOnlineReportView::OnQuery()
{
    if (querying_)
        return;
    const std::vector<std::string> checked =
        sources_.checkedTargets ? sources_.checkedTargets() : std::vector<std::string>();
    if (checked.empty()) {
        ShowMessageId(MB_ICONEXCLAMATION, res::IDS_NO_TARGET_CHECKED);
        return;
    }
    // Targets no longer in the target cache are not asked for and do not count.
    std::vector<std::string> ids;
    for (const std::string& id : checked) {
        TargetInfo target;
        if (FindReportTarget(sources_.caches, id, target))
            ids.push_back(id);
    }
    model_->Clear();
    buckets_.clear();
    list_->ClearSortIndicator();
    SetQuerying(true);
    const bool queued = jobs_.Run(
        [this, ids, request = sources_.requestLatestPositions, clock = sources_.clock](const TransferAbort& stopping,
                                                                                       const ReportJobs::Post& post) {
            std::vector<CurrentPos> positions;
            if (request && !ids.empty())
                request(positions, ids); // a failure leaves no positions: every bucket empty
            if (stopping.Aborted())
                return;
            OnlineReport report = BuildOnlineReport(positions, clock ? clock() : SystemReportNow());
            post([this, report = std::move(report)]() mutable { TakeReport(std::move(report)); });
        },
        [this] { SetQuerying(false); });
    if (!queued)
        SetQuerying(false);
}

void CTabOnlineReportView::TakeReport(OnlineReport report)
{
    std::vector<ReportRow> rows;
    for (const OnlineBucketRow& row : report.rows)
        rows.push_back(ReportRow{{row.code, row.description, std::to_string(row.count), row.rate}, row.code});
    buckets_ = std::move(report.buckets);
    model_->AppendRows(std::move(rows));
}

void CTabOnlineReportView::OnExport()
{
    ExportListToCsv(model_, LoadStringId(res::IDS_ONLINE_REPORT_TAB), true);
}

std::vector<CurrentPos> CTabOnlineReportView::BucketPositions(const std::string& code) const
{
    const auto found = buckets_.find(code);
    return found == buckets_.end() ? std::vector<CurrentPos>() : found->second;
}

void CTabOnlineReportView::ShowBucketDetail(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    OnLineDetailDlg dialog(sources_.caches, BucketPositions(model_->ItemData(row)), this);
    dialog.exec();
}
