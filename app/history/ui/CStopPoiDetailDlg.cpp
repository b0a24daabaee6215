#include "history/ui/CStopPoiDetailDlg.h"

#include "history/ui/ExportListToCsv.h"
#include "history/ui/ReportListView.h"
#include "history/ui/ReportTableModel.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPlaceColumn = 4;

std::vector<ReportColumn> StopColumns()
{
    // The times get the room their 19 characters take in this font.
    return {{LoadStringId(res::IDS_COL_START_TIME), 150, Qt::AlignLeft, ReportSortKind::Text},
            {LoadStringId(res::IDS_COL_END_TIME), 150, Qt::AlignLeft, ReportSortKind::Text},
            {U("兴趣点"), 80, Qt::AlignLeft, ReportSortKind::Text},
            {U("停车时长"), 80, Qt::AlignHCenter, ReportSortKind::Text},
            {LoadStringId(res::IDS_COL_PLACE_NAME), 120, Qt::AlignHCenter, ReportSortKind::Text}};
}

} // namespace

CStopPoiDetailDlg::CStopPoiDetailDlg(const ReportCaches& caches, PlaceNameLookup lookUp, StopPoiItems stops,
                                     QWidget* parent)
    : QDialog(parent), lookUp_(std::move(lookUp)), stops_(std::move(stops))
{
    setObjectName(QStringLiteral("CStopPoiDetailDlg"));
    setWindowTitle(AnsiToQString(StopDetailTitle(caches, stops_.targetId)));
    resize(825, 462); // 550 x 284 dialog units
    model_ = new ReportTableModel(StopColumns(), this);
    list_ = new ReportListView(model_, false, this);
    importButton_ = new QPushButton(U("导入位置描述"), this);
    exportButton_ = new QPushButton(LoadStringId(res::IDS_EXPORT), this);
    closeButton_ = new QPushButton(U("关闭"), this);
    connect(importButton_, &QPushButton::clicked, this, &CStopPoiDetailDlg::OnImportAddress);
    connect(exportButton_, &QPushButton::clicked, this, &CStopPoiDetailDlg::OnExport);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(importButton_);
    buttons->addStretch(1);
    buttons->addWidget(exportButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    FillList();
}

CStopPoiDetailDlg::~CStopPoiDetailDlg() = default;

void CStopPoiDetailDlg::FillList()
{
    model_->Clear();
    std::vector<ReportRow> rows;
    for (const StopItem& stop : stops_.stops)
        rows.push_back(ReportRow{StopDetailCells(stop), {}});
    model_->AppendRows(std::move(rows));
}

void CStopPoiDetailDlg::SetLookingUp(bool lookingUp)
{
    lookingUp_ = lookingUp;
    importButton_->setEnabled(!lookingUp);
    exportButton_->setEnabled(!lookingUp);
    if (lookingUp)
        list_->setCursor(Qt::BusyCursor);
    else
        list_->unsetCursor();
}

void CStopPoiDetailDlg::OnImportAddress()
{
    if (lookingUp_ || stops_.stops.empty() || !lookUp_)
        return;
    std::vector<std::pair<double, double>> positions;
    for (const StopItem& stop : stops_.stops)
        positions.emplace_back(stop.x, stop.y);
    SetLookingUp(true);
    const bool queued = jobs_.Run(
        [this, positions, lookUp = lookUp_](const TransferAbort& stopping, const ReportJobs::Post& post) {
            for (std::size_t i = 0; i < positions.size(); ++i) {
                if (stopping.Aborted())
                    return;
                std::string name;
                if (!lookUp(name, positions[i].first, positions[i].second))
                    continue; // the place text stays as it was
                post([this, i, name] {
                    stops_.stops[i].place = name;
                    model_->SetCell(static_cast<int>(i), kPlaceColumn, name);
                });
            }
        },
        [this] {
            FillList();
            SetLookingUp(false);
        });
    if (!queued)
        SetLookingUp(false);
}

void CStopPoiDetailDlg::OnExport()
{
    ExportListToCsv(model_, windowTitle() + ExportDateText(), false);
}
