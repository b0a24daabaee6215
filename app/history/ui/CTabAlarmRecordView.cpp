#include "history/ui/CTabAlarmRecordView.h"

#include "history/ui/CAlarmRecordFilterDlg.h"
#include "history/ui/ExportListToCsv.h"
#include "history/ui/ReportListView.h"
#include "history/ui/ReportTableModel.h"
#include "history/ui/ReportTimePickers.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace {

constexpr int kBarHeight = 65;
constexpr int kColumnWidth = 100;

std::vector<ReportColumn> AlarmColumns()
{
    std::vector<ReportColumn> columns;
    for (int id = res::IDS_COL_TARGET_NAME; id <= res::IDS_COL_RECEIVE_TIME; ++id) {
        const bool number = id == res::IDS_COL_SATELLITES || id == res::IDS_COL_SPEED;
        columns.push_back(
            {LoadStringId(id), kColumnWidth, Qt::AlignLeft, number ? ReportSortKind::Number : ReportSortKind::Text});
    }
    return columns;
}

void ShowFailure(AlarmQueryResult result)
{
    if (result == AlarmQueryResult::OpenFailed)
        ShowMessageId(MB_ICONSTOP, res::IDS_OPEN_DB_FAILED);
    else if (result == AlarmQueryResult::ReadFailed)
        ShowMessageId(MB_ICONSTOP, res::IDS_READ_DB_FAILED);
}

} // namespace

CTabAlarmRecordView::CTabAlarmRecordView(AlarmReportSources sources, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources))
{
    setObjectName(QStringLiteral("CTabAlarmRecordView"));
    typeTexts_ = {QStringToAnsi(LoadStringId(res::IDS_LOCAL_ALARM)),
                  QStringToAnsi(LoadStringId(res::IDS_DEVICE_ALARM))};
    bar_ = new CAlarmRecordFilterDlg(sources_.clock ? sources_.clock() : SystemReportNow(), this);
    bar_->setFixedHeight(kBarHeight);
    bar_->SetQueryCallback([this] { Query(); });
    bar_->SetLatestCallback([this] { QueryLatest(); });
    bar_->SetExportCallback([this] { ExportListToCsv(); });
    model_ = new ReportTableModel(AlarmColumns(), this);
    list_ = new ReportListView(model_, true, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);
    layout->addWidget(list_, 1);

    QStringList targets;
    for (const std::string& name : AlarmReportTargetNames(sources_.caches))
        targets.push_back(AnsiToQString(name));
    bar_->SetTargetNames(std::move(targets));
    ReadAlarmNames();
}

CTabAlarmRecordView::~CTabAlarmRecordView() = default;

void CTabAlarmRecordView::ReadAlarmNames()
{
    jobs_.Run([this, folder = sources_.dataFolder](const TransferAbort&, const ReportJobs::Post& post) {
        std::vector<std::string> names;
        const AlarmQueryResult result = QueryAlarmNames(folder, names);
        post([this, result, names = std::move(names)] {
            alarmNamesRead_ = true;
            // A store that cannot be opened leaves the box empty without a word.
            if (result == AlarmQueryResult::ReadFailed) {
                ShowMessageId(MB_ICONSTOP, res::IDS_READ_DB_FAILED);
                return;
            }
            QStringList list;
            for (const std::string& name : names)
                list.push_back(AnsiToQString(name));
            bar_->SetAlarmNames(std::move(list));
        });
    });
}

void CTabAlarmRecordView::SetQuerying(bool querying)
{
    querying_ = querying;
    bar_->SetBusy(querying);
    if (querying)
        list_->setCursor(Qt::BusyCursor);
    else
        list_->unsetCursor();
}

void CTabAlarmRecordView::Run(StoreQuery query)
{
    model_->Clear();
    list_->ClearSortIndicator();
    SetQuerying(true);
    const bool queued = jobs_.Run(
        [this, query = std::move(query), types = typeTexts_](const TransferAbort&, const ReportJobs::Post& post) {
            std::vector<AlarmReportRow> read;
            const AlarmQueryResult result = query(types, read);
            std::vector<ReportRow> rows;
            rows.reserve(read.size());
            for (AlarmReportRow& row : read)
                rows.push_back(ReportRow{std::move(row.cells), std::move(row.recordId)});
            post([this, result, rows = std::move(rows)]() mutable {
                model_->AppendRows(std::move(rows));
                ShowFailure(result);
            });
        },
        [this] { SetQuerying(false); });
    if (!queued)
        SetQuerying(false);
}

void CTabAlarmRecordView::Query()
{
    if (querying_)
        return;
    AlarmRecordFilter filter;
    filter.startTime = ReportPickerText(bar_->StartPicker());
    filter.endTime = ReportPickerText(bar_->EndPicker());
    filter.targetName = QStringToAnsi(bar_->TargetBox()->currentText());
    filter.alarmName = QStringToAnsi(bar_->AlarmBox()->currentText());
    Run([folder = sources_.dataFolder, filter](const AlarmTypeTexts& types, std::vector<AlarmReportRow>& rows) {
        return QueryAlarmRows(folder, filter, types, rows);
    });
}

void CTabAlarmRecordView::QueryLatest()
{
    if (querying_)
        return;
    const std::string alarm = QStringToAnsi(bar_->AlarmBox()->currentText());
    Run([folder = sources_.dataFolder, alarm](const AlarmTypeTexts& types, std::vector<AlarmReportRow>& rows) {
        return QueryLatestAlarmRows(folder, alarm, types, rows);
    });
}

void CTabAlarmRecordView::ExportListToCsv()
{
    ::ExportListToCsv(model_, LoadStringId(res::IDS_ALARM_RECORDS_TAB) + ExportDateText(), false);
}
