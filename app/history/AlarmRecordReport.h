#pragma once
// The alarm record report: the alarms stored in Record.db, selected by a time span and parts of
// the target and alarm names, or the latest alarm of every target, and the list's cell texts.
// Each query opens its own connection, so it can run on any thread while the alarm thread
// writes; it sees the records stored before it ran. Texts are narrow (code page 936).

#include "history/ReportCells.h"
#include "history/ReportTargets.h"
#include "records/PositionRecords.h"

#include <string>
#include <vector>

enum class AlarmQueryResult {
    Done,
    OpenFailed, // Record.db could not be opened
    ReadFailed, // the read failed (no table, a broken file, a lock held past the busy time-out)
};

struct AlarmRecordFilter {
    std::string targetName; // the target name contains it; empty: any
    std::string startTime;  // both ends given: the GPS time lies between them, both included
    std::string endTime;
    std::string alarmName; // the alarm name contains it; empty: any
};

// The texts of the alarm type column.
struct AlarmTypeTexts {
    std::string local;  // type 1
    std::string device; // every other type
};

// One row of the list: the record's id and its twelve cells: target, type, alarm, device number,
// SIM number, group, satellites, place name, speed ("%0.2f"), status, GPS time, receive time.
struct AlarmReportRow {
    std::string recordId;
    ReportCells cells;
};

// The records of the filter as the list shows them, made row by row as they are read. `folder`
// is the Data folder, ending with its separator. On failure `rows` is empty.
AlarmQueryResult QueryAlarmRows(const std::string& folder, const AlarmRecordFilter& filter, const AlarmTypeTexts& types,
                                std::vector<AlarmReportRow>& rows);
// The latest record of every target (of the alarms whose name contains `alarmName`, when given);
// targets whose latest record lacks a name or a device number are left out.
AlarmQueryResult QueryLatestAlarmRows(const std::string& folder, const std::string& alarmName,
                                      const AlarmTypeTexts& types, std::vector<AlarmReportRow>& rows);

// The distinct alarm names, without the empty one and "null".
AlarmQueryResult QueryAlarmNames(const std::string& folder, std::vector<std::string>& names);

// The names of the targets with a device number (neither empty nor "null"), in id order.
std::vector<std::string> AlarmReportTargetNames(const ReportCaches& caches);
