#pragma once
// The program's main window: menu bar, two tool bars, status bar, five docking panes, the tab
// host with the map tab and the report tabs, and the periodic work of the live monitoring. It
// routes every command of its menus, bars and the panes' context menus through its command
// table; a command without a handler is shown disabled.

#include "util/TTimer.h"
#include "ui/CTabWnd.h"
#include "ui/CommandTarget.h"
#include "ui/FrameBarOptions.h"
#include "ui/FrameServices.h"
#include "ui/base/WindowPost.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class CBCGPStatusBarEx;
class CCustomizeDlg;
class CChildView;
class CLumMenuBar;
class CLumToolbar;
class CPopMessageDlg;
class CSearchDlg;
class QComboBox;
class QMenu;
class VideoCommands;

// The label of the customisation entry (command 32770) in the tool-bar lists and the panes'
// bars: the command's short text and an ellipsis, as an entry that opens a dialog reads.
QString CustomizeCommandText();
// Status pane 3: "全部:%u;已定位:%u;未定位:%u"; the unlocated count never goes below 0.
QString FormatTargetCounts(std::uint32_t all, std::uint32_t located);
// Status pane 2: empty while logged in, else "登录服务器失败:" and the result's text.
QString FormatLoginFailure(int loginResult, const std::string& resultText);

class CMainFrame : public QMainWindow, public CommandTarget {
    Q_OBJECT
public:
    explicit CMainFrame(FrameServices services, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds the bars, panes and tabs and starts the periodic work. False when a part the frame
    // cannot run without fails (the alarm thread); the program then ends.
    bool Create();

    // --- Command table ---
    using CommandHandler = std::function<void()>;
    using CommandUpdater = std::function<void(CommandState&)>;
    // Registers (or replaces) the handler of a command; `update` decides its state (default:
    // enabled). Handlers run on the user-interface thread.
    void SetCommandHandler(int id, CommandHandler run, CommandUpdater update = {});
    bool UpdateCommand(int id, CommandState& state) override;
    bool RunCommand(int id) override;
    // Updates every menu item and tool bar button from the command table.
    void UpdateCommandUi();
    // The menu and tool bar items that carry a command.
    QList<QAction*> CommandActions(int id) const;

    // --- Tabs ---
    // Activates the open tab of a report kind, else opens a new one.
    void ShowTab(int kind);
    CChildView* TabHost() const { return tabHost_; }
    CTabWnd* MapView() const { return mapView_; }

    // --- Bars and panes ---
    CBCGPStatusBarEx* StatusBarEx() const { return statusBar_; }
    CLumMenuBar* MenuBarEx() const { return menuBar_; }
    CLumToolbar* SystemToolbar() const { return systemToolbar_; }
    CLumToolbar* MapToolbar() const { return mapToolbar_; }
    QComboBox* MapSourceList() const { return mapSourceList_; }
    int MapSourceListIndex() const { return mapSourceListIndex_; }
    QDockWidget* Pane(int paneId) const;
    // The window a pane holds, when it is of that class; null otherwise.
    template <typename Content>
    Content* PaneContent(int paneId) const
    {
        QDockWidget* pane = Pane(paneId);
        return pane ? qobject_cast<Content*>(pane->widget()) : nullptr;
    }
    // The information pop-up, made on first use.
    CPopMessageDlg* PopMessageDlg();
    // The search pop-up "搜索结果", made on first use by the maker the program's wiring sets (the
    // frame is its parent); null without a maker.
    using SearchDlgMaker = std::function<CSearchDlg*(QWidget* parent)>;
    void SetSearchDlgMaker(SearchDlgMaker make) { makeSearchDlg_ = std::move(make); }
    CSearchDlg* SearchDlg();

    // --- State read and written by the panes and commands ---
    const std::string& ContextTargetId() const { return contextTargetId_; }
    void SetContextTargetId(const std::string& id) { contextTargetId_ = id; }
    bool PoisShown() const { return poisShown_; }
    void SetPoisShown(bool shown) { poisShown_ = shown; }
    int Look() const { return look_; }

    // --- Handlers ---
    void OnApplicationLook(int id);
    // The frame's window timer 10 (every second): the failed push-link login in pane 2.
    void OnTimer(int id);
    // Redraws the live layer and the counts; user-interface thread.
    void OnRefreshViews();
    // Asks for OnRefreshViews from any thread; false once the frame is gone.
    bool PostRefreshViews();
    // The handle through which threads reach the frame; it refuses posts once the frame is gone.
    WindowPostHandle PostHandle() const { return post_; }
    // Centres the map on the target's cached position (zoom at least 10), circles it and draws
    // its marker. Nothing without a cached position.
    void LocateTarget(const std::string& targetId);
    // Draws the target's marker at its cached position and shows its details.
    void ShowTarget(const std::string& targetId);
    // Shows the details of a target at its position in the information pop-up.
    void ShowTargetInfo(const Gpsinfo& position);
    // Shows the details of one position (a history point) in the information pop-up.
    void ShowPositionInfo(const Gpsinfo& position);
    // A target stopped too long (stop-alarm thread): raise a stop alarm.
    void OnParkingAlarm(const Gpsinfo* position, const Poi* nearPoint);
    void FillMapSourceList();
    void ClearMapSourceList();

    // The video online re-check runs on this timer (period 20), started by the video login.
    TTimer& VideoOnlineTimer() { return videoOnlineTimer_; }
    // The video commands, the video window and the device recording dialog.
    VideoCommands& Video() const { return *video_; }
    bool IsGpsRefreshRunning() const { return gpsRefreshTimer_.IsRunning(); }
    bool IsWindowTimerActive() const { return windowTimer_.isActive(); }

    // The bars' context menu: the tool bar list and the customisation.
    QMenu* createPopupMenu() override;

    // --- Customisation (32770) ---
    // The tool bars, and the five panes, in the order the tool-bar list shows them.
    QList<CLumToolbar*> Toolbars() const;
    QList<QDockWidget*> PanesInListOrder() const;
    // Opens the customisation dialog, or brings the open one to the front.
    void OnViewCustomize();
    CCustomizeDlg* CustomizeDlg() const { return customizeDlg_; }
    const BarOptions& Options() const { return barOptions_; }
    // Applies the options to the tool bars and menus and keeps them for the next start.
    void SetBarOptions(const BarOptions& options);
    // The default layout: every bar and pane shown where the frame docks them at a first start.
    void ResetLayout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Command {
        CommandHandler run;
        CommandUpdater update;
    };

    void CreateMenuBar();
    void CreateStatusBar();
    void CreateToolbars();
    void CreatePanes();
    void DockBars();
    void CreateMapTab();
    QAction* AddMenuCommand(QMenu* menu, int id, const QString& text);
    QDockWidget* CreatePane(int paneId, int captionId, QSize initialSize);
    void FillToolbarListMenu(QMenu* menu);
    void RegisterFrameCommands();
    void OnGpsRefreshTimer();
    void SaveLayout();
    void RestoreLayout();
    bool AnyPaneShown() const;
    void ApplyBarOptions();
    void ApplyCommandKeys();
    // Sizes of the panes at a first start; they take them only once the window has its own.
    void ApplyDefaultPaneSizes();
    void OnDestroy();

    FrameServices services_; // every part present: an absent one is its null object
    std::string contextTargetId_;
    CBCGPStatusBarEx* statusBar_ = nullptr;
    CLumMenuBar* menuBar_ = nullptr;
    CLumToolbar* systemToolbar_ = nullptr;
    CLumToolbar* mapToolbar_ = nullptr;
    std::map<int, QDockWidget*> panes_;
    int look_;
    CChildView* tabHost_ = nullptr;
    QPointer<CTabWnd> mapView_;
    TTimer gpsRefreshTimer_;
    TTimer videoOnlineTimer_;
    bool poisShown_ = true;
    QComboBox* mapSourceList_ = nullptr;
    int mapSourceListIndex_ = -1;
    CPopMessageDlg* popMessage_ = nullptr;
    SearchDlgMaker makeSearchDlg_;
    CSearchDlg* searchDlg_ = nullptr;

    std::map<int, Command> commands_;
    QMenu* toolbarListMenu_ = nullptr;
    QTimer windowTimer_;
    WindowPostHandle post_;
    bool created_ = false;
    bool destroyed_ = false;
    bool defaultPaneSizesPending_ = false; // no stored layout: the panes get their sizes when shown
    std::unique_ptr<VideoCommands> video_;
    QByteArray defaultLayout_; // the docking as made, before a stored layout is restored
    BarOptions barOptions_;
    CCustomizeDlg* customizeDlg_ = nullptr;
};
