#include "ui/CMainFrame.h"

#include "util/TextHelpers.h"
#include "rules/ui/CPopMessageDlg.h"
#include "ui/ApplicationLook.h"
#include "ui/CBCGPStatusBarEx.h"
#include "ui/CChildView.h"
#include "ui/CCustomizeDlg.h"
#include "ui/CLumMenuBar.h"
#include "ui/CLumToolbar.h"
#include "ui/CTabWnd.h"
#include "ui/CViewTabCtrl.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"
#include "ui/ToolbarImages.h"
#include "ui/base/UiResources.h"
#include "ui/video/VideoCommands.h"

#include "ProgramVersion.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QLayout>
#include <QMenu>
#include <QKeySequence>
#include <QSettings>
#include <QToolButton>
#include <QWidgetAction>

namespace {

constexpr int kWindowTimerId = 10;
constexpr int kWindowTimerMs = 1000;
constexpr int kGpsRefreshPeriod = 10;
constexpr const char* kLayoutValue = "Workspace/MainFrame";

struct ReportTab {
    int kind;
    int command;
    int titleId; // 0: the title below
    const char* title;
};

constexpr ReportTab kReportTabs[] = {
    {res::TAB_KIND_ALARM_RECORDS, res::ID_REPORT_ALARM_RECORDS, res::IDS_ALARM_RECORDS_TAB, nullptr},
    {res::TAB_KIND_ONLINE_REPORT, res::ID_REPORT_ONLINE, res::IDS_ONLINE_REPORT_TAB, nullptr},
    {res::TAB_KIND_MILEAGE_REPORT, res::ID_REPORT_MILEAGE, res::IDS_MILEAGE_REPORT_TAB, nullptr},
    {res::TAB_KIND_POI_STOPS, res::ID_REPORT_POI_STOPS, 0, "网点停车统计"},
};

// The panes as the tool-bar list shows them.
constexpr int kPaneListOrder[] = {res::ID_TARGET_PANE, res::ID_GPS_PANE, res::ID_RULE_PANE, res::ID_POI_PANE,
                                  res::ID_HISTORY_PANE};

const ReportTab* FindReportTab(int kind)
{
    for (const ReportTab& tab : kReportTabs) {
        if (tab.kind == kind)
            return &tab;
    }
    return nullptr;
}


// An absent part is replaced by its null object, so the frame asks every part the same way.
template <typename Null, typename Part>
void UseNullWhenAbsent(std::shared_ptr<Part>& part)
{
    if (!part)
        part = std::make_shared<Null>();
}

FrameServices WithNullParts(FrameServices services)
{
    UseNullWhenAbsent<NullFrameLiveData>(services.live);
    UseNullWhenAbsent<NullFrameAlarms>(services.alarms);
    UseNullWhenAbsent<NullFrameMap>(services.map);
    UseNullWhenAbsent<NullFrameWindows>(services.windows);
    UseNullWhenAbsent<NullFrameVideo>(services.video);
    UseNullWhenAbsent<NullFrameDialogs>(services.dialogs);
    return services;
}

} // namespace

QString CustomizeCommandText()
{
    return CommandTip(res::ID_VIEW_CUSTOMIZE) + QStringLiteral("...");
}

QString FormatTargetCounts(std::uint32_t all, std::uint32_t located)
{
    // More cached positions than known targets (positions of targets no longer in the target
    // list) must not wrap the unlocated count around.
    const std::uint32_t unlocated = all > located ? all - located : 0;
    return QString::asprintf(LoadStringId(res::IDS_TARGET_COUNTS).toUtf8().constData(), all, located, unlocated);
}

QString FormatLoginFailure(int loginResult, const std::string& resultText)
{
    if (loginResult == 0)
        return QString();
    return U("登录服务器失败:") + AnsiToQString(resultText);
}

CMainFrame::CMainFrame(FrameServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(WithNullParts(std::move(services))),
      look_(ReadApplicationLook()),
      gpsRefreshTimer_(services_.timerTick),
      videoOnlineTimer_(services_.timerTick),
      post_(std::make_shared<WindowPost>(this))
{
    setObjectName(QStringLiteral("CMainFrame"));
    windowTimer_.setInterval(kWindowTimerMs);
    connect(&windowTimer_, &QTimer::timeout, this, [this] { OnTimer(kWindowTimerId); });
    RegisterFrameCommands();
    video_ = std::make_unique<VideoCommands>(*this, *services_.video);
    video_->Register();
}

CMainFrame::~CMainFrame()
{
    OnDestroy();
    video_.reset(); // its windows before the frame's
    delete mapView_.data();
}

bool CMainFrame::Create()
{
    if (created_)
        return false;
    created_ = true;
    EnsureUiResources();
    setWindowTitle(LoadStringId(res::IDS_APP_TITLE));
    setWindowIcon(QIcon(QStringLiteral(":/ui/images/icon%1.png").arg(res::IDI_MAINFRAME)));
    ToolbarImages::Instance().Load();

    tabHost_ = new CChildView(this);
    setCentralWidget(tabHost_);

    CreateMenuBar();
    CreateStatusBar();
    CreateToolbars();
    CreatePanes();
    DockBars();
    OnApplicationLook(look_);
    CreateMapTab();

    gpsRefreshTimer_.Start(kGpsRefreshPeriod, 0, [this] { OnGpsRefreshTimer(); });
    PostRefreshViews();

    if (!services_.alarms->StartAlarmThread()) {
        OnDestroy();
        return false;
    }
    windowTimer_.start();
    if (services_.video->LoginAtStart())
        video_->OnVideoLogin();
    services_.alarms->StartStopAlarmCheck(
        [this](const Gpsinfo* position, const Poi* nearPoint) { OnParkingAlarm(position, nearPoint); });

    RestoreLayout();
    barOptions_ = ReadBarOptions();
    ApplyBarOptions();
    UpdateCommandUi();
    return true;
}

// --- Command table ---

void CMainFrame::RegisterFrameCommands()
{
    SetCommandHandler(res::ID_APP_EXIT, [this] { close(); });
    for (int id = res::ID_VIEW_APPLOOK_FIRST; id <= res::ID_VIEW_APPLOOK_LAST; ++id)
        SetCommandHandler(id, [this, id] { OnApplicationLook(id); },
                          [this, id](CommandState& state) { state.checked = look_ == id; });
    SetCommandHandler(
        res::ID_VIEW_STATUS_BAR, [this] { statusBar_->setVisible(!statusBar_->isVisible()); },
        [this](CommandState& state) { state.checked = statusBar_ && !statusBar_->isHidden(); });
    SetCommandHandler(res::ID_VIEW_CUSTOMIZE, [this] { OnViewCustomize(); });
    // Does nothing and stays enabled: the map-source list does the switching.
    SetCommandHandler(res::ID_MAP_SWITCH_SOURCE, [] {});
    for (const ReportTab& tab : kReportTabs) {
        if (services_.windows->HasReportTab(tab.kind))
            SetCommandHandler(tab.command, [this, kind = tab.kind] { ShowTab(kind); });
    }
}

void CMainFrame::SetCommandHandler(int id, CommandHandler run, CommandUpdater update)
{
    commands_[id] = Command{std::move(run), std::move(update)};
}

bool CMainFrame::UpdateCommand(int id, CommandState& state)
{
    const auto found = commands_.find(id);
    if (found == commands_.end() || !found->second.run)
        return false;
    if (found->second.update)
        found->second.update(state);
    return true;
}

bool CMainFrame::RunCommand(int id)
{
    const auto found = commands_.find(id);
    if (found == commands_.end() || !found->second.run)
        return false;
    CommandState state;
    if (found->second.update)
        found->second.update(state);
    if (!state.enabled)
        return false;
    const CommandHandler run = found->second.run; // the handler may replace itself
    run();
    if (!destroyed_)
        UpdateCommandUi();
    return true;
}

void CMainFrame::UpdateCommandUi()
{
    if (menuBar_)
        ApplyCommandUpdates(menuBar_->actions(), this, true);
    for (CLumToolbar* bar : {systemToolbar_, mapToolbar_}) {
        if (bar)
            ApplyCommandUpdates(bar->actions(), this, true);
    }
}

QList<QAction*> CMainFrame::CommandActions(int id) const
{
    QList<QAction*> found;
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            if (CommandIdOf(action) == id)
                found.push_back(action);
            if (action->menu())
                walk(action->menu()->actions());
        }
    };
    if (menuBar_)
        walk(menuBar_->actions());
    for (CLumToolbar* bar : {systemToolbar_, mapToolbar_}) {
        if (bar)
            walk(bar->actions());
    }
    return found;
}

// --- Bars ---

QAction* CMainFrame::AddMenuCommand(QMenu* menu, int id, const QString& text)
{
    QAction* action = menu->addAction(text);
    SetCommandId(action, id);
    action->setStatusTip(CommandPrompt(id));
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    return action;
}

void CMainFrame::CreateMenuBar()
{
    menuBar_ = new CLumMenuBar(this);
    setMenuBar(menuBar_);

    QMenu* system = menuBar_->addMenu(U("系统(&S)"));
    AddMenuCommand(system, res::ID_SYS_CONFIG, U("配置(&C)"));
    AddMenuCommand(system, res::ID_SYS_SWITCH_USER, U("切换用户(&W)"));
    AddMenuCommand(system, res::ID_SYS_DOWNLOAD_DEFINITIONS, U("下载定义(D)"));
    AddMenuCommand(system, res::ID_SYS_DOWNLOAD_POIS, U("下载兴趣信息(T)"));
    AddMenuCommand(system, res::ID_SYS_DOWNLOAD_RULES, U("下载规则信息(X)"));
    AddMenuCommand(system, res::ID_SYS_SMS, U("短信(&M)"));
    AddMenuCommand(system, res::ID_SYS_SMS_RECORDS, U("短信记录(&R)"));
    AddMenuCommand(system, res::ID_SYS_ALARM_RULES, U("报警规则(&L)"));
    AddMenuCommand(system, res::ID_SYS_ALARM_RECORDS, U("报警记录(&A)"));
    system->addSeparator();
    AddMenuCommand(system, res::ID_APP_EXIT, U("退出(&Q)"));

    QMenu* view = menuBar_->addMenu(U("视图(&V)"));
    toolbarListMenu_ = view->addMenu(U("工具栏(&T)"));
    connect(toolbarListMenu_, &QMenu::aboutToShow, this, [this] { FillToolbarListMenu(toolbarListMenu_); });
    AddMenuCommand(view, res::ID_VIEW_STATUS_BAR, U("状态栏(&S)"))->setCheckable(true);
    QMenu* looks = view->addMenu(U("应用程序外观(&A)"));
    auto* lookGroup = new QActionGroup(this);
    lookGroup->setExclusive(true);
    auto addLook = [&](QMenu* menu, int id, const char* text) {
        QAction* action = AddMenuCommand(menu, id, U(text));
        action->setCheckable(true);
        lookGroup->addAction(action);
    };
    addLook(looks, res::ID_VIEW_APPLOOK_OFFICE_2000, "Office &2000");
    addLook(looks, res::ID_VIEW_APPLOOK_OFFICE_XP, "Office &XP");
    addLook(looks, res::ID_VIEW_APPLOOK_OFFICE_2003, "Office 200&3");
    addLook(looks, res::ID_VIEW_APPLOOK_WINDOWS_NATIVE, "&Windows Native");
    addLook(looks, res::ID_VIEW_APPLOOK_VS_2005, "Visual Studio 200&5");
    QMenu* office2007 = looks->addMenu(U("Office 200&7"));
    addLook(office2007, res::ID_VIEW_APPLOOK_OFFICE_2007_BLUE, "&Blue Style");
    addLook(office2007, res::ID_VIEW_APPLOOK_OFFICE_2007_BLACK, "B&lack Style");
    addLook(office2007, res::ID_VIEW_APPLOOK_OFFICE_2007_SILVER, "&Silver Style");
    addLook(office2007, res::ID_VIEW_APPLOOK_OFFICE_2007_AQUA, "&Aqua Style");
    addLook(looks, res::ID_VIEW_APPLOOK_VS_2008, "Visual Studio 200&8");
    addLook(looks, res::ID_VIEW_APPLOOK_VS_2010, "Visual Studio 20&10");
    QMenu* office2010 = looks->addMenu(U("Office 201&0"));
    addLook(office2010, res::ID_VIEW_APPLOOK_OFFICE_2010_BLUE, "&Blue Style");
    addLook(office2010, res::ID_VIEW_APPLOOK_OFFICE_2010_BLACK, "B&lack Style");
    addLook(office2010, res::ID_VIEW_APPLOOK_OFFICE_2010_SILVER, "&Silver Style");
    addLook(looks, res::ID_VIEW_APPLOOK_WINDOWS_7, "Window&s 7");

    QMenu* map = menuBar_->addMenu(U("地图(&M)"));
    AddMenuCommand(map, res::ID_MAP_ARROW, U("箭头(&A)"))->setCheckable(true);
    AddMenuCommand(map, res::ID_MAP_PAN, U("平移(&P)"));
    AddMenuCommand(map, res::ID_MAP_ZOOM_IN, U("放大(&I)"));
    AddMenuCommand(map, res::ID_MAP_ZOOM_OUT, U("缩小(&O)"));
    AddMenuCommand(map, res::ID_MAP_MEASURE, U("测距(&D)"))->setCheckable(true);
    AddMenuCommand(map, res::ID_MAP_BOX_SELECT, U("框选(&R)"))->setCheckable(true);
    AddMenuCommand(map, res::ID_MAP_POSITION, U("位置(&S)"))->setCheckable(true);
    AddMenuCommand(map, res::ID_MAP_PLACE_NAME, U("位置描述(&B)"))->setCheckable(true);
    AddMenuCommand(map, res::ID_MAP_TOGGLE_POIS, U("切换兴趣点(&C)"));
    AddMenuCommand(map, res::ID_MAP_SWITCH_SOURCE, U("切换地图(&W)"));
    AddMenuCommand(map, res::ID_MAP_SAVE, U("保存(&V)"));
    AddMenuCommand(map, res::ID_MAP_SNAPSHOT, U("快照(&U)"));

    QMenu* reports = menuBar_->addMenu(U("报表(P)"));
    AddMenuCommand(reports, res::ID_REPORT_ALARM_RECORDS, U("报警记录"));
    AddMenuCommand(reports, res::ID_REPORT_ONLINE, U("在线统计"));
    AddMenuCommand(reports, res::ID_REPORT_DRIVING, U("行驶统计"));
    AddMenuCommand(reports, res::ID_REPORT_PARKING, U("停车统计"));
    AddMenuCommand(reports, res::ID_REPORT_RULE_ALARMS, U("规则报警统计"));
    AddMenuCommand(reports, res::ID_REPORT_MILEAGE, U("里程统计"));
    AddMenuCommand(reports, res::ID_REPORT_FUEL, U("油量统计"));
    AddMenuCommand(reports, res::ID_REPORT_POI_STOPS, U("兴趣点类停车统计"));

    QAction* about = menuBar_->addAction(U("关于 Corvane (&A)..."));
    SetCommandId(about, res::ID_APP_ABOUT);
    about->setStatusTip(CommandPrompt(res::ID_APP_ABOUT));
    connect(about, &QAction::triggered, this, [this] { RunCommand(res::ID_APP_ABOUT); });

    for (QMenu* menu : menuBar_->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandUi(); });
}

void CMainFrame::FillToolbarListMenu(QMenu* menu)
{
    menu->clear();
    for (CLumToolbar* bar : {systemToolbar_, mapToolbar_}) {
        if (bar && bar->AllowShowOnList())
            menu->addAction(bar->toggleViewAction());
    }
    // A pane closed with its × would otherwise be gone for good: the layout keeps it closed.
    menu->addSeparator();
    for (int paneId : kPaneListOrder) {
        if (QDockWidget* pane = Pane(paneId))
            menu->addAction(pane->toggleViewAction());
    }
    menu->addSeparator();
    AddMenuCommand(menu, res::ID_VIEW_CUSTOMIZE, CustomizeCommandText());
    ApplyCommandUpdates(menu->actions(), this, true);
}

QMenu* CMainFrame::createPopupMenu()
{
    auto* menu = new QMenu(this);
    FillToolbarListMenu(menu);
    return menu;
}

void CMainFrame::CreateStatusBar()
{
    statusBar_ = new CBCGPStatusBarEx(this);
    setStatusBar(statusBar_);
    statusBar_->SetIndicators(6);
    statusBar_->SetPaneWidth(1, 400);
    statusBar_->SetPaneWidth(2, 180);
    statusBar_->SetPaneWidth(3, 200);
    statusBar_->SetPaneWidth(4, 50);
    statusBar_->SetPaneWidth(5, 60);
    statusBar_->SetPaneText(4, QStringLiteral("PING:0"));
    statusBar_->SetPaneText(5, QStringLiteral(CORVANE_VERSION_TEXT));
    statusBar_->ShowWelcome();
}

void CMainFrame::CreateToolbars()
{
    systemToolbar_ = new CLumToolbar(res::ID_VIEW_SYSTEM_TOOLBAR, LoadStringId(res::IDS_SYSTEM_TOOLBAR), this);
    for (int id : {res::ID_SYS_CONFIG, res::ID_SYS_SWITCH_USER, 0, res::ID_VIDEO_LOGIN, res::ID_VIDEO_LOGOUT,
                   res::ID_VIDEO_WINDOW, 0, res::ID_SYS_SMS, res::ID_SYS_SMS_RECORDS, res::ID_SYS_VERSION}) {
        if (id == 0)
            systemToolbar_->addSeparator();
        else
            systemToolbar_->InsertCommandButton(id)->setCheckable(id == res::ID_VIDEO_WINDOW);
    }

    mapToolbar_ = new CLumToolbar(res::ID_VIEW_MAP_TOOLBAR, LoadStringId(res::IDS_MAP_TOOLBAR), this);
    for (int id : {res::ID_MAP_ARROW, res::ID_MAP_MEASURE, res::ID_MAP_BOX_SELECT, res::ID_MAP_POSITION,
                   res::ID_MAP_TOGGLE_POIS})
        mapToolbar_->InsertCommandButton(id);
    // The tool buttons carry the check mark of the map's tool mode.
    for (QAction* action : mapToolbar_->actions())
        action->setCheckable(CommandIdOf(action) != res::ID_MAP_TOGGLE_POIS);

    mapSourceList_ = new QComboBox(mapToolbar_);
    mapSourceList_->setObjectName(QStringLiteral("MapSourceList%1").arg(res::ID_MAP_SWITCH_SOURCE));
    mapSourceList_->setFixedWidth(100);
    mapSourceList_->setToolTip(CommandTip(res::ID_MAP_SWITCH_SOURCE));
    mapSourceList_->setStatusTip(CommandPrompt(res::ID_MAP_SWITCH_SOURCE));
    FillMapSourceList();
    mapSourceListIndex_ = static_cast<int>(mapToolbar_->actions().size());
    mapToolbar_->addWidget(mapSourceList_);
    mapSourceList_->setEnabled(services_.map->CanSelectMapSource());
    connect(mapSourceList_, &QComboBox::activated, this, [this](int index) {
        if (services_.map->CanSelectMapSource() && index >= 0)
            services_.map->SelectMapSource(mapSourceList_->itemData(index).toByteArray().toStdString());
    });
    mapToolbar_->InsertCommandButton(res::ID_MAP_SAVE);
    mapToolbar_->InsertCommandButton(res::ID_MAP_SNAPSHOT);

    for (CLumToolbar* bar : {systemToolbar_, mapToolbar_})
        connect(bar, &CLumToolbar::commandTriggered, this, [this](int id) { RunCommand(id); });
}

void CMainFrame::FillMapSourceList()
{
    ClearMapSourceList();
    if (!mapSourceList_)
        return;
    const std::string current = services_.map->CurrentMapId();
    int selected = -1;
    for (const MapSourceItem& source : services_.map->ListMapSources()) {
        mapSourceList_->addItem(AnsiToQString(source.title), QByteArray::fromStdString(source.id));
        if (source.id == current)
            selected = mapSourceList_->count() - 1;
    }
    mapSourceList_->setCurrentIndex(selected);
}

void CMainFrame::ClearMapSourceList()
{
    if (mapSourceList_)
        mapSourceList_->clear();
}

// --- Panes and docking ---

QDockWidget* CMainFrame::CreatePane(int paneId, int captionId, QSize initialSize)
{
    auto* pane = new QDockWidget(LoadStringId(captionId), this);
    pane->setObjectName(QStringLiteral("Pane%1").arg(paneId));
    pane->setAllowedAreas(Qt::AllDockWidgetAreas);
    pane->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    QWidget* content = services_.windows->CreatePaneContent(paneId, pane);
    if (!content)
        content = new QWidget(pane);
    content->resize(initialSize);
    pane->setWidget(content);
    panes_[paneId] = pane;
    // Shown again from the list, a pane that shares its place with others comes to the front.
    connect(pane->toggleViewAction(), &QAction::triggered, pane, [pane](bool shown) {
        if (shown)
            pane->raise();
    });
    return pane;
}

void CMainFrame::CreatePanes()
{
    CreatePane(res::ID_TARGET_PANE, res::IDS_TARGET_PANE, QSize(200, 500));
    CreatePane(res::ID_GPS_PANE, res::IDS_GPS_PANE, QSize(600, 200));
    CreatePane(res::ID_RULE_PANE, res::IDS_RULE_PANE, QSize(600, 200));
    CreatePane(res::ID_HISTORY_PANE, res::IDS_HISTORY_PANE, QSize(600, 200));
    CreatePane(res::ID_POI_PANE, res::IDS_POI_PANE, QSize(600, 200));
}

QDockWidget* CMainFrame::Pane(int paneId) const
{
    const auto found = panes_.find(paneId);
    return found == panes_.end() ? nullptr : found->second;
}

void CMainFrame::DockBars()
{
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
    addToolBar(Qt::TopToolBarArea, mapToolbar_);
    insertToolBar(mapToolbar_, systemToolbar_); // one row: system bar, then map bar

    QDockWidget* target = Pane(res::ID_TARGET_PANE);
    QDockWidget* gps = Pane(res::ID_GPS_PANE);
    QDockWidget* rule = Pane(res::ID_RULE_PANE);
    QDockWidget* poi = Pane(res::ID_POI_PANE);
    QDockWidget* history = Pane(res::ID_HISTORY_PANE);
    addDockWidget(Qt::LeftDockWidgetArea, target);
    addDockWidget(Qt::BottomDockWidgetArea, gps);
    addDockWidget(Qt::BottomDockWidgetArea, rule);
    addDockWidget(Qt::BottomDockWidgetArea, poi);
    addDockWidget(Qt::LeftDockWidgetArea, history);
    tabifyDockWidget(gps, rule);
    tabifyDockWidget(rule, history);
    tabifyDockWidget(target, poi);
    // The panes attached as tabs do not become the active tab.
    gps->raise();
    target->raise();
    resizeDocks({target}, {200}, Qt::Horizontal);
    resizeDocks({gps}, {200}, Qt::Vertical);
}

void CMainFrame::CreateMapTab()
{
    QWidget* parent = tabHost_->TabCtrl();
    CTabWnd* view = services_.map->CreateMapView(parent);
    if (!view)
        return; // the frame goes on without the map tab
    view->SetKind(res::TAB_KIND_MAP);
    view->SetAutoDelete(false);
    view->SetClosable(false);
    if (view->windowTitle().isEmpty())
        view->setWindowTitle(LoadStringId(res::IDS_MAP_TAB));
    mapView_ = view;
    tabHost_->AddTab(view);
}

CPopMessageDlg* CMainFrame::PopMessageDlg()
{
    if (!popMessage_)
        popMessage_ = new CPopMessageDlg(this);
    return popMessage_;
}

CSearchDlg* CMainFrame::SearchDlg()
{
    if (!searchDlg_ && makeSearchDlg_)
        searchDlg_ = makeSearchDlg_(this);
    return searchDlg_;
}

// --- Tabs ---

void CMainFrame::ShowTab(int kind)
{
    const ReportTab* tab = FindReportTab(kind);
    if (!tab || !tabHost_)
        return;
    const int open = tabHost_->FindTabByKind(kind);
    if (open >= 0) {
        tabHost_->TabCtrl()->setCurrentIndex(open);
        return;
    }
    if (!services_.windows->HasReportTab(kind))
        return;
    CTabWnd* window = services_.windows->CreateReportTab(kind, tabHost_->TabCtrl());
    if (!window)
        return;
    window->SetKind(kind);
    window->SetAutoDelete(true);
    window->SetClosable(true);
    window->setWindowTitle(tab->titleId ? LoadStringId(tab->titleId) : U(tab->title));
    tabHost_->AddTab(window);
}

// --- Look, timers, refresh ---

void CMainFrame::OnApplicationLook(int id)
{
    look_ = id;
    if (id >= res::ID_VIEW_APPLOOK_FIRST && id <= res::ID_VIEW_APPLOOK_LAST)
        ApplyApplicationLook(id - res::ID_VIEW_APPLOOK_FIRST, id);
    else
        WriteApplicationLook(id);
    if (QLayout* frameLayout = layout())
        frameLayout->invalidate();
    update();
}

void CMainFrame::OnTimer(int id)
{
    if (id == kWindowTimerId && statusBar_) {
        const int result = services_.live->PushLoginResult();
        const std::string text = result != 0 ? services_.live->ResultText(result) : std::string();
        statusBar_->SetPaneText(2, FormatLoginFailure(result, text));
    }
    UpdateCommandUi();
}

void CMainFrame::OnGpsRefreshTimer()
{
    services_.live->OnGpsRefreshTimer();
    PostRefreshViews();
}

bool CMainFrame::PostRefreshViews()
{
    return post_->Post([this] { OnRefreshViews(); });
}

void CMainFrame::OnRefreshViews()
{
    if (destroyed_)
        return;
    services_.map->RedrawGpsLayer();
    const std::uint32_t all = services_.live->TargetCount();
    const std::uint32_t located = services_.live->LocatedCount();
    if (statusBar_)
        statusBar_->SetPaneText(3, FormatTargetCounts(all, located));
    services_.windows->UpdateGpsPaneCount();
}

void CMainFrame::OnParkingAlarm(const Gpsinfo* position, const Poi* nearPoint)
{
    if (!position)
        return;
    std::string text = Utf8ToAnsi("停车超时");
    if (nearPoint)
        text += Utf8ToAnsi(" 在[") + nearPoint->name + Utf8ToAnsi("]附近");
    services_.live->MarkCachedPosition(position->targetId, text);
    services_.alarms->PushAlarm(*position, text);
}

// --- Locating targets ---

void CMainFrame::LocateTarget(const std::string& targetId)
{
    Gpsinfo position;
    if (!services_.live->GetCachedPosition(targetId, position))
        return;
    auto* map = dynamic_cast<IFrameMapView*>(mapView_.data());
    if (!map)
        return;
    constexpr int kLocateZoom = 10;
    if (map->GetZoom() < kLocateZoom)
        map->SetZoom(kLocateZoom);
    map->SetCenter(position.longitude, position.latitude);
    map->ShowPopCircle(position);
    if (services_.live->IsKnownTarget(targetId))
        map->DrawTarget(targetId, position);
}

void CMainFrame::ShowTarget(const std::string& targetId)
{
    Gpsinfo position;
    if (!services_.live->GetCachedPosition(targetId, position))
        return;
    auto* map = dynamic_cast<IFrameMapView*>(mapView_.data());
    if (map && services_.live->IsKnownTarget(targetId))
        map->DrawTarget(targetId, position);
    ShowTargetInfo(position);
}

void CMainFrame::ShowTargetInfo(const Gpsinfo& position)
{
    services_.dialogs->ShowTargetInfo(position);
}

void CMainFrame::ShowPositionInfo(const Gpsinfo& position)
{
    services_.dialogs->ShowPositionInfo(position);
}

// --- Closing ---

void CMainFrame::focusInEvent(QFocusEvent* event)
{
    QMainWindow::focusInEvent(event);
    if (tabHost_)
        tabHost_->setFocus();
}


void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (destroyed_) {
        event->accept();
        return;
    }
    if (ShowMessage(U("确定要退出吗?"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        event->ignore();
        return;
    }
    SaveLayout();
    OnDestroy();
    event->accept();
}

void CMainFrame::SaveLayout()
{
    if (created_)
        OpenWorkspaceSettings()->setValue(QString::fromLatin1(kLayoutValue), saveState());
}

void CMainFrame::RestoreLayout()
{
    defaultLayout_ = saveState();
    const QByteArray state = OpenWorkspaceSettings()->value(QString::fromLatin1(kLayoutValue)).toByteArray();
    if (state.isEmpty()) {
        defaultPaneSizesPending_ = true;
        return;
    }
    if (restoreState(state) && AnyPaneShown())
        return;
    // A layout without a single pane leaves the operator nothing to work in: the default one.
    ResetLayout();
}

void CMainFrame::ResetLayout()
{
    if (defaultLayout_.isEmpty())
        return;
    restoreState(defaultLayout_);
    for (CLumToolbar* bar : Toolbars())
        bar->show();
    for (const auto& [id, pane] : panes_) {
        pane->setFloating(false);
        pane->show();
    }
    if (QDockWidget* gps = Pane(res::ID_GPS_PANE))
        gps->raise();
    if (QDockWidget* target = Pane(res::ID_TARGET_PANE))
        target->raise();
    if (isVisible())
        ApplyDefaultPaneSizes();
    else
        defaultPaneSizesPending_ = true;
}

bool CMainFrame::AnyPaneShown() const
{
    for (const auto& [id, pane] : panes_) {
        if (!pane->isHidden())
            return true;
    }
    return false;
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!defaultPaneSizesPending_)
        return;
    defaultPaneSizesPending_ = false;
    // Docks take sizes only once the window has its own; before the first show they keep their
    // minimum, which leaves the live list a title bar.
    QTimer::singleShot(0, this, [this] { ApplyDefaultPaneSizes(); });
}

void CMainFrame::ApplyDefaultPaneSizes()
{
    if (QDockWidget* target = Pane(res::ID_TARGET_PANE))
        resizeDocks({target}, {200}, Qt::Horizontal);
    if (QDockWidget* gps = Pane(res::ID_GPS_PANE))
        resizeDocks({gps}, {200}, Qt::Vertical);
}

// --- Customisation ---

QList<CLumToolbar*> CMainFrame::Toolbars() const
{
    QList<CLumToolbar*> bars;
    for (CLumToolbar* bar : {systemToolbar_, mapToolbar_}) {
        if (bar)
            bars.push_back(bar);
    }
    return bars;
}

QList<QDockWidget*> CMainFrame::PanesInListOrder() const
{
    QList<QDockWidget*> panes;
    for (int paneId : kPaneListOrder) {
        if (QDockWidget* pane = Pane(paneId))
            panes.push_back(pane);
    }
    return panes;
}

void CMainFrame::OnViewCustomize()
{
    if (!customizeDlg_)
        customizeDlg_ = new CCustomizeDlg(*this);
    customizeDlg_->show();
    customizeDlg_->raise();
    customizeDlg_->activateWindow();
}

void CMainFrame::SetBarOptions(const BarOptions& options)
{
    barOptions_ = options;
    WriteBarOptions(options);
    ApplyBarOptions();
}

void CMainFrame::ApplyBarOptions()
{
    constexpr QSize kSmall(16, 15);
    constexpr QSize kLarge(32, 30);
    for (CLumToolbar* bar : Toolbars()) {
        bar->setToolButtonStyle(barOptions_.textLabels ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        bar->setIconSize(barOptions_.largeIcons ? kLarge : kSmall);
        // The buttons' tool tips pass through the frame, which holds them back when asked to.
        for (QToolButton* button : bar->findChildren<QToolButton*>()) {
            button->removeEventFilter(this);
            button->installEventFilter(this);
        }
    }
    ApplyCommandKeys();
    // Qt animates nothing while its effects as a whole are off.
    if (barOptions_.menuAnimations)
        QApplication::setEffectEnabled(Qt::UI_General, true);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, barOptions_.menuAnimations);
}

void CMainFrame::ApplyCommandKeys()
{
    std::function<void(const QList<QAction*>&)> clear = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            if (CommandIdOf(action) > 0)
                action->setShortcut(QKeySequence());
            if (action->menu())
                clear(action->menu()->actions());
        }
    };
    if (menuBar_)
        clear(menuBar_->actions());
    for (CLumToolbar* bar : Toolbars())
        clear(bar->actions());
    // One item carries a key, or Qt would find it ambiguous: the menu's, else the button's.
    for (const auto& [id, text] : barOptions_.keys) {
        const QList<QAction*> actions = CommandActions(id);
        if (!actions.isEmpty())
            actions.front()->setShortcut(QKeySequence(text, QKeySequence::PortableText));
    }
    for (CLumToolbar* bar : Toolbars()) {
        for (QAction* action : bar->actions()) {
            const int id = CommandIdOf(action);
            if (id <= 0)
                continue;
            const auto key = barOptions_.keys.find(id);
            QString tip = CommandTip(id);
            if (barOptions_.keysInTips && key != barOptions_.keys.end())
                tip += QStringLiteral(" (%1)").arg(
                    QKeySequence(key->second, QKeySequence::PortableText).toString(QKeySequence::NativeText));
            action->setToolTip(tip);
        }
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !barOptions_.screenTips && qobject_cast<QToolButton*>(watched))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::OnDestroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    windowTimer_.stop();
    gpsRefreshTimer_.Stop();
    videoOnlineTimer_.Stop();
    video_->Stop(); // the platform's notifications end, its worker is joined
    if (created_) {
        services_.alarms->StopStopAlarmCheck();
        services_.alarms->StopAlarmThread();
    }
    ClearMapSourceList();
    // Every thread that could post is joined; refuse any late post (a video notification).
    post_->Detach();
}
