#pragma once
// One camera channel of one device of the video platform, as the panes, the wall and the client
// program hold it (through shared pointers). Operations run on the user-interface thread.

#include "video/VideoExport.h"

#include <memory>
#include <string>

class FrameSlot;

// Pan, tilt and zoom commands. Only the values are fixed (each maps to one platform code); the
// names say what the video window's control bar would send.
enum PtzCommand : int {
    PTZ_UP = 1,
    PTZ_DOWN = 3,
    PTZ_LEFT = 5,
    PTZ_RIGHT = 7,
    PTZ_ZOOM_IN = 9,
    PTZ_ZOOM_OUT = 10,
    PTZ_FOCUS_NEAR = 11,
    PTZ_FOCUS_FAR = 12,
    PTZ_IRIS_OPEN = 13,
    PTZ_IRIS_CLOSE = 14,
    PTZ_WIPER_ON = 16,
    PTZ_WIPER_OFF = 17,
    PTZ_LIGHT_ON = 18,
    PTZ_LIGHT_OFF = 19,
    PTZ_HEATER_ON = 20,
    PTZ_HEATER_OFF = 21,
};

class VIDEO_EXPORT IDevice {
public:
    IDevice(const IDevice& other);
    IDevice& operator=(const IDevice&) = delete;
    virtual ~IDevice();

    // Starts the stream; false when it cannot start at all. A start the platform refuses later
    // shows as a time-out.
    virtual bool Play();
    // Ends the stream and any recording.
    virtual void Stop();
    virtual bool SendPtz(PtzCommand command);
    // Starts the local raw record file; false before the stream's header came or when the file
    // exists or cannot be made.
    virtual bool StartLocalRecord();
    virtual void StopLocalRecord();
    virtual bool IsRecording();
    // Writes the current picture as a JPEG file; false without a picture or a writable folder.
    virtual bool Snapshot();
    // Bytes received since the previous call.
    virtual unsigned GetSpeed();
    // True once 30 whole seconds passed without stream data (or since Play).
    virtual bool IsTimeout();

    // Where the player leaves its pictures; set by the pane just before Play.
    std::shared_ptr<FrameSlot> m_playWnd;
    // Save folder (narrow text, ending in "/"): "Record/" and "Picture/" are made below it.
    std::string m_savePath;
    std::string m_deviceId;
    std::string m_ownerText;
    std::string m_displayName;
    int m_channel = 0;

protected:
    IDevice(const char* ownerText, const char* displayName, const char* deviceId, int channel);
};
