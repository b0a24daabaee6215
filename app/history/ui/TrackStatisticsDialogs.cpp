#include "history/ui/TrackStatisticsDialogs.h"

#include "history/ui/ExportListToCsv.h"
#include "history/ui/ReportListView.h"
#include "history/ui/ReportTableModel.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

namespace {

std::string Narrow(const QString& text)
{
    return QStringToAnsi(text);
}

std::string SpeedText(double speed)
{
    char text[64];
    std::snprintf(text, sizeof text, "%0.2f km/h", speed);
    return text;
}

std::string KmText(double km)
{
    char text[64];
    std::snprintf(text, sizeof text, "%0.2f km", km);
    return text;
}

ReportColumn Column(int stringId, int width, ReportSortKind sort = ReportSortKind::Text)
{
    return ReportColumn{LoadStringId(stringId), width, Qt::AlignLeft, sort};
}

std::vector<ReportColumn> TargetColumns()
{
    return {Column(res::IDS_HISTORY_COL_NAME, 100), Column(res::IDS_COL_GROUP_NAME, 150),
            Column(res::IDS_COL_DEVICE_NO, 100),    Column(res::IDS_COL_SIM_NO, 100),
            Column(res::IDS_COL_START_TIME, 150),   Column(res::IDS_COL_END_TIME, 150)};
}

void AppendTargetCells(ReportCells& cells, const HistoryTargetTexts& target, const std::string& start,
                       const std::string& end)
{
    for (const std::string* text : {&target.name, &target.group, &target.devNo, &target.simNo, &start, &end})
        cells.Append(*text);
}

} // namespace

QString FormatDuration(std::int64_t seconds)
{
    const bool negative = seconds < 0;
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(seconds + 1)) + 1 : static_cast<std::uint64_t>(seconds);
    // The table's "%d" fields in their order: hours, minutes, seconds.
    QString text = LoadStringId(res::IDS_HISTORY_DURATION);
    const std::uint64_t fields[] = {magnitude / 3600, magnitude % 3600 / 60, magnitude % 60};
    qsizetype from = 0;
    for (std::uint64_t field : fields) {
        const qsizetype at = text.indexOf(QStringLiteral("%d"), from);
        if (at < 0)
            break;
        const QString number = QString::number(field);
        text.replace(at, 2, number);
        from = at + number.size();
    }
    return negative ? QStringLiteral("-") + text : text;
}

CTrackStatDlg::CTrackStatDlg(const QString& title, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    resize(900, 420);
    exportButton_ = new QPushButton(LoadStringId(res::IDS_HISTORY_EXPORT), this);
    auto* ok = new QPushButton(LoadStringId(144), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(exportButton_, &QPushButton::clicked, this, &CTrackStatDlg::OnExport);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportButton_);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons, 0);
}

void CTrackStatDlg::OnExport()
{
    ExportListToCsv(model_, windowTitle(), true);
}

CStopListDlg::CStopListDlg(const QString& title, const HistoryStore& store, const HistoryTargetSources& sources,
                           bool bySpeed, QWidget* parent)
    : CTrackStatDlg(title, parent)
{
    std::vector<ReportColumn> columns = TargetColumns();
    columns.push_back(Column(res::IDS_STAT_STOPPED_TIME, 100));
    model_ = new ReportTableModel(std::move(columns), this);
    list_ = new ReportListView(model_, true, this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, list_, 1);
    if (bySpeed)
        CollectSpeedStops(store.TargetId(), store.Records(), stops_);
    else
        CollectIgnitionStops(store.TargetId(), store.Records(), stops_);
    const HistoryTargetTexts target = LookUpTargetTexts(sources, store.TargetId());
    std::vector<ReportRow> rows;
    for (const StopRecord& stop : stops_) {
        ReportRow row;
        AppendTargetCells(row.cells, target, stop.startTime, stop.endTime);
        row.cells.Append(Narrow(FormatDuration(stop.duration)));
        row.itemData = std::to_string(stop.firstSequence);
        rows.push_back(std::move(row));
    }
    model_->AppendRows(std::move(rows));
    connect(list_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OnRowActivated(index.isValid() ? index.row() : -1); });
}

void CStopListDlg::OnRowActivated(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    if (locate_)
        locate_(std::stoi(model_->ItemData(row)));
    accept();
}

CSpeedStopStatDlg::CSpeedStopStatDlg(const HistoryStore& store, const HistoryTargetSources& sources, QWidget* parent)
    : CStopListDlg(LoadStringId(res::IDS_SPEED_STOP_STAT), store, sources, true, parent)
{
    setObjectName(QStringLiteral("CSpeedStopStatDlg"));
}

CStopStatDlg::CStopStatDlg(const HistoryStore& store, const HistoryTargetSources& sources, QWidget* parent)
    : CStopListDlg(LoadStringId(res::IDS_IGNITION_STOP_STAT), store, sources, false, parent)
{
    setObjectName(QStringLiteral("CStopStatDlg"));
}

CRunStatDlg::CRunStatDlg(const HistoryStore& store, const HistoryTargetSources& sources, QWidget* parent)
    : CTrackStatDlg(LoadStringId(res::IDS_RUN_STAT), parent)
{
    setObjectName(QStringLiteral("CRunStatDlg"));
    std::vector<ReportColumn> columns = TargetColumns();
    columns.push_back(Column(res::IDS_STAT_DRIVING_TIME, 100));
    columns.push_back(Column(res::IDS_STAT_MAX_SPEED, 100, ReportSortKind::Number));
    columns.push_back(Column(res::IDS_STAT_AVERAGE_SPEED, 100, ReportSortKind::Number));
    model_ = new ReportTableModel(std::move(columns), this);
    list_ = new ReportListView(model_, true, this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, list_, 1);
    std::vector<DriveRecord> drives;
    CollectDrives(store.TargetId(), store.Records(), drives);
    const HistoryTargetTexts target = LookUpTargetTexts(sources, store.TargetId());
    std::vector<ReportRow> rows;
    for (const DriveRecord& drive : drives) {
        ReportRow row;
        AppendTargetCells(row.cells, target, drive.startTime, drive.endTime);
        row.cells.Append(Narrow(FormatDuration(drive.drivingTime)));
        row.cells.Append(SpeedText(drive.maxSpeed));
        row.cells.Append(SpeedText(drive.averageSpeed));
        rows.push_back(std::move(row));
    }
    model_->AppendRows(std::move(rows));
}

CSummaryDlg::CSummaryDlg(const HistoryStore& store, const HistoryTargetSources& sources, QWidget* parent)
    : CTrackStatDlg(LoadStringId(res::IDS_SUMMARY_STAT), parent)
{
    setObjectName(QStringLiteral("CSummaryDlg"));
    resize(360, 420);
    store.Summarize(summary_);
    model_ = new ReportTableModel({ReportColumn{QString(), 150}, ReportColumn{QString(), 150}}, this);
    list_ = new ReportListView(model_, false, this);
    list_->horizontalHeader()->hide();
    list_->setShowGrid(false);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, list_, 1);
    const HistoryTargetTexts target = LookUpTargetTexts(sources, summary_.targetId);
    const std::pair<int, std::string> rows[] = {
        {res::IDS_HISTORY_COL_NAME, target.name},
        {res::IDS_COL_GROUP_NAME, target.group},
        {res::IDS_COL_DEVICE_NO, target.devNo},
        {res::IDS_COL_SIM_NO, target.simNo},
        {res::IDS_COL_START_TIME, summary_.startTime},
        {res::IDS_COL_END_TIME, summary_.endTime},
        {res::IDS_STAT_DEVICE_KM, KmText(summary_.deviceMileage)},
        {res::IDS_STAT_MAP_KM, KmText(summary_.mapMileage)},
        {res::IDS_STAT_MAX_SPEED, SpeedText(summary_.maxSpeed)},
        {res::IDS_STAT_DRIVING_TIME, Narrow(FormatDuration(summary_.movingTime))},
        {res::IDS_STAT_STOPPED_TIME, Narrow(FormatDuration(summary_.stoppedTime))},
        {res::IDS_STAT_IGNITION_ON, Narrow(FormatDuration(summary_.ignitionOnTime))},
        {res::IDS_STAT_IGNITION_OFF, Narrow(FormatDuration(summary_.ignitionOffTime))},
    };
    std::vector<ReportRow> list;
    for (const auto& [label, value] : rows)
        list.push_back(ReportRow{{Narrow(LoadStringId(label)), value}, {}});
    model_->AppendRows(std::move(list));
}
