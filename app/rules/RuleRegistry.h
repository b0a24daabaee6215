#pragma once
// The loaded rules by id, and per target one checker per bound rule. Every live position of a
// monitored target is run through its checkers (CheckPosition), on several push-link threads at
// once, while the login, the downloads and the rule pane rebind and replace rules.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct Gpsinfo;
class Rule;
class RuleChecker;

class RuleRegistry {
public:
    using RulePtr = std::shared_ptr<const Rule>;
    using CheckerPtr = std::shared_ptr<RuleChecker>;

    RuleRegistry();
    RuleRegistry(const RuleRegistry&) = delete;
    RuleRegistry& operator=(const RuleRegistry&) = delete;

    // Inserts or replaces the rule under its id. A registered rule is never changed in place:
    // an edit registers a new object, so a check holding the old one finishes on a whole rule.
    void SetRule(RulePtr rule);
    RulePtr FindRule(std::string_view ruleId) const;
    // Changes with every change of the rule map, so that a checker may keep the rule it found
    // for as long as the generation stays the same.
    std::uint64_t RuleGeneration() const { return ruleGeneration_.load(std::memory_order_acquire); }
    // The checkers bound to the rule stay bound and stay silent.
    void RemoveRule(std::string_view ruleId);
    std::vector<RulePtr> ListRules() const; // in id order
    void ClearRules();                      // the bindings stay
    // Puts `rules` in place of every registered rule under one lock, so that no check runs
    // between an emptied and a refilled registry (a download that fails leaves the old rules).
    void ReplaceRules(const std::vector<RulePtr>& rules);

    // Binds the registered rule to the target with a new checker (counter 0), replacing the
    // target's checker of the same rule. False for a rule that is not registered or of no kind.
    bool BindRule(std::string_view ruleId, std::string_view targetId);
    std::vector<CheckerPtr> GetCheckers(std::string_view targetId) const; // in binding order
    void UnbindRule(std::string_view targetId, std::string_view ruleId);
    void ClearBindings();
    // Gives the target exactly the checkers of `ruleIds` (fresh, counters 0; rules that are not
    // registered are skipped) in one step, so that a position checked meanwhile sees the old
    // list or the new one, never the target without checkers. An empty list unbinds the target.
    void SetTargetRules(std::string_view targetId, const std::vector<std::string>& ruleIds);
    // Builds a checker for every (target, rule) pair of registered rules and puts the new
    // bindings in place of all present ones under one lock.
    struct Binding {
        std::string targetId;
        std::string ruleId;
    };
    void ReplaceBindings(const std::vector<Binding>& bindings);

    // Empties `firedRuleIds`, runs every checker of the position's target in binding order (all
    // of them, so every counter sees every position) and appends the rule id of each that fired.
    // True when any fired. No registry lock is held while the checks run, and nothing is
    // allocated unless a rule fires.
    bool CheckPosition(const Gpsinfo& position, std::vector<std::string>& firedRuleIds) const;

private:
    // A target's checkers are replaced as a whole list, never changed in place, so that a check
    // takes the list with one pointer copy and runs without the lock.
    using CheckerList = std::vector<CheckerPtr>;
    using CheckerListPtr = std::shared_ptr<const CheckerList>;

    CheckerListPtr FindCheckers(std::string_view targetId) const;
    // Appends a new checker of the registered rule to `list`, replacing one of the same rule;
    // false when the rule is not registered or of no kind.
    bool AddChecker(CheckerList& list, std::string_view ruleId) const;

    // Hashed: a position looks up its target and each bound rule, and a walk down a tree of tens
    // of thousands of ids costs more than the checks themselves. ListRules sorts.
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>()(id); }
    };
    template <typename Value>
    using IdMap = std::unordered_map<std::string, Value, IdHash, std::equal_to<>>;

    mutable std::shared_mutex rulesLock_;
    IdMap<RulePtr> rules_;
    std::atomic<std::uint64_t> ruleGeneration_; // renewed under the exclusive lock

    mutable std::shared_mutex bindingsLock_;
    IdMap<CheckerListPtr> bindings_;
};
