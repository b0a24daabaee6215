#pragma once
// The alarm records of "Record.db": one row of alarm_record per raised alarm, kept for 30 days.

#include "records/PositionRecords.h"
#include "storage/db/CDataBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The columns of a stored record that a list of records shows, as SQLite gives them (free texts
// in UTF-8), valid during the call that hands them over only.
struct AlarmListValues {
    std::string_view recordId;
    std::string_view targetName;
    std::int32_t alarmType = 0;
    std::string_view alarmName;
    std::string_view devNo;
    std::string_view simNo;
    std::string_view groupName;
    std::int32_t satellites = 0;
    std::string_view placeName;
    double speed = 0;
    std::string_view statusText;
    std::string_view gpsTime;
    std::string_view alarmTime;
};

class DbRecord : public CDataBase {
public:
    static constexpr const char* kFileName = "Record.db";

    bool Open(const std::string& folder) { return OpenFile(folder, kFileName); }

    bool CreateTable();
    // Fails (and changes nothing) when a record of the same id is stored already.
    bool Insert(const AlarmRecord& record);
    // Whether a record of this id is stored.
    bool Contains(const std::string& recordId);
    // Sets the place name of the record of this id; true also when no such record is stored.
    bool UpdatePlaceName(const std::string& recordId, const std::string& placeName);
    // Deletes every record whose GPS time is at or before `timeText`.
    bool DeleteBefore(const std::string& timeText);
    // Each filter applies only when given; the time span only when both ends are given. The
    // names match when they contain the given text, every character of it taken as it stands.
    bool Select(const std::string& targetName, const std::string& startTime, const std::string& endTime,
                const std::string& alarmName, std::vector<AlarmRecord>& records);
    // The same two selections, reading only what a list shows and handing each record over as it
    // is read instead of keeping them all: a report lists up to a hundred thousand. False when the
    // read failed; records handed over before stay handed over.
    using ListCallback = std::function<void(const AlarmListValues& values)>;
    bool SelectListEach(const std::string& targetName, const std::string& startTime, const std::string& endTime,
                        const std::string& alarmName, const ListCallback& each);
    bool SelectLatestPerTargetListEach(const std::string& alarmName, const ListCallback& each);
    bool SelectAlarmNames(std::vector<std::string>& names);
    // The latest record of each target (optionally of alarms whose name contains `alarmName`);
    // targets whose latest record lacks a name or a device number are left out.
    bool SelectLatestPerTarget(const std::string& alarmName, std::vector<AlarmRecord>& records);

    static AlarmRecord ReadRow(const QueryResult& result);
};

// The LIKE pattern (with kLikeEscape as its escape character) of the names that contain `text`
// (code page 936): "%" and "_" and the escape character in it match only themselves.
inline constexpr char kLikeEscape = '\\';
std::string LikeContainsPattern(const std::string& text);

// How long alarm records are kept, in days.
double GetRecordRetentionSpan();
// The time text before which records are purged, for a local time of `nowSeconds`.
std::string RecordPurgeTime(std::int64_t nowSeconds);
