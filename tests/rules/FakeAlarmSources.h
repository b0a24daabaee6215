#pragma once
// Alarm sources held in plain maps, for the alarm pipeline and linkage tests.

#include "rules/AlarmSources.h"
#include "rules/SpeedRule.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class FakeAlarmSources : public AlarmSources {
public:
    bool FindTarget(const std::string& targetId, TargetInfo& out) const override
    {
        std::lock_guard guard(mutex);
        auto it = targets.find(targetId);
        if (it == targets.end())
            return false;
        out = it->second;
        return true;
    }
    bool FindGroup(const std::string& groupId, GroupInfo& out) const override
    {
        std::lock_guard guard(mutex);
        auto it = groups.find(groupId);
        if (it == groups.end())
            return false;
        out = it->second;
        return true;
    }
    bool FindCodeText(CodeTable table, std::int32_t code, std::string& text) const override
    {
        std::lock_guard guard(mutex);
        auto it = codes.find({table, code});
        if (it == codes.end())
            return false;
        text = it->second;
        return true;
    }
    RuleRegistry::RulePtr FindRule(const std::string& ruleId) const override { return registry.FindRule(ruleId); }
    bool PopUpEnabled() const override { return popUp.load(); }

    std::shared_ptr<SpeedRule> AddSpeedRule(const std::string& id, const std::string& name)
    {
        auto rule = std::make_shared<SpeedRule>();
        rule->id = id;
        rule->name = name;
        registry.SetRule(rule);
        return rule;
    }

    mutable std::mutex mutex;
    std::map<std::string, TargetInfo> targets;
    std::map<std::string, GroupInfo> groups;
    std::map<std::pair<CodeTable, std::int32_t>, std::string> codes;
    RuleRegistry registry;
    std::atomic<bool> popUp{true};
};
