#include "datacenter/RuleChanges.h"

#include "datacenter/RuleServer.h"
#include "util/TextHelpers.h"
#include "rules/RuleRegistry.h"
#include "rules/SmsTriggerManager.h"
#include "storage/rules/DbRelation.h"
#include "storage/rules/DbRule.h"

std::string RuleChangeMessage(RuleChangeResult result)
{
    switch (result) {
    case RuleChangeResult::Done:
        return {};
    case RuleChangeResult::OpenFailed:
        return Utf8ToAnsi("打开数据库文件失败");
    case RuleChangeResult::SaveFailed:
        return Utf8ToAnsi("保存到数据库文件失败.");
    case RuleChangeResult::ServerFailed:
        return Utf8ToAnsi("本地已保存,但未能发送到服务器;请稍后下载规则信息.");
    }
    return {};
}

namespace {

bool SaveByKind(DbRule& store, const Rule& rule)
{
    if (const auto* speed = dynamic_cast<const SpeedRule*>(&rule))
        return store.SaveSpeedRule(*speed);
    if (const auto* point = dynamic_cast<const PointRule*>(&rule))
        return store.SavePointRule(*point);
    if (const auto* line = dynamic_cast<const LineRule*>(&rule))
        return store.SaveLineRule(*line);
    if (const auto* region = dynamic_cast<const RegionRule*>(&rule))
        return store.SaveRegionRule(*region);
    return false;
}

bool DeleteByKind(DbRule& store, const Rule& rule)
{
    switch (rule.type) {
    case kSpeedRuleType:
        return store.DeleteSpeedRule(rule.id);
    case kRegionRuleType:
        return store.DeleteRegionRule(rule.id);
    case kLineRuleType:
        return store.DeleteLineRule(rule.id);
    case kPointRuleType:
        return store.DeletePointRule(rule.id);
    default:
        return true; // a rule of no kind has no rows
    }
}

RuleChangeResult Outcome(bool serverOk)
{
    return serverOk ? RuleChangeResult::Done : RuleChangeResult::ServerFailed;
}

void Tell(const RuleChanges::Done& done, RuleChangeResult result)
{
    if (done)
        done(result);
}

template <typename Kind>
void AppendIds(std::vector<std::string>& ids, const std::vector<Kind>& rules)
{
    for (const auto& rule : rules)
        ids.push_back(rule.id);
}

} // namespace

RuleChanges::RuleChanges(RuleServer& server, RuleRegistry& registry, std::string dataFolder,
                         SmsTriggerManager* linkage)
    : server_(server), registry_(registry), folder_(std::move(dataFolder)), linkage_(linkage)
{
}

RuleChanges::~RuleChanges()
{
    worker_.Stop();
}

RuleChangeResult RuleChanges::AddRule(RulePtr rule, Done done)
{
    return SaveAndSend(std::move(rule), &RuleServer::AddRule, std::move(done));
}

RuleChangeResult RuleChanges::EditRule(RulePtr rule, Done done)
{
    return SaveAndSend(std::move(rule), &RuleServer::EditRule, std::move(done));
}

RuleChangeResult RuleChanges::SaveAndSend(RulePtr rule, bool (RuleServer::*send)(const Rule&), Done done)
{
    if (!rule)
        return RuleChangeResult::SaveFailed;
    {
        DbRule store;
        if (!store.Open(folder_))
            return RuleChangeResult::OpenFailed;
        if (!store.CreateTables() || !SaveByKind(store, *rule))
            return RuleChangeResult::SaveFailed;
    }
    worker_.Post([this, rule, send, done] {
        const bool sent = (server_.*send)(*rule);
        registry_.SetRule(rule);
        Tell(done, Outcome(sent));
    });
    return RuleChangeResult::Done;
}

RuleChangeResult RuleChanges::DeleteRule(RulePtr rule, Done done)
{
    if (!rule)
        return RuleChangeResult::SaveFailed;
    {
        DbRule store;
        if (!store.Open(folder_))
            return RuleChangeResult::OpenFailed;
        if (!DeleteByKind(store, *rule))
            return RuleChangeResult::SaveFailed;
    }
    // The bindings and links of a deleted rule serve nothing; a store that does not open keeps
    // rows that no rule uses, which harms nothing.
    DbRelation relations;
    if (relations.Open(folder_))
        relations.DeleteByRule(rule->id);
    if (linkage_)
        linkage_->RemoveTrigger(rule->id);
    worker_.Post([this, rule, done] {
        const bool sent = server_.DeleteRule(rule->id);
        registry_.RemoveRule(rule->id);
        Tell(done, Outcome(sent));
    });
    return RuleChangeResult::Done;
}

RuleChangeResult RuleChanges::ClearRules(Done done)
{
    std::vector<std::string> ids;
    {
        DbRule store;
        if (!store.Open(folder_))
            return RuleChangeResult::OpenFailed;
        RuleLists lists;
        store.CreateTables();
        store.LoadSpeedRules(lists.speed);
        store.LoadPointRules(lists.point);
        store.LoadLineRules(lists.line);
        store.LoadRegionRules(lists.region);
        AppendIds(ids, lists.speed);
        AppendIds(ids, lists.point);
        AppendIds(ids, lists.line);
        AppendIds(ids, lists.region);
        // Only once the rules are gone here does the server hear of it: a failed transaction
        // leaves both sides as they were (all tables emptied, or none).
        if (!store.ReplaceAll(RuleLists{}))
            return RuleChangeResult::SaveFailed;
    }
    DbRelation relations;
    if (relations.Open(folder_))
        relations.DeleteAll();
    if (linkage_)
        linkage_->ClearTriggers();
    worker_.Post([this, ids = std::move(ids), done] {
        bool allSent = true;
        for (const std::string& id : ids)
            allSent = server_.DeleteRule(id) && allSent;
        registry_.ClearRules();
        Tell(done, Outcome(allSent));
    });
    return RuleChangeResult::Done;
}

RuleChangeResult RuleChanges::SetTargetRules(const std::string& targetId, const std::vector<std::string>& ruleIds,
                                             Done done)
{
    {
        // The store is opened before anything changes: a store that cannot be had leaves the
        // target with the checkers it has.
        DbRelation store;
        if (!store.Open(folder_))
            return RuleChangeResult::OpenFailed;
        if (!store.CreateTable() || !store.Execute(kBeginTransaction))
            return RuleChangeResult::SaveFailed;
        bool saved = store.DeleteByTarget(targetId);
        for (const std::string& ruleId : ruleIds)
            saved = saved && store.Save(targetId, ruleId);
        if (!saved || !store.Execute(kCommitTransaction)) {
            store.Execute(kRollbackTransaction);
            return RuleChangeResult::SaveFailed;
        }
    }
    worker_.Post([this, targetId, ruleIds, done] {
        bool allSent = server_.UnbindAllRules(targetId);
        for (const std::string& ruleId : ruleIds)
            allSent = server_.BindRule(targetId, ruleId) && allSent;
        registry_.SetTargetRules(targetId, ruleIds);
        Tell(done, Outcome(allSent));
    });
    return RuleChangeResult::Done;
}

RuleChangeResult RuleChanges::BatchBind(const std::vector<std::string>& targetIds,
                                        const std::vector<std::string>& ruleIds, bool add, Done done)
{
    {
        DbRelation store;
        if (!store.Open(folder_))
            return RuleChangeResult::OpenFailed;
        if (!store.CreateTable() || !store.Execute(kBeginTransaction))
            return RuleChangeResult::SaveFailed;
        bool saved = true;
        for (const std::string& targetId : targetIds)
            for (const std::string& ruleId : ruleIds)
                saved = saved && (add ? store.Save(targetId, ruleId) : store.Delete(targetId, ruleId));
        if (!saved || !store.Execute(kCommitTransaction)) {
            store.Execute(kRollbackTransaction);
            return RuleChangeResult::SaveFailed;
        }
    }
    worker_.Post([this, targetIds, ruleIds, add, done] {
        bool allSent = true;
        for (const std::string& targetId : targetIds) {
            for (const std::string& ruleId : ruleIds) {
                allSent = (add ? server_.BindRule(targetId, ruleId) : server_.UnbindRule(targetId, ruleId)) && allSent;
                if (add)
                    registry_.BindRule(ruleId, targetId);
                else
                    registry_.UnbindRule(targetId, ruleId);
            }
        }
        Tell(done, Outcome(allSent));
    });
    return RuleChangeResult::Done;
}
