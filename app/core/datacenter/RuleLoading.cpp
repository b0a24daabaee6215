#include "datacenter/RuleLoading.h"

#include "datacenter/DataCenter.h"
#include "rules/RuleRegistry.h"
#include "storage/rules/DbRelation.h"
#include "storage/rules/DbRule.h"

#include <memory>

namespace {

template <typename Kind>
void AppendShared(std::vector<RuleRegistry::RulePtr>& out, const std::vector<Kind>& rules)
{
    for (const auto& rule : rules)
        out.push_back(std::make_shared<const Kind>(rule));
}

template <typename Kind>
std::vector<Kind> CopyValues(const LockMap<std::string, Kind>& cache)
{
    std::vector<Kind> values;
    std::shared_lock guard(cache.lock);
    values.reserve(cache.map.size());
    for (const auto& entry : cache.map)
        values.push_back(entry.second);
    return values;
}

} // namespace

bool LoadRules(RuleRegistry& registry, const std::string& folder)
{
    DbRule store;
    if (!store.Open(folder))
        return false;
    store.CreateTables();
    RuleLists lists;
    store.LoadSpeedRules(lists.speed);
    store.LoadPointRules(lists.point);
    store.LoadLineRules(lists.line);
    store.LoadRegionRules(lists.region);
    std::vector<RuleRegistry::RulePtr> rules;
    AppendShared(rules, lists.speed);
    AppendShared(rules, lists.point);
    AppendShared(rules, lists.line);
    AppendShared(rules, lists.region);
    registry.ReplaceRules(rules);
    return true;
}

bool LoadRuleBindings(RuleRegistry& registry, const DataCenter& dataCenter, const std::string& folder)
{
    DbRelation store;
    if (!store.Open(folder))
        return false;
    store.CreateTable();
    std::vector<std::string> targetIds;
    {
        const auto& targets = dataCenter.Account().targets;
        std::shared_lock guard(targets.lock);
        targetIds.reserve(targets.map.size());
        for (const auto& entry : targets.map)
            targetIds.push_back(entry.first);
    }
    // The new bindings are built aside and swapped in: a position arriving meanwhile still finds
    // the checkers it had.
    std::vector<RuleRegistry::Binding> bindings;
    std::vector<RuleRelation> relations;
    for (const auto& targetId : targetIds) {
        store.SelectByTarget(targetId, relations);
        for (const auto& relation : relations)
            bindings.push_back({relation.targetId, relation.ruleId});
    }
    registry.ReplaceBindings(bindings);
    return true;
}

RuleLists CopyRuleCaches(const DataCenter& dataCenter)
{
    RuleLists lists;
    lists.speed = CopyValues(dataCenter.ServerRules().speedRules);
    lists.point = CopyValues(dataCenter.ServerRules().pointRules);
    lists.line = CopyValues(dataCenter.ServerRules().lineRules);
    lists.region = CopyValues(dataCenter.ServerRules().regionRules);
    return lists;
}
