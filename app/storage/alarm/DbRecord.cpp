#include "storage/alarm/DbRecord.h"

#include "util/TimeHelpers.h"

#include <cmath>

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS alarm_record(id TEXT PRIMARY KEY, target_id TEXT, target_name TEXT, "
    "alarm_type NUMBERIC, alarm_name TEXT, dev_no TEXT, sim_no TEXT, group_id TEXT, group_name TEXT, "
    "star_num NUMBERIC, map_descr TEXT, x NUMBERIC, y NUMBERIC, speed NUMBERIC, status TEXT, "
    "gtime DATETIME, atime DATETIME, alarm NUMBERIC)";

constexpr const char* kInsert =
    "INSERT INTO alarm_record(id, target_id, target_name, alarm_type, alarm_name, dev_no, sim_no, group_id, "
    "group_name, star_num, map_descr, x, y, speed, status, gtime, atime, alarm) "
    "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Code page 936 lead bytes; the byte after one is the second half of its character, and may be
// any byte from 0x40 up, the backslash and "_" included.
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

} // namespace

std::string LikeContainsPattern(const std::string& text)
{
    std::string pattern = "%";
    pattern.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < text.size()) {
            pattern += c;
            pattern += text[++i];
            continue;
        }
        if (c == '%' || c == '_' || c == kLikeEscape)
            pattern += kLikeEscape;
        pattern += c;
    }
    pattern += '%';
    return pattern;
}

namespace {

bool SelectRecords(CDataBase& db, const std::string& statement, const SqlValues& values,
                   std::vector<AlarmRecord>& records, bool needNameAndDevice)
{
    QueryResult result;
    if (!db.Query(statement, values, result))
        return false;
    for (; !result.AtEnd(); ++result.current) {
        AlarmRecord record = DbRecord::ReadRow(result);
        if (needNameAndDevice && (record.targetName.empty() || record.devNo.empty()))
            continue;
        records.push_back(std::move(record));
    }
    return true;
}

} // namespace

bool DbRecord::CreateTable() { return Execute(kCreate); }

bool DbRecord::Insert(const AlarmRecord& r)
{
    return Execute(kInsert, {r.recordId, r.targetId, r.targetName, std::int64_t{r.alarmType}, r.alarmName, r.devNo,
                             r.simNo, r.groupId, r.groupName, std::int64_t{r.satellites}, r.placeName, r.longitude,
                             r.latitude, r.speed, r.statusText, r.gpsTime, r.alarmTime, std::int64_t{r.alarmFlag}});
}

bool DbRecord::Contains(const std::string& recordId)
{
    QueryResult result;
    return Query("SELECT id FROM alarm_record WHERE id = ?", {recordId}, result) && !result.AtEnd();
}

bool DbRecord::UpdatePlaceName(const std::string& recordId, const std::string& placeName)
{
    return Execute("UPDATE alarm_record SET map_descr = ? WHERE id = ?", {placeName, recordId});
}

bool DbRecord::DeleteBefore(const std::string& timeText)
{
    return Execute("DELETE FROM alarm_record WHERE gtime <= ?", {timeText});
}

bool DbRecord::Select(const std::string& targetName, const std::string& startTime, const std::string& endTime,
                      const std::string& alarmName, std::vector<AlarmRecord>& records)
{
    records.clear();
    std::string statement = "SELECT * FROM alarm_record";
    SqlValues values;
    const char* joiner = " WHERE ";
    if (!targetName.empty()) {
        statement += joiner;
        statement += "target_name LIKE ? ESCAPE '\\'";
        values.emplace_back(LikeContainsPattern(targetName));
        joiner = " AND ";
    }
    if (!startTime.empty() && !endTime.empty()) {
        statement += joiner;
        statement += "gtime >= ? AND gtime <= ?";
        values.emplace_back(startTime);
        values.emplace_back(endTime);
        joiner = " AND ";
    }
    if (!alarmName.empty()) {
        statement += joiner;
        statement += "alarm_name LIKE ? ESCAPE '\\'";
        values.emplace_back(LikeContainsPattern(alarmName));
    }
    return SelectRecords(*this, statement, values, records, false);
}

bool DbRecord::SelectAlarmNames(std::vector<std::string>& names)
{
    names.clear();
    QueryResult result;
    if (!Query("SELECT alarm_name FROM alarm_record GROUP BY alarm_name", {}, result))
        return false;
    for (; !result.AtEnd(); ++result.current)
        names.push_back(QueryText(result, "alarm_name"));
    return true;
}

bool DbRecord::SelectLatestPerTarget(const std::string& alarmName, std::vector<AlarmRecord>& records)
{
    records.clear();
    // With max() as the only aggregate, SQLite takes the other columns from the row holding the maximum.
    if (alarmName.empty())
        return SelectRecords(*this, "SELECT *, max(gtime) FROM alarm_record GROUP BY target_id", {}, records, true);
    return SelectRecords(*this, "SELECT *, max(gtime) FROM alarm_record WHERE alarm_name LIKE ? ESCAPE '\\' GROUP BY target_id",
                         {LikeContainsPattern(alarmName)}, records, true);
}

AlarmRecord DbRecord::ReadRow(const QueryResult& result)
{
    AlarmRecord r;
    r.recordId = QueryField(result, "id");
    r.targetId = QueryField(result, "target_id");
    r.targetName = QueryText(result, "target_name");
    r.alarmType = QueryInt32(result, "alarm_type");
    r.alarmName = QueryText(result, "alarm_name");
    r.devNo = QueryField(result, "dev_no");
    r.simNo = QueryField(result, "sim_no");
    r.groupId = QueryField(result, "group_id");
    r.groupName = QueryText(result, "group_name");
    r.satellites = QueryInt32(result, "star_num");
    r.placeName = QueryText(result, "map_descr");
    r.longitude = QueryReal(result, "x");
    r.latitude = QueryReal(result, "y");
    r.speed = QueryReal(result, "speed");
    r.statusText = QueryText(result, "status");
    r.gpsTime = QueryField(result, "gtime");
    r.alarmTime = QueryField(result, "atime");
    r.alarmFlag = QueryInt32(result, "alarm");
    return r;
}

double GetRecordRetentionSpan() { return 30.0; }

std::string RecordPurgeTime(std::int64_t nowSeconds)
{
    const auto span = static_cast<std::int64_t>(std::llround(GetRecordRetentionSpan() * 24 * 60 * 60));
    return TimeText(nowSeconds - span);
}
