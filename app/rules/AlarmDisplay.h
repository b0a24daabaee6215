#pragma once
// Where the alarm thread hands each stored alarm for the operator to see. The program fills it
// with the alarm pop-up; this library links no window.

#include "records/PositionRecords.h"

class AlarmDisplay {
public:
    virtual ~AlarmDisplay() = default;
    // Called on the alarm thread with a record the display must copy; returns at once.
    virtual void PushAlarm(const AlarmRecord& record) = 0;
};
