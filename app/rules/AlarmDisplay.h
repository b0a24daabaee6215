#pragma once
// Where the alarm thread hands each alarm for the operator to see, and what it tells the operator
// about the store. The program fills it with the alarm pop-up; this library links no window.

#include "records/PositionRecords.h"

#include <string>

class AlarmDisplay {
public:
    virtual ~AlarmDisplay() = default;
    // Called on the alarm thread with a record the display must copy; returns at once.
    virtual void PushAlarm(const AlarmRecord& record) = 0;
    // The place name of a record pushed before arrived: a display that still holds the record
    // shows it with the name. On the alarm thread; returns at once.
    virtual void UpdatePlaceName(const std::string& recordId, const std::string& placeName) = 0;
    // The store refuses the alarm records (a full disk, a file that cannot be written); they are
    // kept and tried again. Called once when the store starts failing, on the alarm thread: the
    // display tells the operator on its own thread and returns at once.
    virtual void ReportStoreFailure() = 0;
};
