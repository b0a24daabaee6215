#include "history/ui/CTabPoiStopView.h"

#include "history/ui/CReportPoiStop.h"
#include "history/ui/CStopPoiDetailDlg.h"
#include "history/ui/ExportListToCsv.h"
#include "history/ui/ReportListView.h"
#include "history/ui/ReportTableModel.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"

#include <QVBoxLayout>

namespace {

constexpr int kFormHeight = 100;

} // namespace

CTabPoiStopView::CTabPoiStopView(PoiStopReportSources sources, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources))
{
    setObjectName(QStringLiteral("CTabPoiStopView"));
    form_ = new CReportPoiStop(sources_.clock ? sources_.clock() : SystemReportNow(), this);
    form_->setFixedHeight(kFormHeight);
    form_->SetStopsAtPoiCallback([this](const std::string& start, const std::string& end, std::int32_t metres,
                                        std::int32_t minutes) { OnStopsAtPoi(start, end, metres, minutes); });
    form_->SetStopsOutsidePoiCallback([this](const std::string& start, const std::string& end, std::int32_t metres,
                                             std::int32_t minutes) { OnStopsOutsidePoi(start, end, metres, minutes); });
    form_->SetExportCallback([this] { OnExport(); });
    model_ = new ReportTableModel({{U("车牌"), 100, Qt::AlignLeft, ReportSortKind::Text},
                                   {U("统计结果"), 1200, Qt::AlignLeft, ReportSortKind::Text}},
                                  this);
    list_ = new ReportListView(model_, true, this);
    connect(list_, &ReportListView::doubleClicked, this, [this] { ShowStopDetail(list_->FirstSelectedRow()); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(form_);
    layout->addWidget(list_, 1);
}

CTabPoiStopView::~CTabPoiStopView() = default;

void CTabPoiStopView::OnStopsAtPoi(const std::string& start, const std::string& end, std::int32_t metres,
                                   std::int32_t minutes)
{
    Query(PoiStopKind::AtPoi, start, end, metres, minutes);
}

void CTabPoiStopView::OnStopsOutsidePoi(const std::string& start, const std::string& end, std::int32_t metres,
                                        std::int32_t minutes)
{
    Query(PoiStopKind::OutsidePoi, start, end, metres, minutes);
}

void CTabPoiStopView::SetQuerying(bool querying)
{
    querying_ = querying;
    form_->SetBusy(querying);
    if (querying)
        list_->setCursor(Qt::BusyCursor);
    else
        list_->unsetCursor();
}

void CTabPoiStopView::Query(PoiStopKind kind, const std::string& start, const std::string& end, std::int32_t metres,
                            std::int32_t minutes)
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
    stops_.clear();
    list_->ClearSortIndicator();
    // One copy of the points of interest serves every target of this query.
    std::vector<Poi> pois;
    if (sources_.listPois)
        sources_.listPois(pois);
    SetQuerying(true);
    const bool queued = jobs_.Run(
        [this, kind, targets, start, end, metres, minutes, pois = std::move(pois), caches = sources_.caches,
         request = sources_.requestHistory](const TransferAbort& stopping, const ReportJobs::Post& post) mutable {
            const PoiProximity proximity(std::move(pois), metres);
            for (const std::string& id : targets) {
                if (stopping.Aborted())
                    return;
                std::vector<Gpsinfo> points;
                if (request)
                    request(points, id, start, end); // a failure gives no points: "无相关记录！"
                PoiStopWalk walk = WalkPoiStops(points, proximity, kind, minutes);
                std::vector<std::string> cells;
                const bool hasRow = MakePoiStopRow(caches, id, walk.account, cells);
                post([this, id, hasRow, cells = std::move(cells), stops = std::move(walk.stops)]() mutable {
                    // Stored also for a target without a row, as its stops are still known.
                    stops_[id] = StopPoiItems{id, std::move(stops)};
                    if (hasRow)
                        model_->AppendRow(ReportRow{std::move(cells), id});
                });
            }
        },
        [this] { SetQuerying(false); });
    if (!queued)
        SetQuerying(false);
}

StopPoiItems CTabPoiStopView::StopsOf(const std::string& targetId) const
{
    const auto found = stops_.find(targetId);
    return found == stops_.end() ? StopPoiItems{targetId, {}} : found->second;
}

void CTabPoiStopView::ShowStopDetail(int row)
{
    if (row < 0 || row >= model_->rowCount() || model_->ItemData(row).empty())
        return;
    const auto found = stops_.find(model_->ItemData(row));
    if (found == stops_.end())
        return;
    CStopPoiDetailDlg dialog(sources_.caches, sources_.lookUpPlaceName, found->second, this);
    dialog.exec();
}

void CTabPoiStopView::OnExport()
{
    ExportListToCsv(model_, U("网点停车统计") + ExportDateText(), false);
}
