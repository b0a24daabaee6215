#pragma once
// The video wall: one child window holding 36 monitor panes, of which a layout (the rank) shows
// 1, 4, 6, 8, 9, 10, 12, 16, 25 or 36. It keeps one selected pane, grows the layout when a pane
// beyond it is needed, swaps panes the operator drags onto each other, zooms the selected pane to
// the whole wall and back, offers a context menu on each pane, restarts every pane whose stream
// has stalled, and reports a pane's device being stopped through its play event. The facade
// holds only its window object. User-interface thread only.

#include "video/CMonitor.h"
#include "video/VideoExport.h"
#include "video/WallLayout.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class CMonitorGroupImpl;
class QWidget;

// The pane menu's commands.
enum MonitorMenuCommand : int {
    ID_MONITOR_STOP = 32787,
    ID_MONITOR_STOP_ALL = 32788,
    ID_MONITOR_SNAPSHOT = 32789,
    ID_MONITOR_RECORD = 32790,
    ID_MONITOR_ZOOM = 32791,
    ID_MONITOR_FULL_SCREEN = 32792,
    ID_MONITOR_RANK_4 = 32793,
    ID_MONITOR_RANK_6 = 32794,
    ID_MONITOR_RANK_8 = 32795,
    ID_MONITOR_RANK_9 = 32796,
    ID_MONITOR_RANK_10 = 32797,
    ID_MONITOR_RANK_12 = 32798,
    ID_MONITOR_RANK_16 = 32799,
    ID_MONITOR_RANK_25 = 32800,
    ID_MONITOR_RANK_36 = 32801,
};

// The wall's control id.
constexpr unsigned kMonitorGroupId = 6000;

class VIDEO_EXPORT CMonitorGroup {
public:
    // (owner text, device id, channel, action): action 2 when the wall is about to stop the
    // pane's device; the client program uses 1 for a device that started on a pane.
    using PlayEvent = std::function<void(const char* ownerText, const char* deviceId, int channel, int action)>;
    // A text for the operator (the snapshot results); empty: a message box of the library's own.
    using MessageEvent = std::function<void(const QString& text)>;

    CMonitorGroup();
    ~CMonitorGroup();
    CMonitorGroup(const CMonitorGroup&) = delete;
    CMonitorGroup& operator=(const CMonitorGroup&) = delete;

    // The wall window, a visible child of `parent`, with its 36 panes; 1 when made.
    int Create(QWidget* parent, const QRect& rect);

    void Rank(RankMode rank);
    RankMode GetRank() const;
    // The rank before the last zoom-in.
    RankMode GetPrevRank() const;
    // Swaps the panes of two slots (nothing unless both are 0 to 35 and differ).
    void Swap(int a, int b);
    // Selects a slot; returns the previous selection (nothing changes for a slot outside 0 to 35).
    int SetCurlSel(int index);
    int GetCurSel() const;
    // Grows the layout to a square grid that shows the slot; the selection stays.
    void EnsureVisible(int index);
    // Selects the next slot, growing the layout to show it; after slot 35 comes slot 0.
    void SelectNext();
    void SetZoomIn();
    void SetZoomOut();
    // 1 for 0 to 35, else 0.
    static int CheckIndex(int index);
    // The pane of a slot; null outside 0 to 35 or before Create.
    CMonitor* GetMonitor(int index) const;
    void SetPlayEvent(PlayEvent event);
    void SetMessageEvent(MessageEvent event);
    // Runs a command of the pane menu for the selected pane, as the menu would (nothing when it
    // would show disabled).
    void RunMenuCommand(int id);

    void MoveWindow(int x, int y, int width, int height, int repaint = 1);
    void MoveWindow(const QRect& rect, int repaint = 1);
    int ShowWindow(int show);
    int IsWindowVisible() const;
    QRect GetWindowRect() const;
    // The wall window; null before Create.
    QWidget* GetSafeHwnd() const;
    CMonitorGroupImpl* Impl() const;

private:
    // Gone when its parent window took it down first.
    QPointer<CMonitorGroupImpl> impl_;
};
