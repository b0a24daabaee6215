#include "history/ui/CHisTrackPane.h"

#include "history/ui/ExportListToCsv.h"
#include "history/ui/HistoryFilterDialogs.h"
#include "history/ui/HistoryTrackModel.h"
#include "history/ui/TrackStatisticsDialogs.h"
#include "rules/Rule.h"
#include "rules/RuleRegistry.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"
#include "ui/model/GpsColumnFile.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const char* const kSpeedTexts[] = {"×1/4", "×1/2", "×1", "×2", "×4"};
constexpr int kSpeedAtStart = 2; // "×1"
const int kFilterTexts[] = {res::IDS_ALL_TARGETS,   res::IDS_FILTER_STARS, res::IDS_FILTER_SPEED,
                            res::IDS_FILTER_ALARM, res::IDS_FILTER_RULE,  res::IDS_FILTER_STATUS};

} // namespace

CHisTrackPane::CHisTrackPane(HistoryPaneSources sources, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)),
      store_(sources_.store ? sources_.store : &HistoryStore::GetInstance()),
      post_(std::make_shared<WindowPost>(this))
{
    setObjectName(QStringLiteral("CHisTrackPane"));
    model_ = new HistoryTrackModel(*store_, this);
    model_->SetCellSources(sources_.list.cells);

    toolbar_ = new QToolBar(this);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto addCommand = [this](int id, int textId, void (CHisTrackPane::*handler)()) {
        QAction* action = toolbar_->addAction(LoadStringId(textId));
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        commands_[id] = action;
    };
    addCommand(kCmdPlay, res::IDS_HISTORY_PLAY, &CHisTrackPane::Play);
    addCommand(kCmdPause, res::IDS_HISTORY_PAUSE, &CHisTrackPane::Pause);
    addCommand(kCmdStop, res::IDS_HISTORY_STOP, &CHisTrackPane::Stop);
    speedBox_ = new QComboBox(toolbar_);
    for (const char* text : kSpeedTexts)
        speedBox_->addItem(U(text));
    speedBox_->setCurrentIndex(kSpeedAtStart);
    speedBox_->setMinimumWidth(50);
    toolbar_->addWidget(speedBox_);
    connect(speedBox_, &QComboBox::activated, this, &CHisTrackPane::OnSpeedChanged);
    toolbar_->addSeparator();
    filterBox_ = new QComboBox(toolbar_);
    for (int textId : kFilterTexts)
        filterBox_->addItem(LoadStringId(textId));
    filterBox_->setMinimumWidth(100);
    toolbar_->addWidget(filterBox_);
    connect(filterBox_, &QComboBox::activated, this, &CHisTrackPane::OnFilterChanged);
    toolbar_->addSeparator();
    addCommand(kCmdColumns, res::IDS_GPS_PARAMS, &CHisTrackPane::OnColumns);
    addCommand(kCmdExport, res::IDS_HISTORY_EXPORT, &CHisTrackPane::OnExport);
    addCommand(kCmdImport, res::IDS_IMPORT_PLACE_NAMES, &CHisTrackPane::ImportPlaceNames);
    addCommand(kCmdSummary, res::IDS_SUMMARY_STAT, &CHisTrackPane::OnSummary);
    addCommand(kCmdRunStat, res::IDS_RUN_STAT, &CHisTrackPane::OnRunStat);
    addCommand(kCmdIgnitionStops, res::IDS_IGNITION_STOP_STAT, &CHisTrackPane::OnIgnitionStops);
    addCommand(kCmdSpeedStops, res::IDS_SPEED_STOP_STAT, &CHisTrackPane::OnSpeedStops);
    addCommand(kCmdClear, res::IDS_HISTORY_CLEAR, &CHisTrackPane::OnClear);
    toolbar_->addSeparator();
    title_ = new QLabel(toolbar_);
    toolbar_->addWidget(title_);

    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("HistoryTrackList"));
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setWordWrap(false);
    list_->setShowGrid(true);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    QHeaderView* header = list_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicator(-1, Qt::AscendingOrder); // no column is sorted yet
    header->setSortIndicatorShown(true);
    header->setHighlightSections(false);
    connect(header, &QHeaderView::sortIndicatorChanged, this,
            [this](int section, Qt::SortOrder order) { model_->sort(section, order); });
    connect(list_, &QAbstractItemView::clicked, this, [this] { model_->ClearHighlights(); });
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] { LocateSelected(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar_);
    layout->addWidget(list_, 1);

    replayTimer_.setSingleShot(false);
    connect(&replayTimer_, &QTimer::timeout, this, &CHisTrackPane::Step);
    LoadColumns();
    UpdateCommands();
}

CHisTrackPane::~CHisTrackPane()
{
    replayTimer_.stop();
    post_->Detach();
    // The worker's requests reach the data centre, which outlives the pane.
    if (importThread_.joinable())
        importThread_.join();
}

QAction* CHisTrackPane::Command(int id) const
{
    const auto found = commands_.find(id);
    return found == commands_.end() ? nullptr : found->second;
}

HistoryTargetSources CHisTrackPane::TargetSources() const
{
    return HistoryTargetSources{sources_.list.targets, sources_.list.groups};
}

void CHisTrackPane::LoadColumns()
{
    std::vector<GpsColumn> columns;
    if (sources_.columnsPath.empty())
        DefaultGpsColumns(columns);
    else
        LoadGpsColumns(columns, sources_.columnsPath);
    model_->SetColumns(columns);
    int shown = 0;
    for (const GpsColumn& column : columns)
        if (column.visible != 0)
            list_->setColumnWidth(shown++, column.width);
}

// --- Listing ---

void CHisTrackPane::SetTrack(const std::string& targetId, const QDateTime& start, const QDateTime& end)
{
    targetId_ = targetId;
    start_ = start;
    end_ = end;
}

void CHisTrackPane::List(const TrackFilter& filter)
{
    GpsListSources targetOnly = sources_.list;
    targetOnly.positions = nullptr; // the position columns come from each point
    GpsCellTexts cells;
    BuildTargetCells(store_->TargetId(), targetOnly, cells);
    model_->SetTargetCells(cells);
    model_->SetRows(FilterTrack(store_->Records(), filter, sources_.list.cells.rules));
}

void CHisTrackPane::ListAll()
{
    List(TrackFilter{});
}

void CHisTrackPane::ListByStars(int count, bool above)
{
    TrackFilter filter;
    filter.kind = TrackFilter::kStars;
    filter.stars = count;
    filter.above = above;
    List(filter);
}

void CHisTrackPane::ListBySpeed(bool above, double speed)
{
    TrackFilter filter;
    filter.kind = TrackFilter::kSpeed;
    filter.above = above;
    filter.speed = speed;
    List(filter);
}

void CHisTrackPane::ListByAlarm(std::int32_t code)
{
    TrackFilter filter;
    filter.kind = TrackFilter::kAlarm;
    filter.alarm = code;
    List(filter);
}

void CHisTrackPane::ListByStatus(const std::set<std::uint8_t>& codes, bool any)
{
    TrackFilter filter;
    filter.kind = TrackFilter::kStatus;
    filter.codes = codes;
    filter.any = any;
    List(filter);
}

void CHisTrackPane::ListByRule(const std::string& ruleId)
{
    TrackFilter filter;
    filter.kind = TrackFilter::kRule;
    filter.ruleId = ruleId;
    List(filter);
}

// The box shows the filter the list holds, so a filter dialog that is cancelled returns to it.
void CHisTrackPane::SelectFilter(int index)
{
    filterBox_->setCurrentIndex(index);
    filterChoice_ = index;
}

void CHisTrackPane::UpdateTitle()
{
    const HistoryTargetTexts target = LookUpTargetTexts(TargetSources(), targetId_);
    QString text = LoadStringId(res::IDS_HISTORY_TITLE);
    text.replace(QStringLiteral("%s"), AnsiToQString(target.name));
    text.replace(QStringLiteral("%u"), QString::number(model_->rowCount()));
    title_->setText(text);
}

// --- Filters ---

void CHisTrackPane::RestoreFilterBox()
{
    filterBox_->setCurrentIndex(filterChoice_);
}

void CHisTrackPane::OnFilterChanged(int index)
{
    IHistoryTrackMap* map = sources_.map.get();
    switch (index) {
    case TrackFilter::kAll:
        ListAll();
        if (map)
            map->DrawHistoryTrack();
        break;
    case TrackFilter::kStars: {
        CFilterStarDlg dialog(starCount_, starAbove_, this);
        if (dialog.exec() != QDialog::Accepted)
            return RestoreFilterBox();
        SetStarFilter(dialog.Count(), dialog.Above());
        ListByStars(starCount_, starAbove_);
        if (map)
            map->DrawHistoryTrackByStars(starCount_, starAbove_);
        break;
    }
    case TrackFilter::kSpeed: {
        CFilterSpeedDlg dialog(0, this);
        if (dialog.exec() != QDialog::Accepted)
            return RestoreFilterBox();
        ListBySpeed(dialog.Above(), dialog.Value());
        break;
    }
    case TrackFilter::kAlarm: {
        CFilterAlarmDlg dialog(sources_.list.cells.alarm, this);
        if (dialog.exec() != QDialog::Accepted)
            return RestoreFilterBox();
        ListByAlarm(dialog.AlarmCode());
        break;
    }
    case TrackFilter::kRule: {
        std::vector<std::pair<std::string, std::string>> rules;
        if (sources_.list.cells.rules)
            for (const RuleRegistry::RulePtr& rule : sources_.list.cells.rules->ListRules())
                rules.emplace_back(rule->id, rule->name);
        CFilterRuleDlg dialog(rules, this);
        if (dialog.exec() != QDialog::Accepted)
            return RestoreFilterBox();
        ListByRule(dialog.RuleId());
        break;
    }
    case TrackFilter::kStatus: {
        CFilterStatusDlg dialog(sources_.list.cells.status, this);
        if (dialog.exec() != QDialog::Accepted)
            return RestoreFilterBox();
        ListByStatus(dialog.Codes(), dialog.Any());
        break;
    }
    default:
        return;
    }
    UpdateTitle();
    filterChoice_ = index;
}

// --- Replay ---

void CHisTrackPane::UpdateCommands()
{
    Command(kCmdPlay)->setEnabled(state_ != kPlaying);
    Command(kCmdPause)->setEnabled(state_ == kPlaying);
    Command(kCmdStop)->setEnabled(state_ != kStopped);
    speedBox_->setEnabled(state_ != kStopped);
    Command(kCmdImport)->setEnabled(state_ != kPlaying && !importing_ && sources_.placeNames);
    Command(kCmdColumns)->setEnabled(static_cast<bool>(sources_.editColumns));
}

void CHisTrackPane::Play()
{
    if (state_ == kPlaying)
        return;
    state_ = kPlaying;
    replayTimer_.start(kSpeedPeriods[std::clamp(speedBox_->currentIndex(), 0, 4)]);
    UpdateCommands();
}

void CHisTrackPane::Pause()
{
    if (state_ != kPlaying)
        return;
    replayTimer_.stop();
    state_ = kPaused;
    UpdateCommands();
}

void CHisTrackPane::Stop()
{
    replayTimer_.stop();
    state_ = kStopped;
    list_->clearSelection();
    list_->selectionModel()->clearCurrentIndex();
    model_->ClearHighlights();
    UpdateCommands();
}

// Paused, the new speed waits for "播放": the replay does not go on by itself while it says paused.
void CHisTrackPane::OnSpeedChanged(int index)
{
    if (state_ == kPlaying)
        replayTimer_.start(kSpeedPeriods[std::clamp(index, 0, 4)]);
}

int CHisTrackPane::SelectedRow() const
{
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex& index : rows)
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

void CHisTrackPane::SelectRow(int row)
{
    const QModelIndex index = model_->index(row, 0);
    list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    model_->SetHighlighted(row, true);
    list_->scrollTo(index);
}

void CHisTrackPane::Step()
{
    const int rows = model_->rowCount();
    if (rows == 0)
        return Stop();
    const int next = SelectedRow() + 1;
    if (next >= rows)
        return Stop();
    SelectRow(next);
    LocateSelected();
}

// --- Locating ---

void CHisTrackPane::LocateSelected()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const Gpsinfo* point = store_->Find(model_->Sequence(row));
    if (!point || !sources_.map)
        return;
    sources_.map->SetCenter(point->longitude, point->latitude);
    sources_.map->DrawHistoryPoint(*point);
}

void CHisTrackPane::LocateSequence(std::int32_t sequence)
{
    model_->ClearHighlights();
    const int row = model_->RowOfSequence(sequence);
    if (row < 0)
        return;
    model_->SetHighlighted(row, true);
    list_->scrollTo(model_->index(row, 0));
    list_->setFocus();
    const Gpsinfo* point = store_->Find(sequence);
    if (!point || !sources_.map)
        return;
    sources_.map->SetCenter(point->longitude, point->latitude);
    sources_.map->DrawHistoryPoint(*point);
}

// --- Other commands ---

void CHisTrackPane::OnColumns()
{
    if (!sources_.editColumns)
        return;
    std::vector<GpsColumn> columns;
    LoadGpsColumns(columns, sources_.columnsPath);
    if (!sources_.editColumns(columns, this))
        return;
    SaveGpsColumns(sources_.columnsPath, columns);
    LoadColumns();
    SelectFilter(0);
    ListAll();
}

void CHisTrackPane::OnExport()
{
    const HistoryTargetTexts target = LookUpTargetTexts(TargetSources(), targetId_);
    const QString format = QStringLiteral("yyyyMMddHHmmss");
    const QString name = AnsiToQString(target.name) + QStringLiteral("_") + start_.toString(format) +
                         QStringLiteral("_") + end_.toString(format);
    ExportListToCsv(model_, name, true);
}

void CHisTrackPane::ImportPlaceNames()
{
    if (importing_ || !sources_.placeNames)
        return;
    std::vector<PointText> points = DistinctPlacePoints(store_->Records());
    if (points.size() > kPlaceNameAskAbove &&
        ShowMessage(U("导入位置描述需要花费较长时间,是否继续?"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (importThread_.joinable())
        importThread_.join();
    importing_ = true;
    UpdateCommands();
    const std::uint64_t generation = store_->Generation();
    importThread_ = std::thread([post = post_, request = sources_.placeNames, points = std::move(points), generation,
                                 this] {
        PlaceNames names = RequestPlaceNamesInBatches(points, request);
        post->Post([this, generation, names = std::move(names)]() mutable {
            FinishImport(generation, std::move(names));
        });
    });
}

void CHisTrackPane::FinishImport(std::uint64_t generation, PlaceNames names)
{
    importing_ = false;
    if (importThread_.joinable())
        importThread_.join();
    UpdateCommands();
    // The track was cleared or replaced meanwhile: the answers belong to no shown point.
    if (generation != store_->Generation())
        return;
    ApplyPlaceNames(store_->MutableRecords(), names);
    SelectFilter(0);
    ListAll();
    ShowMessage(U("导入位置描述完成."), MB_ICONINFORMATION);
}

void CHisTrackPane::OnSummary()
{
    CSummaryDlg dialog(*store_, TargetSources(), this);
    dialog.exec();
}

void CHisTrackPane::OnRunStat()
{
    CRunStatDlg dialog(*store_, TargetSources(), this);
    dialog.exec();
}

void CHisTrackPane::OnIgnitionStops()
{
    CStopStatDlg dialog(*store_, TargetSources(), this);
    dialog.SetLocateCallback([this](std::int32_t sequence) { LocateSequence(sequence); });
    dialog.exec();
}

void CHisTrackPane::OnSpeedStops()
{
    CSpeedStopStatDlg dialog(*store_, TargetSources(), this);
    dialog.SetLocateCallback([this](std::int32_t sequence) { LocateSequence(sequence); });
    dialog.exec();
}

void CHisTrackPane::OnClear()
{
    store_->Clear();
    model_->Clear();
    if (sources_.map)
        sources_.map->ClearHistoryTrack();
}
