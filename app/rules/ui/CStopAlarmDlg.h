#pragma once
// The stop-alarm settings ("停车报警设置"): which stops count as too long, near a point of
// interest and elsewhere, and in which daily time spans. Saving writes the settings file and
// reads it back; a file that cannot be written is reported, and the previous file and settings
// stay.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class RuleList;
class StopAlarmConfig;

class CStopAlarmDlg : public QDialog {
    Q_OBJECT
public:
    explicit CStopAlarmDlg(StopAlarmConfig& config, QWidget* parent = nullptr);

    void OnAddSpan();
    void OnDeleteSpan();
    void accept() override; // "保存"

private:
    StopAlarmConfig& config_;
    QCheckBox* defEnabled_ = nullptr;
    QLineEdit* defTimeout_ = nullptr;
    QCheckBox* poiEnabled_ = nullptr;
    QLineEdit* poiTimeout_ = nullptr;
    QLineEdit* poiDistance_ = nullptr;
    RuleList* spans_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
};
