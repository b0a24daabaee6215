#include "ui/gps/CGpsPane.h"

#include "live/MonitorList.h"
#include "live/PositionCache.h"
#include "history/ui/ExportListToCsv.h"
#include "storage/settings/SettingsFile.h"
#include "ui/CMainFrame.h"
#include "ui/CPaneToolbar.h"
#include "ui/CToolbarLabel.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"
#include "ui/gps/CGpsListCtrl.h"
#include "ui/gps/CGpsParamsDlg.h"
#include "ui/model/GpsColumnFile.h"
#include "ui/model/PlaceNameWorker.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <string_view>
#include <unordered_set>

namespace {

// Tool bar items.
constexpr int ID_LABEL = 110;
constexpr int ID_GROUP_COMBO = 119;
constexpr int ID_SEARCH_EDIT = 120;
constexpr int ID_COLUMN_SETTINGS = 121;
constexpr int ID_EXPORT = 224;
constexpr int ID_PLACE_NAMES_ALL = 226;

constexpr int kGroupIdRole = Qt::UserRole + 1;


struct MenuItem {
    int id; // 0: separator
    const char* text;
};

// The second pop-up of menu 130, "监控列表".
constexpr MenuItem kListMenu[] = {
    {res::ID_LIST_UNMONITOR, "取消监控"},
    {res::ID_LIST_UNMONITOR_ALL, "取消全部监控"},
    {res::ID_LIST_LOCK, "锁定目标"},
    {0, nullptr},
    {res::ID_LIST_HISTORY, "查看轨迹"},
    {res::ID_LIST_PLACE_NAMES, "位置描述"},
    {0, nullptr},
    {res::ID_LIST_SMS, "发送短信"},
    {res::ID_LIST_DEVICE_COMMAND, "设备指令"},
    {0, nullptr},
    {res::ID_LIST_RULES, "规则"},
    {res::ID_LIST_ICONS, "图标"},
};

bool RunColumnDialog(std::vector<GpsColumn>& columns, QWidget* parent)
{
    CGpsParamsDlg dialog(&columns, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

CGpsPane::CGpsPane(GpsPaneSources sources, CMainFrame* frame, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), frame_(frame)
{
    editColumns_ = [this](std::vector<GpsColumn>& columns) { return RunColumnDialog(columns, this); };
    post_ = std::make_shared<WindowPost>(this);
    queue_.SetView(post_, [this] { OnRefresh(); });
    StartPlaceNames();

    CreateToolbar();

    list_ = new CGpsListCtrl(sources_.list.positions, this);
    list_->setObjectName(QStringLiteral("List%1").arg(kListId));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    LoadGpsColumns(columns_, sources_.columnsPath);
    BuildColumns();
    list_->horizontalHeader()->setSortIndicatorShown(false);
    list_->horizontalHeader()->setSectionsClickable(true);
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, &CGpsPane::OnHeaderClicked);
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int row) { OnRowDoubleClicked(row); });
    connect(list_, &QWidget::customContextMenuRequested, this, &CGpsPane::ShowContextMenu);

    FillGroupCombo();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar_);
    layout->addWidget(list_, 1);
}

CGpsPane::~CGpsPane()
{
    // The lookup in hand is abandoned; after this nothing of the pane is used off its thread.
    if (placeNameWorker_)
        placeNameWorker_->Stop();
    // Threads may still push ids; from now on they queue without asking this pane.
    queue_.SetView(nullptr, {});
    post_->Detach();
}

// The rows whose place names arrive are drawn again through the queue, as the refresh's are.
void CGpsPane::StartPlaceNames()
{
    if (!sources_.placeNameLookup)
        return;
    placeNameWorker_ = std::make_unique<PlaceNameWorker>();
    if (!placeNameWorker_->Start()) {
        placeNameWorker_.reset();
        return;
    }
    rowNames_ = std::make_unique<RowPlaceNames>(
        *placeNameWorker_, sources_.placeNameLookup,
        [this](const std::vector<std::string>& ids) {
            for (const std::string& id : ids)
                queue_.PushTarget(id);
        },
        sources_.placeNameOptions);
    sources_.list.cells.placeName = [names = rowNames_.get()](const Gpsinfo& position) { return names->NameFor(position); };
}

bool CGpsPane::RunPlaceNameLookup(std::function<void()> lookup)
{
    if (!placeNameWorker_)
        return false;
    const WindowPostHandle post = post_;
    const bool queued = placeNameWorker_->Post([this, post, lookup = std::move(lookup)] {
        try {
            lookup();
        } catch (...) {
            // Done all the same: the busy cursor goes.
        }
        post->Post([this] {
            if (--lookupsRunning_ == 0)
                list_->unsetCursor();
        });
    });
    if (queued && lookupsRunning_++ == 0)
        list_->setCursor(Qt::BusyCursor);
    return queued;
}

void CGpsPane::CreateToolbar()
{
    toolbar_ = new CPaneToolbar(kToolbarId, this);
    toolbar_->SetOwner(this);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);

    countLabel_ = new CToolbarLabel(ID_LABEL, QString::asprintf(LoadStringId(res::IDS_MONITOR_COUNT).toUtf8().constData(), 0u), toolbar_);
    toolbar_->addAction(countLabel_);
    toolbar_->addSeparator();

    groups_ = new QComboBox(toolbar_);
    groups_->setFixedWidth(150);
    groups_->setObjectName(QStringLiteral("Combo%1").arg(ID_GROUP_COMBO));
    toolbar_->addWidget(groups_);
    toolbar_->addSeparator();

    toolbar_->addAction(new CToolbarLabel(ID_LABEL, LoadStringId(res::IDS_SEARCH), toolbar_));
    search_ = new QLineEdit(toolbar_);
    search_->setFixedWidth(100);
    search_->setObjectName(QStringLiteral("Edit%1").arg(ID_SEARCH_EDIT));
    toolbar_->addWidget(search_);
    toolbar_->addSeparator();

    const std::pair<int, int> buttons[] = {
        {ID_COLUMN_SETTINGS, res::IDS_GPS_PARAMS}, {ID_EXPORT, res::IDS_EXPORT}, {ID_PLACE_NAMES_ALL, res::IDS_PLACE_NAMES_ALL}};
    for (const auto& [id, textId] : buttons) {
        auto* action = new QAction(LoadStringId(textId), toolbar_);
        SetCommandId(action, id);
        connect(action, &QAction::triggered, this, [this, id = id] { RunCommand(id); });
        toolbar_->addAction(action);
    }
    auto* customize = new QAction(QStringLiteral("Customize..."), toolbar_);
    SetCommandId(customize, res::ID_VIEW_CUSTOMIZE);
    connect(customize, &QAction::triggered, this, [this] {
        if (frame_)
            frame_->RunCommand(res::ID_VIEW_CUSTOMIZE);
    });
    toolbar_->addAction(customize);

    connect(groups_, &QComboBox::activated, this, [this] { OnGroupChanged(); });
    connect(search_, &QLineEdit::textChanged, this, &CGpsPane::OnSearchChanged);
}

bool CGpsPane::UpdateCommand(int id, CommandState& state)
{
    switch (id) {
    case ID_GROUP_COMBO:
    case ID_SEARCH_EDIT:
    case ID_COLUMN_SETTINGS:
    case ID_EXPORT:
    case ID_PLACE_NAMES_ALL:
        state.enabled = true;
        return true;
    case res::ID_VIEW_CUSTOMIZE:
        return frame_ && frame_->UpdateCommand(id, state);
    default:
        return false;
    }
}

bool CGpsPane::RunCommand(int id)
{
    switch (id) {
    case ID_COLUMN_SETTINGS:
        OnColumnSettings();
        return true;
    case ID_EXPORT:
        OnExport();
        return true;
    case ID_PLACE_NAMES_ALL:
        OnPlaceNames();
        return true;
    default:
        return false;
    }
}

// --- Rows ---

void CGpsPane::PushTarget(const std::string& targetId)
{
    queue_.PushTarget(targetId);
}

void CGpsPane::OnRefresh()
{
    QueueRows(queue_.Drain());
}

void CGpsPane::QueueRows(const std::vector<std::string>& targetIds)
{
    if (targetIds.empty())
        return;
    if (!RowsPending()) {
        pendingRows_.clear();
        nextPending_ = 0;
    }
    const std::size_t first = pendingRows_.size();
    // Rows only for monitored targets: one that left monitoring meanwhile gets none back.
    for (const std::string& id : targetIds)
        if (!sources_.monitored || sources_.monitored->Contains(id))
            pendingRows_.push_back(id);
    // New rows all at once (the slices then only fill them in).
    AddMissingRows(std::vector<std::string>(pendingRows_.begin() + static_cast<std::ptrdiff_t>(first), pendingRows_.end()));
    UpdatePendingSlice();
}

void CGpsPane::UpdatePendingSlice()
{
    slicePosted_ = false;
    // The list repaints once, after the last slice: a repaint between slices would cost the
    // window as much again.
    if (list_->updatesEnabled()) {
        list_->setUpdatesEnabled(false);
        slicesHoldUpdates_ = true;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::milliseconds(kSliceMs);
    while (RowsPending()) {
        // Steps small enough that a slice keeps to its budget, large enough to read the clock rarely.
        constexpr std::size_t kStep = 32;
        const std::size_t end = std::min(pendingRows_.size(), nextPending_ + kStep);
        std::vector<std::string> step;
        step.reserve(end - nextPending_);
        // A target that left monitoring while it waited gets no row back.
        for (std::size_t i = nextPending_; i < end; ++i)
            if (!sources_.monitored || sources_.monitored->Contains(pendingRows_[i]))
                step.push_back(std::move(pendingRows_[i]));
        nextPending_ = end;
        UpdateRows(step);
        if (std::chrono::steady_clock::now() - start >= budget)
            break;
    }
    if (!RowsPending()) {
        pendingRows_.clear();
        nextPending_ = 0;
        if (slicesHoldUpdates_) {
            slicesHoldUpdates_ = false;
            list_->setUpdatesEnabled(true);
        }
        UpdateCountLabel();
        return;
    }
    // The rest after whatever else waits for the window (input, timers, the map).
    if (!slicePosted_)
        slicePosted_ = post_->Post([this] { UpdatePendingSlice(); });
}

void CGpsPane::UpdateRows(const std::vector<std::string>& targetIds)
{
    if (targetIds.empty())
        return;
    // One repaint for the whole batch, after it: the rows are found through the list's index,
    // so a cycle of ten thousand changed rows costs what its rows cost.
    const bool shown = list_->updatesEnabled();
    list_->setUpdatesEnabled(false);
    AddMissingRows(targetIds);
    // The cells' texts change without a word to the view each; it repaints once.
    list_->BeginTextBatch();
    for (const std::string& id : targetIds)
        UpdateRow(id);
    list_->EndTextBatch();
    list_->setUpdatesEnabled(shown);
}

void CGpsPane::AddMissingRows(const std::vector<std::string>& targetIds)
{
    // The targets that get a row of their own are given their rows in one go: a list that grows
    // row by row costs its header a pass over every row each time.
    const std::string group = SelectedGroup();
    std::vector<const std::string*> newRows;
    std::unordered_set<std::string_view> seen;
    for (const std::string& id : targetIds) {
        if (!sources_.list.targets || FindRow(id) >= 0 || !seen.insert(id).second)
            continue;
        // Without a chosen group only the target's presence counts: no copy of its record.
        TargetInfo target;
        if (group.empty() ? sources_.list.targets->Find(id, nullptr)
                          : sources_.list.targets->Find(id, &target) && target.groupId == group)
            newRows.push_back(&id);
    }
    if (newRows.empty())
        return;
    const bool shown = list_->updatesEnabled();
    list_->setUpdatesEnabled(false);
    int row = list_->AppendItems(static_cast<int>(newRows.size()));
    // The ids live in the hidden row headers: nothing to tell the view of each.
    list_->BeginTextBatch();
    for (const std::string* id : newRows)
        list_->SetItemData(row++, *id);
    list_->EndTextBatch();
    list_->setUpdatesEnabled(shown);
}

std::string CGpsPane::SelectedGroup() const
{
    return groups_->currentData(kGroupIdRole).toByteArray().toStdString();
}

bool CGpsPane::UpdateRow(const std::string& targetId)
{
    const std::string group = SelectedGroup();
    if (!group.empty()) {
        TargetInfo target;
        if (!sources_.list.targets || !sources_.list.targets->Find(targetId, &target) || target.groupId != group)
            return false;
    }
    GpsCellTexts texts;
    if (!BuildTargetCells(targetId, sources_.list, texts))
        return false;
    int row = FindRow(targetId);
    if (row < 0) {
        row = list_->InsertItem(list_->ItemCount());
        list_->SetItemData(row, targetId);
    }
    for (int column = 0; column < list_->ColumnCount(); ++column) {
        const int id = list_->ColumnValue(column);
        // Columns whose id names no cell (a hand-edited settings file) stay empty.
        if (id < 0 || id >= kGpsColumnCount)
            continue;
        const std::string& text = texts[static_cast<std::size_t>(id)];
        // An empty cell reads as empty without an item of its own (a new row without a position
        // leaves fifteen of them).
        if (text.empty() && !list_->item(row, column))
            continue;
        list_->SetItemText(row, column, AnsiToQString(text));
    }
    return true;
}

bool CGpsPane::RemoveRow(const std::string& targetId)
{
    const int row = FindRow(targetId);
    if (row >= 0)
        list_->DeleteItem(row);
    return true;
}

void CGpsPane::RemoveRows(const std::vector<std::string>& targetIds)
{
    std::vector<int> rows;
    rows.reserve(targetIds.size());
    for (const std::string& id : targetIds)
        if (const int row = FindRow(id); row >= 0)
            rows.push_back(row);
    list_->DeleteItems(std::move(rows));
}

int CGpsPane::FindRow(const std::string& targetId) const
{
    return list_->FindItemData(targetId);
}

void CGpsPane::GetSelectedRows(std::vector<int>& rows) const
{
    rows = list_->SelectedRows();
}

std::vector<std::string> CGpsPane::SelectedTargetIds() const
{
    std::vector<std::string> ids;
    for (int row : list_->SelectedRows())
        ids.push_back(list_->ItemData(row));
    return ids;
}

std::vector<std::string> CGpsPane::RowTargetIds() const
{
    std::vector<std::string> ids;
    for (int row = 0; row < list_->ItemCount(); ++row)
        ids.push_back(list_->ItemData(row));
    return ids;
}

void CGpsPane::UpdateCountLabel()
{
    countLabel_->SetText(
        QString::asprintf(LoadStringId(res::IDS_MONITOR_COUNT).toUtf8().constData(), static_cast<unsigned>(list_->ItemCount())));
}

// --- Columns and groups ---

void CGpsPane::BuildColumns()
{
    list_->DeleteAllColumns();
    int position = 0;
    for (const GpsColumn& column : columns_) {
        if (!column.visible)
            continue;
        list_->InsertColumn(position++, AnsiToQString(column.caption), column.width, column.id);
    }
    sortedColumn_ = -1;
    list_->horizontalHeader()->setSortIndicatorShown(false);
}

void CGpsPane::FillGroupCombo()
{
    std::vector<GroupInfo> groups;
    if (sources_.list.groups) {
        std::shared_lock guard(sources_.list.groups->lock);
        for (const auto& [id, group] : sources_.list.groups->map)
            groups.push_back(group);
    }
    struct Entry {
        QString text;
        QByteArray id; // empty: "全部"
        bool all = false;
    };
    std::vector<Entry> entries;
    for (const GroupInfo& group : groups)
        entries.push_back({AnsiToQString(group.name), QByteArray::fromStdString(group.id)});
    entries.push_back({LoadStringId(res::IDS_ALL_TARGETS), QByteArray(), true});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    const QSignalBlocker blocker(groups_);
    groups_->clear();
    for (const Entry& entry : entries) {
        if (entry.all) {
            groups_->addItem(entry.text);
        } else {
            groups_->addItem(entry.text, QVariant());
            groups_->setItemData(groups_->count() - 1, entry.id, kGroupIdRole);
        }
        if (entry.all)
            groups_->setCurrentIndex(groups_->count() - 1);
    }
}

void CGpsPane::OnGroupChanged()
{
    if (sources_.monitored)
        sources_.monitored->SetGroupFilter(SelectedGroup());
    RefillList();
    RedrawMap();
    UpdateCountLabel();
}

void CGpsPane::RefillList()
{
    // Every monitored row is rebuilt here: what still waited is part of it.
    pendingRows_.clear();
    nextPending_ = 0;
    if (slicesHoldUpdates_) {
        slicesHoldUpdates_ = false;
        list_->setUpdatesEnabled(true);
    }
    list_->setUpdatesEnabled(false);
    list_->DeleteAllItems();
    std::vector<std::string> ids;
    if (sources_.monitored)
        sources_.monitored->GetAll(ids);
    // UpdateRows applies the chosen group itself.
    UpdateRows(ids);
    list_->setUpdatesEnabled(true);
}

void CGpsPane::RedrawMap()
{
    auto* map = frame_ ? dynamic_cast<IFrameMapView*>(frame_->MapView()) : nullptr;
    if (!map)
        return;
    map->ClearGpsLayer();
    for (int row = 0; row < list_->ItemCount(); ++row) {
        const std::string id = list_->ItemData(row);
        Gpsinfo position;
        if (!sources_.list.positions || !sources_.list.positions->Get(id, &position))
            continue;
        if (!sources_.list.targets || !sources_.list.targets->Find(id, nullptr))
            continue;
        map->DrawTarget(id, position);
    }
}

// --- Search and sort ---

void CGpsPane::OnSearchChanged(const QString& text)
{
    list_->ClearDropHighlights();
    if (text.isEmpty() || !sources_.list.targets)
        return;
    const QString wanted = text.toUpper();
    std::vector<std::pair<std::string, std::string>> targets; // id, name, in id order
    {
        std::shared_lock guard(sources_.list.targets->lock);
        for (const auto& [id, target] : sources_.list.targets->map)
            targets.emplace_back(id, target.name);
    }
    for (const auto& [id, name] : targets) {
        if (!AnsiToQString(name).toUpper().contains(wanted))
            continue;
        const int row = FindRow(id);
        if (row < 0)
            continue;
        list_->SetDropHighlight(row, true);
        if (list_->ColumnCount() > 0)
            list_->scrollTo(list_->model()->index(row, 0));
        return;
    }
}

void CGpsPane::OnHeaderClicked(int column)
{
    ascending_ = column == sortedColumn_ ? !ascending_ : 1;
    sortedColumn_ = column;
    clickedColumn_ = column;
    QHeaderView* header = list_->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);

    // Times compare as texts, which orders "%04d-%02d-%02d %02d:%02d:%02d" in time order;
    // every other column by the number its text begins with.
    const QString caption = list_->ColumnCaption(column);
    const bool byText = caption == U("接收时间") || caption == U("定位时间");
    const int rows = list_->ItemCount();
    std::vector<QString> texts(static_cast<std::size_t>(rows));
    std::vector<double> numbers(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        texts[static_cast<std::size_t>(row)] = list_->ItemText(row, column);
        if (!byText)
            numbers[static_cast<std::size_t>(row)] = settings::RealValue(texts[static_cast<std::size_t>(row)].toStdString());
    }
    const bool ascending = ascending_ != 0;
    list_->SortRows([&](int a, int b) {
        const auto i = static_cast<std::size_t>(a);
        const auto j = static_cast<std::size_t>(b);
        if (byText) {
            const int order = QString::compare(texts[i], texts[j], Qt::CaseSensitive);
            return ascending ? order > 0 : order < 0;
        }
        return ascending ? numbers[i] > numbers[j] : numbers[i] < numbers[j];
    });
}

// --- Commands ---

void CGpsPane::OnColumnSettings()
{
    std::vector<GpsColumn> columns;
    LoadGpsColumns(columns, sources_.columnsPath);
    if (!editColumns_ || !editColumns_(columns))
        return;
    SaveGpsColumns(sources_.columnsPath, columns);
    columns_ = std::move(columns);
    BuildColumns();
    RefillList();
}

void CGpsPane::OnExport()
{
    ExportListToCsv(list_, LoadStringId(res::IDS_GPS_PANE) + ExportDateText(), false);
}

void CGpsPane::OnPlaceNames()
{
    if (list_->ItemCount() > kPlaceNamesWithoutAsking &&
        ShowMessage(U("导入位置描述需要花费较长时间,是否继续?"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    list_->selectAll();
    list_->setFocus();
    if (frame_)
        frame_->RunCommand(res::ID_LIST_PLACE_NAMES);
    list_->clearSelection();
}

void CGpsPane::OnRowDoubleClicked(int row)
{
    if (row < 0 || row >= list_->ItemCount() || !list_->HasItemData(row) || !frame_)
        return;
    const std::string id = list_->ItemData(row);
    frame_->LocateTarget(id);
    frame_->ShowTarget(id);
}

std::unique_ptr<QMenu> CGpsPane::MakeContextMenu()
{
    const std::vector<int> rows = list_->SelectedRows();
    if (!frame_ || rows.empty())
        return nullptr;
    frame_->SetContextTargetId(list_->ItemData(rows.front()));
    auto menu = std::make_unique<QMenu>(U("监控列表"));
    for (const MenuItem& item : kListMenu) {
        if (item.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(U(item.text));
        SetCommandId(action, item.id);
    }
    ApplyCommandUpdates(menu->actions(), frame_, true);
    return menu;
}

void CGpsPane::ShowContextMenu(const QPoint&)
{
    std::unique_ptr<QMenu> menu = MakeContextMenu();
    if (!menu)
        return;
    QAction* chosen = menu->exec(QCursor::pos());
    const int id = CommandIdOf(chosen);
    if (id > 0 && frame_)
        frame_->RunCommand(id);
}
