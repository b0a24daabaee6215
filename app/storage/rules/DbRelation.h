#pragma once
// The rule bindings kept in "Relation.db": one row per (target, rule) in the table rule, each
// binding at most once. Every operation returns true on success, false when a statement fails.

#include "storage/db/CDataBase.h"

#include <string>
#include <vector>

struct RuleRelation {
    std::string targetId;
    std::string ruleId;
    bool operator==(const RuleRelation&) const = default;
};

class DbRelation : public CDataBase {
public:
    static constexpr const char* kFileName = "Relation.db";

    bool Open(const std::string& folder) { return OpenFile(folder, kFileName); }

    bool CreateTable();
    // Empties the list, then the target's bindings in storage order.
    bool SelectByTarget(const std::string& targetId, std::vector<RuleRelation>& relations);
    bool Save(const std::string& targetId, const std::string& ruleId);
    bool Delete(const std::string& targetId, const std::string& ruleId);
    bool DeleteByTarget(const std::string& targetId);
    bool DeleteByRule(const std::string& ruleId);
    bool DeleteAll();
    // Every stored binding replaced by `relations` in one transaction; false leaves the file as
    // it was.
    bool ReplaceAll(const std::vector<RuleRelation>& relations);
};
