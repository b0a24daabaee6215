#include "storage/rules/DbRule.h"

#include "util/TextHelpers.h"

#include <cstdio>

namespace {

std::int64_t Flag(bool value) { return value ? 1 : 0; }

// The columns every kind's table starts with.
SqlValues CommonValues(const Rule& rule)
{
    return {rule.id, rule.name, std::int64_t{rule.type}, std::int64_t{rule.alarmCount}, rule.GetWeekText()};
}

SqlValues Joined(SqlValues first, const SqlValues& more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

void ReadCommon(const QueryResult& row, Rule& rule)
{
    rule.id = QueryField(row, "rule_id");
    rule.name = QueryText(row, "rule_name");
    rule.alarmCount = QueryInt32(row, "alarm_count");
    rule.SetWeekText(QueryField(row, "week"));
}

} // namespace

std::string FormatTimeOfDay(std::int32_t hour, std::int32_t minute, std::int32_t second)
{
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    return text;
}

void ParseTimeOfDay(const std::string& text, std::int32_t& hour, std::int32_t& minute, std::int32_t& second)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    if (parts.size() < 3) {
        hour = minute = second = 0;
        return;
    }
    hour = AtoiValue(parts[0]);
    minute = AtoiValue(parts[1]);
    second = AtoiValue(parts[2]);
}

template <typename Work>
bool DbRule::InTransaction(Work work)
{
    if (!Execute(kBeginTransaction))
        return false;
    if (work() && Execute(kCommitTransaction))
        return true;
    Execute(kRollbackTransaction);
    return false;
}

bool DbRule::CreateTables()
{
    static const char* const kTables[] = {
        "create table if not exists speed_rule(rule_id TEXT primary key, rule_name TEXT, rule_type NUMBERIC, "
        "alarm_count NUMBERIC, week TEXT, duration NUMBERIC, speed NUMBERIC, over NUMBERIC)",
        "create table if not exists point_rule(rule_id TEXT primary key, rule_name TEXT, rule_type NUMBERIC, "
        "alarm_count NUMBERIC, week TEXT, near NUMBERIC, distance NUMBERIC)",
        "create table if not exists line_rule(rule_id TEXT primary key, rule_name TEXT, rule_type NUMBERIC, "
        "alarm_count NUMBERIC, week TEXT, leave NUMBERIC, distance NUMBERIC, enable_speed NUMBERIC, speed NUMBERIC, "
        "over NUMBERIC)",
        "create table if not exists region_rule(rule_id TEXT primary key, rule_name TEXT, rule_type NUMBERIC, "
        "alarm_count NUMBERIC, week TEXT, in_region NUMBERIC, enable_speed NUMBERIC, speed NUMBERIC, over NUMBERIC)",
        "create table if not exists points(rule_id TEXT, pt_order NUMBERIC, x NUMBERIC, y NUMBERIC)",
        "create table if not exists time_span(rule_id TEXT, begin_time TEXT, end_time TEXT)",
    };
    return InTransaction([this] {
        for (const char* statement : kTables)
            if (!Execute(statement))
                return false;
        return true;
    });
}

bool DbRule::WriteTimeSpans(const Rule& rule)
{
    if (!Execute("DELETE FROM time_span WHERE rule_id = ?", {rule.id}))
        return false;
    for (const auto& span : rule.spans)
        if (!Execute("INSERT INTO time_span(rule_id, begin_time, end_time) VALUES(?, ?, ?)",
                     {rule.id, FormatTimeOfDay(span.startHour, span.startMinute, span.startSecond),
                      FormatTimeOfDay(span.endHour, span.endMinute, span.endSecond)}))
            return false;
    return true;
}

bool DbRule::WritePoints(const std::string& ruleId, const std::vector<GeoPoint>& points)
{
    if (!Execute("DELETE FROM points WHERE rule_id = ?", {ruleId}))
        return false;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!Execute("INSERT INTO points(rule_id, pt_order, x, y) VALUES(?, ?, ?, ?)",
                     {ruleId, static_cast<std::int64_t>(i), points[i].x, points[i].y}))
            return false;
    return true;
}

bool DbRule::WriteRule(const SpeedRule& rule)
{
    return Execute("INSERT OR REPLACE INTO speed_rule(rule_id, rule_name, rule_type, alarm_count, week, duration, "
                   "speed, over) VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
                   Joined(CommonValues(rule), {std::int64_t{rule.duration}, rule.limit, Flag(rule.over)})) &&
           WriteTimeSpans(rule);
}

bool DbRule::WriteRule(const PointRule& rule)
{
    return Execute("INSERT OR REPLACE INTO point_rule(rule_id, rule_name, rule_type, alarm_count, week, near, "
                   "distance) VALUES(?, ?, ?, ?, ?, ?, ?)",
                   Joined(CommonValues(rule), {Flag(rule.near), rule.distance})) &&
           WriteTimeSpans(rule) && WritePoints(rule.id, rule.points);
}

bool DbRule::WriteRule(const LineRule& rule)
{
    return Execute("INSERT OR REPLACE INTO line_rule(rule_id, rule_name, rule_type, alarm_count, week, leave, "
                   "distance, enable_speed, speed, over) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   Joined(CommonValues(rule), {Flag(rule.leave), rule.distance, Flag(rule.enableSpeed), rule.limit,
                                               Flag(rule.over)})) &&
           WriteTimeSpans(rule) && WritePoints(rule.id, rule.points);
}

bool DbRule::WriteRule(const RegionRule& rule)
{
    return Execute("INSERT OR REPLACE INTO region_rule(rule_id, rule_name, rule_type, alarm_count, week, in_region, "
                   "enable_speed, speed, over) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   Joined(CommonValues(rule),
                          {Flag(rule.inRegion), Flag(rule.enableSpeed), rule.limit, Flag(rule.over)})) &&
           WriteTimeSpans(rule) && WritePoints(rule.id, rule.points);
}

template <typename Kind>
bool DbRule::SaveInTransaction(const Kind& rule)
{
    return InTransaction([&] { return WriteRule(rule); });
}

bool DbRule::SaveSpeedRule(const SpeedRule& rule) { return SaveInTransaction(rule); }
bool DbRule::SavePointRule(const PointRule& rule) { return SaveInTransaction(rule); }
bool DbRule::SaveLineRule(const LineRule& rule) { return SaveInTransaction(rule); }
bool DbRule::SaveRegionRule(const RegionRule& rule) { return SaveInTransaction(rule); }

bool DbRule::RemoveRule(const char* table, const std::string& ruleId, bool hasPoints)
{
    return InTransaction([&] {
        return (!hasPoints || Execute("DELETE FROM points WHERE rule_id = ?", {ruleId})) &&
               Execute("DELETE FROM time_span WHERE rule_id = ?", {ruleId}) &&
               Execute(std::string("DELETE FROM ") + table + " WHERE rule_id = ?", {ruleId});
    });
}

bool DbRule::DeleteSpeedRule(const std::string& ruleId) { return RemoveRule("speed_rule", ruleId, false); }
bool DbRule::DeletePointRule(const std::string& ruleId) { return RemoveRule("point_rule", ruleId, true); }
bool DbRule::DeleteLineRule(const std::string& ruleId) { return RemoveRule("line_rule", ruleId, true); }
bool DbRule::DeleteRegionRule(const std::string& ruleId) { return RemoveRule("region_rule", ruleId, true); }

bool DbRule::ClearTables()
{
    bool ok = true;
    for (const char* statement : {"DELETE FROM speed_rule", "DELETE FROM point_rule", "DELETE FROM line_rule",
                                  "DELETE FROM region_rule", "DELETE FROM time_span", "DELETE FROM points"})
        ok = Execute(statement) && ok;
    return ok;
}

bool DbRule::DeleteAll()
{
    if (!Execute(kBeginTransaction))
        return false;
    ClearTables(); // each table on its own: one that cannot be emptied does not keep the others
    if (Execute(kCommitTransaction))
        return true;
    Execute(kRollbackTransaction);
    return false;
}

bool DbRule::ReplaceAll(const RuleLists& rules)
{
    return InTransaction([&] {
        if (!ClearTables())
            return false;
        for (const auto& rule : rules.speed)
            if (!WriteRule(rule))
                return false;
        for (const auto& rule : rules.point)
            if (!WriteRule(rule))
                return false;
        for (const auto& rule : rules.line)
            if (!WriteRule(rule))
                return false;
        for (const auto& rule : rules.region)
            if (!WriteRule(rule))
                return false;
        return true;
    });
}

bool DbRule::LoadTimeSpans(const std::string& ruleId, std::vector<RuleTimeSpan>& spans)
{
    spans.clear();
    QueryResult result;
    if (!Query("SELECT * FROM time_span WHERE rule_id = ?", {ruleId}, result))
        return false;
    for (; !result.AtEnd(); ++result.current) {
        RuleTimeSpan span;
        ParseTimeOfDay(QueryField(result, "begin_time"), span.startHour, span.startMinute, span.startSecond);
        ParseTimeOfDay(QueryField(result, "end_time"), span.endHour, span.endMinute, span.endSecond);
        spans.push_back(span);
    }
    return true;
}

bool DbRule::LoadPoints(const std::string& ruleId, std::vector<GeoPoint>& points)
{
    points.clear();
    QueryResult result;
    // "+ 0": numeric order even for a value stored as text.
    if (!Query("SELECT * FROM points WHERE rule_id = ? ORDER BY pt_order + 0", {ruleId}, result))
        return false;
    for (; !result.AtEnd(); ++result.current)
        points.push_back({QueryReal(result, "x"), QueryReal(result, "y")});
    return true;
}

template <typename Kind, typename ReadRow>
bool DbRule::LoadKind(const char* statement, std::vector<Kind>& rules, ReadRow readRow)
{
    rules.clear();
    QueryResult result;
    if (!Query(statement, {}, result))
        return false;
    for (; !result.AtEnd(); ++result.current) {
        Kind rule;
        ReadCommon(result, rule);
        readRow(result, rule);
        LoadTimeSpans(rule.id, rule.spans);
        if constexpr (requires { rule.points; })
            LoadPoints(rule.id, rule.points);
        rules.push_back(std::move(rule));
    }
    return true;
}

bool DbRule::LoadSpeedRules(std::vector<SpeedRule>& rules)
{
    return LoadKind("SELECT * FROM speed_rule", rules, [](const QueryResult& row, SpeedRule& rule) {
        rule.duration = QueryInt32(row, "duration");
        rule.limit = QueryReal(row, "speed");
        rule.over = QueryInt64(row, "over") != 0;
    });
}

bool DbRule::LoadPointRules(std::vector<PointRule>& rules)
{
    return LoadKind("SELECT * FROM point_rule", rules, [](const QueryResult& row, PointRule& rule) {
        rule.near = QueryInt64(row, "near") != 0;
        rule.distance = QueryReal(row, "distance");
    });
}

bool DbRule::LoadLineRules(std::vector<LineRule>& rules)
{
    return LoadKind("SELECT * FROM line_rule", rules, [](const QueryResult& row, LineRule& rule) {
        rule.leave = QueryInt64(row, "leave") != 0;
        rule.distance = QueryReal(row, "distance");
        rule.enableSpeed = QueryInt64(row, "enable_speed") != 0;
        rule.limit = QueryReal(row, "speed");
        rule.over = QueryInt64(row, "over") != 0;
    });
}

bool DbRule::LoadRegionRules(std::vector<RegionRule>& rules)
{
    return LoadKind("SELECT * FROM region_rule", rules, [](const QueryResult& row, RegionRule& rule) {
        rule.inRegion = QueryInt64(row, "in_region") != 0;
        rule.enableSpeed = QueryInt64(row, "enable_speed") != 0;
        rule.limit = QueryReal(row, "speed");
        rule.over = QueryInt64(row, "over") != 0;
    });
}
