#pragma once
// The texts of rule-to-target bindings: the TR element of the bind and unbind messages, and the
// binding records that the binding download leaves for the client to read (per target that has
// rules: the target id, then each rule id, every item followed by ",", the record closed by ";").

#include <string>
#include <string_view>
#include <vector>

struct RuleBinding {
    std::string targetId;
    std::string ruleId;

    bool operator==(const RuleBinding&) const = default;
};

// "<TR targetid='..' ruleid='..'/>", both ids escaped.
std::string WriteBindRuleXml(std::string_view targetId, std::string_view ruleId);
// "<TR targetid='..'/>": every rule of the target.
std::string WriteUnbindAllRulesXml(std::string_view targetId);

// The (target, rule) pairs of a binding text, in text order; a record without a rule id binds
// nothing, and what follows the last ";" is not a record.
std::vector<RuleBinding> ReadBindingText(std::string_view text);
