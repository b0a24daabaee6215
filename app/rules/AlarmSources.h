#pragma once
// What the alarm pipeline and the text-message linkage read of the data centre while they build an
// alarm: targets, groups, code texts, rules and the pop-up setting. The data manager fills it in;
// every lookup copies its answer out under the owner's shared lock and may run on any thread.

#include "codes/CodeText.h"
#include "records/TargetRecords.h"
#include "rules/RuleRegistry.h"

#include <cstdint>
#include <string>

class AlarmSources {
public:
    virtual ~AlarmSources() = default;

    // False (out untouched) when the target or group is not in the cache.
    virtual bool FindTarget(const std::string& targetId, TargetInfo& out) const = 0;
    virtual bool FindGroup(const std::string& groupId, GroupInfo& out) const = 0;
    // The text of a code in one of the code tables; false when the code has none.
    virtual bool FindCodeText(CodeTable table, std::int32_t code, std::string& text) const = 0;
    virtual RuleRegistry::RulePtr FindRule(const std::string& ruleId) const = 0;
    // The PopWnd setting at this moment.
    virtual bool PopUpEnabled() const = 0;
};
