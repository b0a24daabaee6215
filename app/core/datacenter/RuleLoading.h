#pragma once
// The rules and bindings that a session checks, loaded from the local stores at login and after a
// rule download.

#include <string>

class DataCenter;
class RuleRegistry;
struct RuleLists;

// Reads every rule of "Rule.db" in `folder` (creating its tables when missing) and puts them in
// place of the registry's rules in one step; the bindings stay. False when the file cannot be
// opened: the registry then keeps the rules it had, so a session never loses its checks to a
// store it cannot read. A kind whose table cannot be read is left out.
bool LoadRules(RuleRegistry& registry, const std::string& folder);

// Drops every binding of the registry and binds, for every target of the data centre's target
// cache, each rule that "Relation.db" in `folder` holds for it (rules not registered are
// skipped). False, with the bindings unchanged, when the file cannot be opened.
bool LoadRuleBindings(RuleRegistry& registry, const DataCenter& dataCenter, const std::string& folder);

// Copies of the four rule caches of the data centre, each taken under its shared lock.
RuleLists CopyRuleCaches(const DataCenter& dataCenter);
