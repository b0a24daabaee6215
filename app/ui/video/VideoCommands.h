#pragma once
// The main frame's video commands: logging in to the video platform and out, showing the video
// window, playing a target's camera channel on the wall, the device recording search; and what
// keeps the target tree's video icons current: the online re-check every 21 s, the platform's
// notifications and the wall's play events. Everything runs on the user-interface thread unless
// a member says otherwise; what waits for the platform runs on the video worker and posts its
// answer back to the frame.

#include "ui/base/WindowPost.h"
#include "ui/model/VideoWorker.h"

#include <QPointer>

#include <memory>
#include <string>

class CDevRecordDlg;
class CMainFrame;
class CTargetTree;
class CVideoDlg;
class IDevice;
class IFrameVideo;

class VideoCommands {
public:
    VideoCommands(CMainFrame& frame, IFrameVideo& video);
    ~VideoCommands(); // Stop, and the windows go
    VideoCommands(const VideoCommands&) = delete;
    VideoCommands& operator=(const VideoCommands&) = delete;

    // Enters the handlers and update rules of 251, 252, 253, 301 to 316 and 205 in the frame's
    // command table.
    void Register();
    // Ends the platform's notifications to the frame and joins the worker (the call in hand
    // returns within the platform's time-outs); the frame's destruction.
    void Stop();

    // 252: the login goes to the worker; afterwards every target's video device is queued for
    // the online poll and the re-check timer starts. A refused login tells the operator.
    void OnVideoLogin();
    // Enabled with the video address, the video account and the operator's password, while the
    // platform is logged out and no login or logout is under way.
    bool LoginEnabled() const;
    // 251: the logout goes to the worker; afterwards no item shows an online icon.
    void OnVideoLogout();
    bool LogoutEnabled() const;
    // 253: makes the video window on first use and shows it; checked while it is shown.
    void OnShowVideo();
    bool VideoShown() const;
    // 301 to 316: channel n (from 1) of the frame's context target on the wall.
    void OnPlayChannel(int channel);
    // 205: the device recording search of the context target.
    void OnDeviceRecords();

    // The re-check timer's callback (its own thread): a new pass once the previous one was asked.
    void OnVideoOnlineTimer();
    // The platform's notification (a foreign thread): posted to the frame, nothing else.
    void OnVideoNotify(const std::string& deviceId, int state);
    // The posted notification: the target's online or offline icon.
    void OnVideoOnlineChanged(const std::string& deviceId, int state);
    // The wall's play event: the channel item's playing icon on (action 1) or off.
    void OnVideoPlayEvent(const char* ownerText, const char* deviceId, int channel, int action);

    // Null before their first use.
    CVideoDlg* VideoDlg() const;
    CDevRecordDlg* DevRecordDlg() const;
    CVideoDlg* EnsureVideoDlg();
    VideoWorker& Worker() { return worker_; }
    // A login or logout is under way.
    bool IsBusy() const { return loggingInOrOut_; }

private:
    CTargetTree* Tree() const;
    void OnLoginDone(bool ok);
    void OnLogoutDone();
    void QueueOnlineChecks();
    bool AccountComplete() const;

    CMainFrame& frame_;
    IFrameVideo& video_;
    // The frame's: it refuses posts once the frame is going.
    const WindowPostHandle post_;
    VideoWorker worker_;
    QPointer<CVideoDlg> videoDlg_;
    QPointer<CDevRecordDlg> recordDlg_;
    bool loggingInOrOut_ = false;
    bool stopped_ = false;
};
