#pragma once
// The alarm thread's display: the one alarm pop-up. The start-up makes the pop-up before the
// alarm thread can run and destroys it only after the thread has stopped, so the thread never
// makes a window itself.

#include "rules/AlarmDisplay.h"
#include "rules/ui/CAlarmTipDlg.h"

class AlarmTipDisplay : public AlarmDisplay {
public:
    void PushAlarm(const AlarmRecord& record) override
    {
        if (CAlarmTipDlg::Exists())
            CAlarmTipDlg::Instance().PushAlarm(record);
    }
    void UpdatePlaceName(const std::string& recordId, const std::string& placeName) override
    {
        if (CAlarmTipDlg::Exists())
            CAlarmTipDlg::Instance().UpdatePlaceName(recordId, placeName);
    }
    // The pop-up's window posts the message to the user-interface thread.
    void ReportStoreFailure() override
    {
        if (CAlarmTipDlg::Exists())
            CAlarmTipDlg::Instance().ReportStoreFailure();
    }
};
