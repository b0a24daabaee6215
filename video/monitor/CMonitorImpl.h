#pragma once
// The window of one wall pane (see CMonitor): its surface, its speed strip and selection frame,
// its events, the device it holds, and the drag of its content onto another pane.

#include "video/CMonitor.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class CScreen;

class CMonitorImpl : public QWidget {
    Q_OBJECT
public:
    explicit CMonitorImpl(int index);
    ~CMonitorImpl() override;

    bool CreateWindow(QWidget* parent, const QRect& rect, unsigned id);
    unsigned ControlId() const { return id_; }

    void SetSel(bool selected, bool redraw);
    bool IsSelected() const { return selected_; }
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    void SetText(const QString& text, bool redraw);
    QString Text() const;
    void SetTipText(const QString& text, bool redraw);
    const QString& TipText() const { return tipText_; }
    void SetLayoutMode(LayoutMode layout);
    LayoutMode Layout() const { return layout_; }
    std::shared_ptr<IDevice> Device() const { return device_; }

    bool Play(std::shared_ptr<IDevice> device);
    void Stop();
    // Timer 1, every second while a device is held: the speed text.
    void OnTipTimer();
    bool IsTipTimerActive() const { return tipTimer_.isActive(); }

    // The surface and the strip in the pane's coordinates for its layout.
    QRect SurfaceRect() const;
    QRect TipRect() const;
    CScreen* Screen() const { return screen_; }

    CMonitor::LButtonDownEvent lButtonDown;
    CMonitor::ContextMenuEvent contextMenu;
    CMonitor::DblClickEvent doubleClick;
    CMonitor::SwapEvent swap;
    CMonitor::SelectEvent select;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void StartDrag();

    CScreen* screen_ = nullptr;
    QString tipText_;
    int index_;
    bool selected_ = false;
    LayoutMode layout_ = LAYOUT_STRIP_BELOW;
    unsigned id_ = 0;
    std::shared_ptr<IDevice> device_;
    QTimer tipTimer_;
    QPoint pressPoint_;
    bool pressed_ = false;
};

// "[name]1.50 KB/S": the display name (narrow text) and the bytes of one second.
QString FormatTipText(const std::string& displayName, unsigned bytes);
