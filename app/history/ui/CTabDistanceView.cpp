#include "history/ui/CTabDistanceView.h"

#include "history/MileageReport.h"
#include "history/ui/CReportDistanceDlg.h"
#include "history/ui/ExportListToCsv.h"
#include "history/ui/ReportListView.h"
#include "history/ui/ReportTableModel.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"

#include <QVBoxLayout>

namespace {

constexpr int kBarHeight = 100;

std::vector<ReportColumn> MileageColumns()
{
    const auto text = [](int id, int width) {
        return ReportColumn{LoadStringId(id), width, Qt::AlignLeft, ReportSortKind::Text};
    };
    const auto number = [](int id, int width) {
        return ReportColumn{LoadStringId(id), width, Qt::AlignLeft, ReportSortKind::Number};
    };
    // The names sort as text, the times as their texts (which sort in time order), the readings
    // as numbers ("-" counts 0).
    return {text(res::IDS_COL_TARGET_NAME, 100),     text(res::IDS_COL_GROUP_NAME, 100),
            text(res::IDS_COL_START_TIME, 150),      text(res::IDS_COL_END_TIME, 150),
            number(res::IDS_COL_START_KM, 100),      number(res::IDS_COL_END_KM, 100),
            number(res::IDS_COL_KM_DIFFERENCE, 100), number(res::IDS_COL_DEVICE_KM, 150)};
}

} // namespace

CTabDistanceView::CTabDistanceView(MileageReportSources sources, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources))
{
    setObjectName(QStringLiteral("CTabDistanceView"));
    bar_ = new CReportDistanceDlg(sources_.clock ? sources_.clock() : SystemReportNow(), this);
    bar_->setFixedHeight(kBarHeight);
    bar_->SetQueryCallback([this](const std::string& start, const std::string& end) { OnQuery(start, end); });
    bar_->SetExportCallback([this] { OnExport(); });
    model_ = new ReportTableModel(MileageColumns(), this);
    list_ = new ReportListView(model_, true, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);
    layout->addWidget(list_, 1);
}

CTabDistanceView::~CTabDistanceView() = default;

void CTabDistanceView::SetQuerying(bool querying)
{
    querying_ = querying;
    bar_->SetBusy(querying);
    if (querying)
        list_->setCursor(Qt::BusyCursor);
    else
        list_->unsetCursor();
}

void CTabDistanceView::OnQuery(const std::string& start, const std::string& end)
{
    if (querying_)
        return;
    const std::vector<std::string> targets =
        sources_.checkedTargets ? sources_.checkedTargets() : std::vector<std::string>();
    if (targets.empty()) {
        ShowMessageId(MB_ICONEXCLAMATION, res::IDS_NO_TARGET_CHECKED);
        return;
    }
    model_->Clear();
    list_->ClearSortIndicator();
    SetQuerying(true);
    const bool queued = jobs_.Run(
        [this, targets, start, end, caches = sources_.caches,
         request = sources_.requestMileage](const TransferAbort& stopping, const ReportJobs::Post& post) {
            for (const std::string& id : targets) {
                if (stopping.Aborted())
                    return;
                // A failed request leaves the statistics empty: the row shows "-".
                MileageStat stat;
                if (request)
                    request(stat, id, start, end);
                MileageRow row;
                if (MakeMileageRow(caches, id, stat, row))
                    post([this, row = ReportRow{std::move(row.cells), id}]() mutable {
                        model_->AppendRow(std::move(row));
                    });
            }
        },
        [this] { SetQuerying(false); });
    if (!queued)
        SetQuerying(false);
}

void CTabDistanceView::OnExport()
{
    ExportListToCsv(model_, LoadStringId(res::IDS_MILEAGE_REPORT_TAB) + ExportDateText(), false);
}
