#pragma once
// The alarm rules kept in "Rule.db": one table per rule kind, the rules' points and their daily
// time spans. Every operation returns true on success; a failed change rolls back and leaves the
// file as it was.

#include "rules/LineRule.h"
#include "rules/PointRule.h"
#include "rules/RegionRule.h"
#include "rules/SpeedRule.h"
#include "storage/db/CDataBase.h"

#include <string>
#include <vector>

// Every rule of the four kinds.
struct RuleLists {
    std::vector<SpeedRule> speed;
    std::vector<PointRule> point;
    std::vector<LineRule> line;
    std::vector<RegionRule> region;
};

class DbRule : public CDataBase {
public:
    static constexpr const char* kFileName = "Rule.db";

    bool Open(const std::string& folder) { return OpenFile(folder, kFileName); }

    // The six tables, created when missing, in one transaction.
    bool CreateTables();

    // The rule's row, spans and points replace what was stored under its id, in one transaction.
    bool SaveSpeedRule(const SpeedRule& rule);
    bool SavePointRule(const PointRule& rule);
    bool SaveLineRule(const LineRule& rule);
    bool SaveRegionRule(const RegionRule& rule);

    bool DeleteSpeedRule(const std::string& ruleId);
    bool DeletePointRule(const std::string& ruleId);
    bool DeleteLineRule(const std::string& ruleId);
    bool DeleteRegionRule(const std::string& ruleId);
    // Empties the six tables in one transaction.
    bool DeleteAll();

    // Replaces every stored rule by `rules` in one transaction: either the file holds exactly
    // these rules afterwards, or (false) it is as it was.
    bool ReplaceAll(const RuleLists& rules);

    // Each empties the list first; false only when the kind's table cannot be read (a rule whose
    // spans or points cannot be read comes without them). A rule takes the type of its table.
    bool LoadSpeedRules(std::vector<SpeedRule>& rules);
    bool LoadPointRules(std::vector<PointRule>& rules);
    bool LoadLineRules(std::vector<LineRule>& rules);
    bool LoadRegionRules(std::vector<RegionRule>& rules);
    bool LoadTimeSpans(const std::string& ruleId, std::vector<RuleTimeSpan>& spans);
    bool LoadPoints(const std::string& ruleId, std::vector<GeoPoint>& points); // in point order

private:
    // The statements of one save or delete, inside a transaction the caller holds.
    bool WriteRule(const SpeedRule& rule);
    bool WriteRule(const PointRule& rule);
    bool WriteRule(const LineRule& rule);
    bool WriteRule(const RegionRule& rule);
    bool WriteTimeSpans(const Rule& rule);
    bool WritePoints(const std::string& ruleId, const std::vector<GeoPoint>& points);
    bool RemoveRule(const char* table, const std::string& ruleId, bool hasPoints);
    bool ClearTables();

    template <typename Kind>
    bool SaveInTransaction(const Kind& rule);
    template <typename Work>
    bool InTransaction(Work work);
    template <typename Kind, typename ReadRow>
    bool LoadKind(const char* statement, std::vector<Kind>& rules, ReadRow readRow);
};

// "%02d:%02d:%02d" of the span's start or end, and back: the text split at ":", each of the
// first three parts read as atoi reads it; fewer than three parts give 0, 0, 0.
std::string FormatTimeOfDay(std::int32_t hour, std::int32_t minute, std::int32_t second);
void ParseTimeOfDay(const std::string& text, std::int32_t& hour, std::int32_t& minute, std::int32_t& second);
