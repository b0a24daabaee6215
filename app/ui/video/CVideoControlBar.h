#pragma once
// The pan/tilt/zoom panel beside the video wall: a three-by-three pad of directions and the
// buttons of the wiper, the light, the heater, zoom, focus and iris. Each button sends its
// commands for the camera of the wall's selected pane; the panel is enabled while that pane
// plays.

#include "video/IDevice.h"

#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;

class CVideoControlBar : public QWidget {
    Q_OBJECT
public:
    // The commands of one button press, in order.
    using PtzSink = std::function<void(const std::vector<PtzCommand>& commands)>;

    explicit CVideoControlBar(QWidget* parent = nullptr);

    void SetPtzSink(PtzSink sink) { sink_ = std::move(sink); }
    // Whether the selected pane holds a camera to steer.
    void SetCameraPresent(bool present);

    // The button of a control id (1159 to 1177); null for another id.
    QPushButton* Button(int id) const;
    // What a press of the button sends now (a switch sends its on or its off command).
    std::vector<PtzCommand> CommandsOf(int id) const;

private:
    void Press(int id);

    PtzSink sink_;
    std::vector<std::pair<int, QPushButton*>> buttons_;
};
