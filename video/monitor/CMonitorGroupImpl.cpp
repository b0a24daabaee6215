#include "monitor/CMonitorGroupImpl.h"

#include "monitor/CMonitorImpl.h"
#include "monitor/MonitorTexts.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kStallTimerMs = 10000;
const char* const kCommandProperty = "monitorCommand";

struct RankItem {
    int command;
    int rank;
    const char* text;
};

constexpr RankItem kRankItems[] = {
    {ID_MONITOR_RANK_4, RANK_4, "4"},    {ID_MONITOR_RANK_6, RANK_6, "6"},    {ID_MONITOR_RANK_8, RANK_8, "8"},
    {ID_MONITOR_RANK_9, RANK_9, "9"},    {ID_MONITOR_RANK_10, RANK_10, "10"}, {ID_MONITOR_RANK_12, RANK_12, "12"},
    {ID_MONITOR_RANK_16, RANK_16, "16"}, {ID_MONITOR_RANK_25, RANK_25, "25"}, {ID_MONITOR_RANK_36, RANK_36, "36"},
};

const RankItem* FindRankItem(int command)
{
    for (const RankItem& item : kRankItems) {
        if (item.command == command)
            return &item;
    }
    return nullptr;
}

void ApplyState(QAction* action, const MonitorMenuState& state)
{
    action->setEnabled(state.enabled);
    if (action->isCheckable())
        action->setChecked(state.checked);
    if (!state.text.isEmpty())
        action->setText(state.text);
}

} // namespace

CMonitorGroupImpl::CMonitorGroupImpl()
{
    setObjectName(QStringLiteral("CMonitorGroupImpl"));
    presenter_ = [](QMenu& menu, const QPoint& point) { menu.exec(point); };
    stallTimer_.setInterval(kStallTimerMs);
    connect(&stallTimer_, &QTimer::timeout, this, [this] { OnStallTimer(); });
}

CMonitorGroupImpl::~CMonitorGroupImpl()
{
    stallTimer_.stop();
    for (CMonitor*& pane : panes_) {
        delete pane; // its window object goes with it
        pane = nullptr;
    }
}

bool CMonitorGroupImpl::CreateWindow(QWidget* parent, const QRect& rect)
{
    if (created_)
        return false;
    created_ = true;
    setParent(parent);
    setGeometry(rect);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    for (int slot = 0; slot < kWallPaneCount; ++slot) {
        auto* pane = new CMonitor(slot);
        pane->SetSelWndEvent([this](int index) { SelectPane(index); });
        pane->SetSwapEvent([this](int target, int source) { SwapPanes(target, source); });
        pane->SetContextMenuEvent(
            [this](QWidget*, QPoint point, int index) { OnPaneContextMenu(index, point); });
        pane->Create(this, QRect(0, 0, 1, 1), kMonitorGroupId);
        panes_[static_cast<std::size_t>(slot)] = pane;
    }
    ApplyRank(rank_);
    if (selection_ != 0)
        ClearSelectionTo(0);
    stallTimer_.start();
    show();
    return true;
}

CMonitor* CMonitorGroupImpl::Monitor(int index) const
{
    return CMonitorGroup::CheckIndex(index) ? panes_[static_cast<std::size_t>(index)] : nullptr;
}

void CMonitorGroupImpl::ClearSelectionTo(int index)
{
    selection_ = index;
    for (CMonitor* pane : panes_) {
        if (pane)
            pane->SetSel(0, 1);
    }
    if (CMonitor* pane = Monitor(index))
        pane->SetSel(1, 1);
}

void CMonitorGroupImpl::ApplyRank(int rank)
{
    rank_ = rank;
    if (!created_ || !IsWallRank(rank))
        return;
    const WallPlacement placed = PlaceWallPanes(rank, width(), height(), selection_);
    for (int slot = 0; slot < kWallPaneCount; ++slot) {
        CMonitor* pane = panes_[static_cast<std::size_t>(slot)];
        const PaneRect& where = placed[static_cast<std::size_t>(slot)];
        if (where.shown) {
            pane->MoveWindow(where.x, where.y, where.width, where.height, 1);
            pane->ShowWindow(1);
        } else {
            pane->ShowWindow(0);
        }
    }
    if (CMonitor* selected = Monitor(selection_)) {
        if (selection_ != 0 && selected->Window()->isHidden())
            ClearSelectionTo(0);
    }
}

int CMonitorGroupImpl::SelectPane(int index)
{
    const int previous = selection_;
    if (!CMonitorGroup::CheckIndex(index) || index == selection_)
        return previous;
    ClearSelectionTo(index);
    return previous;
}

void CMonitorGroupImpl::EnsureVisible(int index)
{
    if (CMonitorGroup::CheckIndex(index) && index >= rank_)
        ApplyRank(SquareRankShowing(index));
}

void CMonitorGroupImpl::SelectNext()
{
    const int next = selection_ + 1;
    if (next < kWallPaneCount) {
        if (next >= rank_)
            ApplyRank(SquareRankShowing(next));
        SelectPane(next);
    } else {
        ClearSelectionTo(0);
    }
}

void CMonitorGroupImpl::SwapPanes(int a, int b)
{
    if (a == b || !CMonitorGroup::CheckIndex(a) || !CMonitorGroup::CheckIndex(b))
        return;
    CMonitor* paneA = panes_[static_cast<std::size_t>(a)];
    CMonitor* paneB = panes_[static_cast<std::size_t>(b)];
    if (!paneA || !paneB)
        return;
    const QRect rectA = paneA->GetWindowRect();
    const QRect rectB = paneB->GetWindowRect();
    const bool shownA = !paneA->Window()->isHidden();
    const bool shownB = !paneB->Window()->isHidden();
    panes_[static_cast<std::size_t>(a)] = paneB;
    paneB->SetIndex(a);
    paneB->MoveWindow(rectA, 1);
    paneB->ShowWindow(shownA ? 1 : 0);
    panes_[static_cast<std::size_t>(b)] = paneA;
    paneA->SetIndex(b);
    paneA->MoveWindow(rectB, 1);
    paneA->ShowWindow(shownB ? 1 : 0);
    // The frame goes with the selection: what the operator sees framed is what the menu and the
    // next channel to play act on.
    ClearSelectionTo(b);
}

void CMonitorGroupImpl::ZoomIn()
{
    prevRank_ = rank_;
    ApplyRank(RANK_1);
}

void CMonitorGroupImpl::ZoomOut()
{
    ApplyRank(prevRank_);
}

void CMonitorGroupImpl::ToggleZoom()
{
    if (rank_ == RANK_1)
        ZoomOut();
    else
        ZoomIn();
}

// --- Pane menu ---

int CMonitorGroupImpl::MenuCommandOf(const QAction* action)
{
    return action ? action->property(kCommandProperty).toInt() : 0;
}

std::unique_ptr<QMenu> CMonitorGroupImpl::MakePaneMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    auto add = [this](QMenu* into, int id, const char* text, bool checkable = false) {
        QAction* action = into->addAction(QString::fromUtf8(text));
        action->setProperty(kCommandProperty, id);
        action->setCheckable(checkable);
        MonitorMenuState state;
        UpdateMenuCommand(id, state);
        ApplyState(action, state);
        connect(action, &QAction::triggered, this, [this, id] { RunMenuCommand(id); });
    };
    add(menu.get(), ID_MONITOR_STOP, monitor_text::kStop);
    add(menu.get(), ID_MONITOR_STOP_ALL, monitor_text::kStopAll);
    menu->addSeparator();
    add(menu.get(), ID_MONITOR_SNAPSHOT, monitor_text::kSnapshot);
    add(menu.get(), ID_MONITOR_RECORD, monitor_text::kStartRecordMenu);
    menu->addSeparator();
    QMenu* layouts = menu->addMenu(QString::fromUtf8(monitor_text::kLayouts));
    for (const RankItem& item : kRankItems)
        add(layouts, item.command, item.text, true);
    add(menu.get(), ID_MONITOR_ZOOM, monitor_text::kZoomMenu);
    add(menu.get(), ID_MONITOR_FULL_SCREEN, monitor_text::kFullScreen);
    return menu;
}

void CMonitorGroupImpl::UpdateMenuCommand(int id, MonitorMenuState& state) const
{
    const CMonitor* selected = Monitor(selection_);
    const std::shared_ptr<IDevice> device = selected ? selected->GetDevice() : nullptr;
    switch (id) {
    case ID_MONITOR_STOP:
    case ID_MONITOR_SNAPSHOT:
        state.enabled = device != nullptr;
        return;
    case ID_MONITOR_RECORD:
        state.enabled = device != nullptr;
        state.text = QString::fromUtf8(device && device->IsRecording() ? monitor_text::kStopRecord
                                                                       : monitor_text::kStartRecord);
        return;
    case ID_MONITOR_ZOOM:
        state.text = QString::fromUtf8(rank_ == RANK_1 ? monitor_text::kZoomBack : monitor_text::kZoomIn);
        return;
    default:
        if (const RankItem* item = FindRankItem(id))
            state.checked = item->rank == rank_;
        return;
    }
}

void CMonitorGroupImpl::RunMenuCommand(int id)
{
    MonitorMenuState state;
    UpdateMenuCommand(id, state);
    if (!state.enabled)
        return;
    switch (id) {
    case ID_MONITOR_STOP:
        StopPane(selection_);
        return;
    case ID_MONITOR_STOP_ALL:
        for (int slot = 0; slot < kWallPaneCount; ++slot)
            StopPane(slot);
        return;
    case ID_MONITOR_SNAPSHOT:
        Snapshot();
        return;
    case ID_MONITOR_RECORD:
        ToggleRecord();
        return;
    case ID_MONITOR_ZOOM:
        ToggleZoom();
        return;
    case ID_MONITOR_FULL_SCREEN:
        if (QWidget* top = window()) {
            if (top->isFullScreen())
                top->showNormal();
            else
                top->showFullScreen();
        }
        return;
    default:
        if (const RankItem* item = FindRankItem(id))
            ApplyRank(item->rank);
        return;
    }
}

void CMonitorGroupImpl::SetMenuPresenter(MenuPresenter presenter)
{
    presenter_ = std::move(presenter);
}

void CMonitorGroupImpl::OnPaneContextMenu(int index, const QPoint& screenPoint)
{
    SelectPane(index);
    std::unique_ptr<QMenu> menu = MakePaneMenu();
    if (presenter_)
        presenter_(*menu, screenPoint);
}

void CMonitorGroupImpl::StopPane(int slot)
{
    CMonitor* pane = Monitor(slot);
    if (!pane)
        return;
    const std::shared_ptr<IDevice> device = pane->GetDevice();
    if (device && playEvent)
        playEvent(device->m_ownerText.c_str(), device->m_deviceId.c_str(), device->m_channel, 2);
    pane->Stop();
}

void CMonitorGroupImpl::ShowText(const char* utf8)
{
    const QString text = QString::fromUtf8(utf8);
    if (messageEvent) {
        messageEvent(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, window() ? window()->windowTitle() : QString(), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void CMonitorGroupImpl::Snapshot()
{
    CMonitor* pane = Monitor(selection_);
    if (!pane || !pane->GetDevice()) {
        ShowText(monitor_text::kSnapshotNeedsPicture);
        return;
    }
    ShowText(pane->Snapshot() ? monitor_text::kSnapshotDone : monitor_text::kSnapshotFailed);
}

void CMonitorGroupImpl::ToggleRecord()
{
    CMonitor* pane = Monitor(selection_);
    const std::shared_ptr<IDevice> device = pane ? pane->GetDevice() : nullptr;
    if (!device)
        return;
    if (device->IsRecording())
        device->StopLocalRecord();
    else
        device->StartLocalRecord();
}

// --- Stalled streams ---

void CMonitorGroupImpl::OnStallTimer()
{
    // Neither step waits for the platform: a start runs on its play thread and a stop hands the
    // stream it ends to a thread of its own.
    for (CMonitor* pane : panes_) {
        const std::shared_ptr<IDevice> device = pane ? pane->GetDevice() : nullptr;
        if (device && device->IsTimeout()) {
            device->Stop();
            device->Play();
        }
    }
}

// --- Window messages ---

void CMonitorGroupImpl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ApplyRank(rank_);
}

void CMonitorGroupImpl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

void CMonitorGroupImpl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        ToggleZoom();
    event->accept();
}

void CMonitorGroupImpl::keyPressEvent(QKeyEvent* event)
{
    // Esc would close the video window around the wall.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
