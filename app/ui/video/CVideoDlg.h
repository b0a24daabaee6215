#pragma once
// The video window: the video wall and, on its right, the pan/tilt/zoom panel. One per main
// frame, modeless; closing it only hides it. A camera channel the frame plays goes to the wall's
// selected pane (or selects the pane that already plays it), and the wall's play event tells the
// frame which channels play.

#include "video/CMonitorGroup.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

class CVideoControlBar;
class IDevice;
class VideoWorker;

class CVideoDlg : public QDialog {
    Q_OBJECT
public:
    // The pan/tilt/zoom commands go out on `worker` (they wait for the platform); null: none go.
    explicit CVideoDlg(VideoWorker* worker, QWidget* parent = nullptr);
    ~CVideoDlg() override;

    // Keeps a copy and hands one to the wall.
    void SetPlayEvent(CMonitorGroup::PlayEvent event);
    // Plays the device on the selected pane and moves the selection on; a channel that plays
    // already is selected instead (the new device is dropped). False when the pane refuses it.
    bool PlayDevice(std::shared_ptr<IDevice> device);

    CMonitorGroup& Wall() { return wall_; }
    CVideoControlBar* ControlBar() const { return controlBar_; }
    // The panel follows the selected pane: enabled while it plays.
    void UpdateControlBar();

    static constexpr int kControlBarWidth = 110;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();
    void SendPtz(const std::vector<PtzCommand>& commands);

    CMonitorGroup wall_;
    CVideoControlBar* controlBar_ = nullptr;
    CMonitorGroup::PlayEvent playEvent_;
    VideoWorker* worker_;
    QTimer updateTimer_;
};
