#include "datacenter/RuleDownload.h"

#include "datacenter/DataCenter.h"
#include "datacenter/RuleLoading.h"
#include "util/TextHelpers.h"
#include "rules/BindingText.h"
#include "rules/RuleRegistry.h"
#include "storage/rules/DbRelation.h"
#include "storage/rules/DbRule.h"

std::string RuleDownloadMessage(RuleDownloadResult result)
{
    switch (result) {
    case RuleDownloadResult::Done:
        return Utf8ToAnsi("操作成功.");
    case RuleDownloadResult::DownloadFailed:
        return Utf8ToAnsi("下载失败");
    case RuleDownloadResult::OpenFailed:
        return Utf8ToAnsi("打开数据库文件失败");
    case RuleDownloadResult::SaveFailed:
        return Utf8ToAnsi("保存到数据库文件失败.");
    }
    return {};
}

namespace {

RuleDownloadResult Run(DataCenter& dataCenter, RuleRegistry& registry, const std::string& folder)
{
    // The registry is not touched until both stores hold the new data; every failure before
    // that reloads it from "Rule.db", which then still holds the previous rules.
    if (!dataCenter.DownloadRules() || !dataCenter.DownloadRuleBindings()) {
        LoadRules(registry, folder);
        return RuleDownloadResult::DownloadFailed;
    }
    const RuleLists rules = CopyRuleCaches(dataCenter);
    const std::vector<RuleBinding> bindings = ReadBindingText(dataCenter.BindingText());

    DbRule ruleStore;
    DbRelation relationStore;
    if (!ruleStore.Open(folder) || !relationStore.Open(folder))
        return RuleDownloadResult::OpenFailed;
    if (!ruleStore.CreateTables() || !ruleStore.ReplaceAll(rules)) {
        LoadRules(registry, folder);
        return RuleDownloadResult::SaveFailed;
    }
    std::vector<RuleRelation> relations;
    relations.reserve(bindings.size());
    for (const auto& binding : bindings)
        relations.push_back({binding.targetId, binding.ruleId});
    const bool relationsSaved = relationStore.CreateTable() && relationStore.ReplaceAll(relations);

    // The rules are in "Rule.db" now: check them from here on, whatever became of the bindings.
    LoadRules(registry, folder);
    if (!relationsSaved)
        return RuleDownloadResult::SaveFailed;
    for (const auto& binding : bindings)
        registry.BindRule(binding.ruleId, binding.targetId);
    for (const auto& binding : bindings)
        dataCenter.BindRule(binding.targetId, binding.ruleId); // the server's answer is not looked at
    return RuleDownloadResult::Done;
}

} // namespace

RuleDownloadResult DownloadRulesFromServer(DataCenter& dataCenter, RuleRegistry& registry, const std::string& folder,
                                           const std::function<void(RuleDownloadResult)>& tell)
{
    RuleDownloadResult result = RuleDownloadResult::DownloadFailed;
    try {
        result = Run(dataCenter, registry, folder);
    } catch (...) {
        // Nothing may leave the download (memory ran out, say): the previous rules stay checked.
        try {
            LoadRules(registry, folder);
        } catch (...) {
        }
    }
    if (tell)
        tell(result);
    return result;
}
