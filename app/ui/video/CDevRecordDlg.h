#pragma once
// The search for the recordings a target's video device holds for one camera channel in a time
// window. The search waits for the platform, so it runs on the video worker; the files found
// come back to the result list. One per main frame, modeless.

#include "records/TargetRecords.h"
#include "ui/base/WindowPost.h"
#include "video/VexorServer.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class CKvListCtrl;
class IVideoPlatform;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPushButton;
class VideoWorker;

class CDevRecordDlg : public QDialog {
    Q_OBJECT
public:
    using CameraText = std::function<bool(int code, std::string& text)>;

    CDevRecordDlg(IVideoPlatform& platform, VideoWorker& worker, CameraText cameraText, QWidget* parent = nullptr);
    ~CDevRecordDlg() override;

    // Keeps a copy of the target, fills the channel list, empties the results, sets the title.
    void SetTarget(const TargetInfo& target);
    // Button "查询": the search of the chosen window and channel goes to the worker; false when
    // it could not be handed over (the worker is busy with too much, or no device).
    bool OnQuery();
    // The search's answer, on the user-interface thread.
    void ShowResults(const std::vector<VexorServer::DevRecFile>& found);

    QDateTimeEdit* StartPicker() const { return start_; }
    QDateTimeEdit* EndPicker() const { return end_; }
    QComboBox* ChannelList() const { return channels_; }
    QPushButton* QueryButton() const { return query_; }
    CKvListCtrl* ResultList() const { return results_; }
    bool IsSearching() const { return searching_; }
    const TargetInfo& Target() const { return target_; }

private:
    void EndSearch();

    IVideoPlatform& platform_;
    VideoWorker& worker_;
    CameraText cameraText_;
    TargetInfo target_;
    QDateTimeEdit* start_ = nullptr;
    QDateTimeEdit* end_ = nullptr;
    QComboBox* channels_ = nullptr;
    QPushButton* query_ = nullptr;
    QLabel* status_ = nullptr;
    CKvListCtrl* results_ = nullptr;
    bool searching_ = false;
    unsigned searchNumber_ = 0;
    int inFlight_ = 0;
    WindowPostHandle post_;
};

// "YYYY-MM-DD hh:mm:ss" of a recording's time; empty for a time the name did not carry.
QString FormatRecordTime(const VideoTime& time);
