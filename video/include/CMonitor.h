#pragma once
// One pane of the video wall: a child window that holds at most one video device, gives the
// device its picture surface, shows a buffering text until the picture comes, refreshes the
// stream's speed every second in a strip below the picture, draws its selection frame, and lets
// the operator drag its content onto another pane. The facade holds only its window object, so
// users of the library compile without the window class. User-interface thread only.

#include "video/IDevice.h"
#include "video/VideoExport.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class CMonitorImpl;
class QWidget;

// Where the pane keeps a 16-pixel strip for its speed text.
enum LayoutMode : int {
    LAYOUT_NO_STRIP = 0,    // the picture fills the pane; the text is kept, not drawn
    LAYOUT_STRIP_BELOW = 1, // the text is drawn in a strip below the picture
    LAYOUT_STRIP_ABOVE = 2, // a strip above the picture stays empty
    LAYOUT_STRIP_BOTH = 3,  // strips above and below stay empty
};

class VIDEO_EXPORT CMonitor {
public:
    using LButtonDownEvent = std::function<void(unsigned flags, QPoint point)>;
    // The pane window, the screen point and the pane index.
    using ContextMenuEvent = std::function<void(QWidget* window, QPoint screenPoint, int index)>;
    using DblClickEvent = std::function<void(unsigned flags, QPoint point)>;
    // This pane's index, then the index of the pane dragged onto it.
    using SwapEvent = std::function<void(int targetIndex, int sourceIndex)>;
    using SelectEvent = std::function<void(int index)>;

    // The window object, not yet its window.
    explicit CMonitor(int index);
    ~CMonitor();
    // One facade per window object: copying would leave two owners of it.
    CMonitor(const CMonitor&) = delete;
    CMonitor& operator=(const CMonitor&) = delete;

    // The pane window as a hidden child of `parent` (the wall's layout shows it); 1 when made.
    int Create(QWidget* parent, const QRect& rect, unsigned id);

    void SetSel(int selected, int redraw);
    int GetSel() const;
    int GetIndex() const;
    void SetIndex(int index);
    // The surface's text (the buffering text while a stream starts).
    void SetText(const QString& text, int redraw);
    QString GetText() const;
    // The speed text of the strip; drawn only in LAYOUT_STRIP_BELOW.
    void SetTipText(const QString& text, int redraw);
    QString GetTipText() const;
    void SetLayout(LayoutMode layout);
    LayoutMode GetLayout() const;
    std::shared_ptr<IDevice> GetDevice() const;

    void SetLButtonDownEvent(LButtonDownEvent event);
    void SetContextMenuEvent(ContextMenuEvent event);
    void SetDblClicked(DblClickEvent event);
    void SetSwapEvent(SwapEvent event);
    void SetSelWndEvent(SelectEvent event);

    // Holds the device (releasing the one held so far), gives it the surface and starts it;
    // false when it cannot start (the device stays, showing the buffering text).
    bool Play(std::shared_ptr<IDevice> device);
    // Releases the device and clears both texts.
    void Stop();

    // Forward to the held device; false (nothing for StopLocalRecord) without one.
    bool SendPtz(PtzCommand command);
    bool StartLocalRecord();
    void StopLocalRecord();
    bool Snapshot();

    void MoveWindow(int x, int y, int width, int height, int repaint = 1);
    void MoveWindow(const QRect& rect, int repaint = 1);
    void ShowWindow(int show);
    int IsWindowVisible() const;
    // The pane's rectangle in its parent's coordinates.
    QRect GetWindowRect() const;
    // The pane window; null before Create.
    QWidget* Window() const;
    CMonitorImpl* Impl() const;

private:
    // Gone when its parent window took it down first.
    QPointer<CMonitorImpl> impl_;
};
