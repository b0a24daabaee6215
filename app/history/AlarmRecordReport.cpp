#include "history/AlarmRecordReport.h"

#include "storage/alarm/DbRecord.h"
#include "util/TextHelpers.h"

#include <charconv>
#include <functional>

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

namespace {

// A free text of the store in the program's narrow code page, added to the row.
void AppendText(ReportCells& cells, std::string_view utf8)
{
    cells.Append(Utf8ToAnsi(utf8.data(), utf8.size()));
}

ReportCells ListCells(const AlarmListValues& v, const AlarmTypeTexts& types)
{
    ReportCells cells;
    cells.ReserveBytes(v.targetName.size() + v.alarmName.size() + v.devNo.size() + v.simNo.size() + v.groupName.size() +
                       v.placeName.size() + v.statusText.size() + v.gpsTime.size() + v.alarmTime.size() + 64);
    AppendText(cells, v.targetName);
    cells.Append(v.alarmType == 1 ? types.local : types.device);
    AppendText(cells, v.alarmName);
    cells.Append(v.devNo);
    cells.Append(v.simNo);
    AppendText(cells, v.groupName);
    cells.Append(std::to_string(v.satellites));
    AppendText(cells, v.placeName);
    cells.Append(Fixed2(v.speed));
    AppendText(cells, v.statusText);
    cells.Append(v.gpsTime);
    cells.Append(v.alarmTime);
    return cells;
}

AlarmQueryResult CollectRows(const std::string& folder, const AlarmTypeTexts& types, std::vector<AlarmReportRow>& rows,
                             const std::function<bool(DbRecord&, const DbRecord::ListCallback&)>& select)
{
    rows.clear();
    DbRecord db;
    if (!db.Open(folder))
        return AlarmQueryResult::OpenFailed;
    const bool read = select(db, [&](const AlarmListValues& values) {
        rows.push_back(AlarmReportRow{std::string(values.recordId), ListCells(values, types)});
    });
    if (!read) {
        rows.clear();
        return AlarmQueryResult::ReadFailed;
    }
    return AlarmQueryResult::Done;
}

} // namespace

AlarmQueryResult QueryAlarmRows(const std::string& folder, const AlarmRecordFilter& filter, const AlarmTypeTexts& types,
                                std::vector<AlarmReportRow>& rows)
{
    return CollectRows(folder, types, rows, [&](DbRecord& db, const DbRecord::ListCallback& each) {
        return db.SelectListEach(filter.targetName, filter.startTime, filter.endTime, filter.alarmName, each);
    });
}

AlarmQueryResult QueryLatestAlarmRows(const std::string& folder, const std::string& alarmName,
                                      const AlarmTypeTexts& types, std::vector<AlarmReportRow>& rows)
{
    return CollectRows(folder, types, rows, [&](DbRecord& db, const DbRecord::ListCallback& each) {
        return db.SelectLatestPerTargetListEach(alarmName, each);
    });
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
