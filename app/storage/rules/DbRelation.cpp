#include "storage/rules/DbRelation.h"

bool DbRelation::CreateTable()
{
    if (!Execute(kBeginTransaction))
        return false;
    if (Execute("create table if not exists rule(target_id TEXT, rule_id TEXT, primary key(target_id, rule_id))") &&
        Execute(kCommitTransaction))
        return true;
    Execute(kRollbackTransaction);
    return false;
}

bool DbRelation::SelectByTarget(const std::string& targetId, std::vector<RuleRelation>& relations)
{
    relations.clear();
    QueryResult result;
    if (!Query("SELECT * FROM rule WHERE target_id = ?", {targetId}, result))
        return false;
    for (; !result.AtEnd(); ++result.current)
        relations.push_back({QueryField(result, "target_id"), QueryField(result, "rule_id")});
    return true;
}

bool DbRelation::Save(const std::string& targetId, const std::string& ruleId)
{
    return Execute("INSERT OR REPLACE INTO rule(target_id, rule_id) VALUES(?, ?)", {targetId, ruleId});
}

bool DbRelation::Delete(const std::string& targetId, const std::string& ruleId)
{
    return Execute("DELETE FROM rule WHERE target_id = ? AND rule_id = ?", {targetId, ruleId});
}

bool DbRelation::DeleteByTarget(const std::string& targetId)
{
    return Execute("DELETE FROM rule WHERE target_id = ?", {targetId});
}

bool DbRelation::DeleteByRule(const std::string& ruleId)
{
    return Execute("DELETE FROM rule WHERE rule_id = ?", {ruleId});
}

bool DbRelation::DeleteAll() { return Execute("DELETE FROM rule"); }

bool DbRelation::ReplaceAll(const std::vector<RuleRelation>& relations)
{
    if (!Execute(kBeginTransaction))
        return false;
    bool ok = DeleteAll();
    for (std::size_t i = 0; ok && i < relations.size(); ++i)
        ok = Save(relations[i].targetId, relations[i].ruleId);
    if (ok && Execute(kCommitTransaction))
        return true;
    Execute(kRollbackTransaction);
    return false;
}
