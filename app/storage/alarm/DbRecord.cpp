#include "storage/alarm/DbRecord.h"

#include "util/TextHelpers.h"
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

// Every column in the order of AlarmRecord, so that a row is read by position.
constexpr const char* kColumns =
    "id, target_id, target_name, alarm_type, alarm_name, dev_no, sim_no, group_id, group_name, star_num, map_descr, "
    "x, y, speed, status, gtime, atime, alarm";

// A free-text value in the program's narrow code page.
std::string Text(std::string_view utf8) { return Utf8ToAnsi(utf8.data(), utf8.size()); }

// A row of kColumns, each value read as ReadRow reads it.
AlarmRecord RecordOfValues(const std::vector<std::string_view>& v)
{
    AlarmRecord r;
    r.recordId = std::string(v[0]);
    r.targetId = std::string(v[1]);
    r.targetName = Text(v[2]);
    r.alarmType = static_cast<std::int32_t>(Int64FromText(v[3]));
    r.alarmName = Text(v[4]);
    r.devNo = std::string(v[5]);
    r.simNo = std::string(v[6]);
    r.groupId = std::string(v[7]);
    r.groupName = Text(v[8]);
    r.satellites = static_cast<std::int32_t>(Int64FromText(v[9]));
    r.placeName = Text(v[10]);
    r.longitude = RealFromText(v[11]);
    r.latitude = RealFromText(v[12]);
    r.speed = RealFromText(v[13]);
    r.statusText = Text(v[14]);
    r.gpsTime = std::string(v[15]);
    r.alarmTime = std::string(v[16]);
    r.alarmFlag = static_cast<std::int32_t>(Int64FromText(v[17]));
    return r;
}

// The statement of a selection: the columns, then the conditions; the latest record of every
// target instead of every record when asked.
std::string SelectStatement(const char* columns, const std::string& conditions, bool latestPerTarget)
{
    std::string statement = std::string("SELECT ") + columns;
    // With max() as the only aggregate, SQLite takes the other columns from the row holding the maximum.
    if (latestPerTarget)
        statement += ", max(gtime)";
    statement += " FROM alarm_record";
    statement += conditions;
    if (latestPerTarget)
        statement += " GROUP BY target_id";
    return statement;
}

// Every record of the selection, kept; on failure `records` is empty.
bool SelectRecords(CDataBase& db, const std::string& conditions, const SqlValues& values,
                   std::vector<AlarmRecord>& records, bool latestPerTarget)
{
    records.clear();
    const std::string statement = SelectStatement(kColumns, conditions, latestPerTarget);
    const bool read = db.QueryEach(statement, values, [&](const std::vector<std::string_view>& row) {
        AlarmRecord record = RecordOfValues(row);
        if (latestPerTarget && (record.targetName.empty() || record.devNo.empty()))
            return;
        records.push_back(std::move(record));
    });
    if (!read)
        records.clear();
    return read;
}

// The WHERE part of a selection: each filter only when given, the time span only when both ends
// are; every value bound.
std::string Conditions(const std::string& targetName, const std::string& startTime, const std::string& endTime,
                       const std::string& alarmName, SqlValues& values)
{
    std::string conditions;
    const char* joiner = " WHERE ";
    if (!targetName.empty()) {
        conditions += joiner;
        conditions += "target_name LIKE ? ESCAPE '\\'";
        values.emplace_back(LikeContainsPattern(targetName));
        joiner = " AND ";
    }
    if (!startTime.empty() && !endTime.empty()) {
        conditions += joiner;
        conditions += "gtime >= ? AND gtime <= ?";
        values.emplace_back(startTime);
        values.emplace_back(endTime);
        joiner = " AND ";
    }
    if (!alarmName.empty()) {
        conditions += joiner;
        conditions += "alarm_name LIKE ? ESCAPE '\\'";
        values.emplace_back(LikeContainsPattern(alarmName));
    }
    return conditions;
}

// The columns of AlarmListValues, in its order.
constexpr const char* kListColumns = "id, target_name, alarm_type, alarm_name, dev_no, sim_no, group_name, star_num, "
                                     "map_descr, speed, status, gtime, atime";

bool SelectList(CDataBase& db, const std::string& conditions, const SqlValues& values,
                const DbRecord::ListCallback& each, bool latestPerTarget)
{
    const std::string statement = SelectStatement(kListColumns, conditions, latestPerTarget);
    return db.QueryEach(statement, values, [&](const std::vector<std::string_view>& v) {
        AlarmListValues row;
        row.recordId = v[0];
        row.targetName = v[1];
        row.alarmType = static_cast<std::int32_t>(Int64FromText(v[2]));
        row.alarmName = v[3];
        row.devNo = v[4];
        row.simNo = v[5];
        row.groupName = v[6];
        row.satellites = static_cast<std::int32_t>(Int64FromText(v[7]));
        row.placeName = v[8];
        row.speed = RealFromText(v[9]);
        row.statusText = v[10];
        row.gpsTime = v[11];
        row.alarmTime = v[12];
        if (latestPerTarget && (row.targetName.empty() || row.devNo.empty()))
            return;
        if (each)
            each(row);
    });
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
    SqlValues values;
    const std::string conditions = Conditions(targetName, startTime, endTime, alarmName, values);
    return SelectRecords(*this, conditions, values, records, false);
}

bool DbRecord::SelectListEach(const std::string& targetName, const std::string& startTime, const std::string& endTime,
                              const std::string& alarmName, const ListCallback& each)
{
    SqlValues values;
    const std::string conditions = Conditions(targetName, startTime, endTime, alarmName, values);
    return SelectList(*this, conditions, values, each, false);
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
    SqlValues values;
    const std::string conditions = Conditions("", "", "", alarmName, values);
    return SelectRecords(*this, conditions, values, records, true);
}

bool DbRecord::SelectLatestPerTargetListEach(const std::string& alarmName, const ListCallback& each)
{
    SqlValues values;
    const std::string conditions = Conditions("", "", "", alarmName, values);
    return SelectList(*this, conditions, values, each, true);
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
