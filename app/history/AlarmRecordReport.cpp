#include "history/AlarmRecordReport.h"

#include "storage/alarm/DbRecord.h"

#include <charconv>

namespace {

// "%0.2f" whatever the process locale says about the decimal point.
std::string Fixed2(double value)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0.00");
}

bool IsNameGiven(const std::string& text)
{
    return !text.empty() && text != "null";
}

} // namespace

AlarmQueryResult QueryAlarmRecords(const std::string& folder, const AlarmRecordFilter& filter,
                                   std::vector<AlarmRecord>& records)
{
    records.clear();
    DbRecord db;
    if (!db.Open(folder))
        return AlarmQueryResult::OpenFailed;
    if (!db.Select(filter.targetName, filter.startTime, filter.endTime, filter.alarmName, records)) {
        records.clear();
        return AlarmQueryResult::ReadFailed;
    }
    return AlarmQueryResult::Done;
}

AlarmQueryResult QueryLatestAlarms(const std::string& folder, const std::string& alarmName,
                                   std::vector<AlarmRecord>& records)
{
    records.clear();
    DbRecord db;
    if (!db.Open(folder))
        return AlarmQueryResult::OpenFailed;
    if (!db.SelectLatestPerTarget(alarmName, records)) {
        records.clear();
        return AlarmQueryResult::ReadFailed;
    }
    return AlarmQueryResult::Done;
}

AlarmQueryResult QueryAlarmNames(const std::string& folder, std::vector<std::string>& names)
{
    names.clear();
    DbRecord db;
    if (!db.Open(folder))
        return AlarmQueryResult::OpenFailed;
    std::vector<std::string> all;
    if (!db.SelectAlarmNames(all))
        return AlarmQueryResult::ReadFailed;
    for (std::string& name : all) {
        if (IsNameGiven(name))
            names.push_back(std::move(name));
    }
    return AlarmQueryResult::Done;
}

std::vector<std::string> AlarmReportTargetNames(const ReportCaches& caches)
{
    std::vector<std::string> names;
    if (!caches.targets)
        return names;
    std::shared_lock guard(caches.targets->lock);
    for (const auto& entry : caches.targets->map) {
        if (IsNameGiven(entry.second.devNo))
            names.push_back(entry.second.name);
    }
    return names;
}

std::vector<std::string> AlarmRecordCells(const AlarmRecord& record, const AlarmTypeTexts& types)
{
    return {record.targetName,
            record.alarmType == 1 ? types.local : types.device,
            record.alarmName,
            record.devNo,
            record.simNo,
            record.groupName,
            std::to_string(record.satellites),
            record.placeName,
            Fixed2(record.speed),
            record.statusText,
            record.gpsTime,
            record.alarmTime};
}
