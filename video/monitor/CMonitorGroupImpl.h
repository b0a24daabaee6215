#pragma once
// The window of the video wall (see CMonitorGroup): its 36 panes and their layouts, the
// selection, swaps, zoom, the pane menu and the restart of stalled streams.

#include "video/CMonitorGroup.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QMenu;

// What a menu item shows: enabled, checked, and a text that replaces its own when set.
struct MonitorMenuState {
    bool enabled = true;
    bool checked = false;
    QString text;
};

class CMonitorGroupImpl : public QWidget {
    Q_OBJECT
public:
    CMonitorGroupImpl();
    ~CMonitorGroupImpl() override;

    bool CreateWindow(QWidget* parent, const QRect& rect);
    bool IsCreated() const { return created_; }

    void ApplyRank(int rank);
    int Rank() const { return rank_; }
    int PrevRank() const { return prevRank_; }
    int Selection() const { return selection_; }
    int SelectPane(int index);
    void SwapPanes(int a, int b);
    void EnsureVisible(int index);
    void SelectNext();
    void ZoomIn();
    void ZoomOut();
    void ToggleZoom();
    CMonitor* Monitor(int index) const;

    CMonitorGroup::PlayEvent playEvent;
    CMonitorGroup::MessageEvent messageEvent;

    // --- The pane menu ---
    // The menu for the selected pane, every item carrying its command id and the state of its
    // update rule.
    std::unique_ptr<QMenu> MakePaneMenu();
    void UpdateMenuCommand(int id, MonitorMenuState& state) const;
    void RunMenuCommand(int id);
    // Shows the menu at a screen point; the default runs it there. Tests put their own in.
    using MenuPresenter = std::function<void(QMenu& menu, const QPoint& screenPoint)>;
    void SetMenuPresenter(MenuPresenter presenter);
    // A pane asked for its menu: select it, then show the menu.
    void OnPaneContextMenu(int index, const QPoint& screenPoint);

    // Timer 1 (every 10 s): a pane whose stream stalled is stopped and started again.
    void OnStallTimer();
    bool IsStallTimerActive() const { return stallTimer_.isActive(); }
    // The command id of a menu item; 0 for an item without one.
    static int MenuCommandOf(const QAction* action);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ClearSelectionTo(int index);
    void StopPane(int slot);
    void Snapshot();
    void ToggleRecord();
    void ShowText(const char* utf8);

    std::array<CMonitor*, kWallPaneCount> panes_{};
    int rank_ = RANK_4;
    int prevRank_ = RANK_4;
    int selection_ = -1;
    bool created_ = false;
    QTimer stallTimer_;
    MenuPresenter presenter_;
};
