#pragma once
// The pane's picture: paints the newest picture of its frame slot on the user-interface thread,
// scaled into the widget. A player wakes it through the slot; pictures that arrive while one
// waits to be painted replace it.

#include "video/FrameSlot.h"
#include "video/VideoExport.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class VIDEO_EXPORT VideoFrameWidget : public QWidget {
    Q_OBJECT
public:
    explicit VideoFrameWidget(QWidget* parent = nullptr);
    ~VideoFrameWidget() override;

    // Hand this to IDevice::m_playWnd before Play.
    std::shared_ptr<FrameSlot> Slot() const { return slot_; }
    // A fresh slot for the next stream, and no picture: a player still holding the old slot
    // (a stream being ended) paints here no more.
    void ResetSlot();
    // Pictures painted so far.
    std::uint64_t Painted() const { return painted_; }
    // The picture painted last (null before the first).
    std::shared_ptr<const VideoImage> Current() const { return current_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void TakeNewest();
    void WatchSlot();

    std::shared_ptr<FrameSlot> slot_;
    std::shared_ptr<const VideoImage> current_;
    std::uint64_t painted_ = 0;
};
