#include "rules/RuleRegistry.h"

#include "records/PositionRecords.h"
#include "rules/Rule.h"
#include "rules/RuleChecker.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

// Generations are unique in the process, so that a checker that outlives one registry never
// takes another registry's rules for the ones it kept.
std::uint64_t NextGeneration()
{
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

RuleRegistry::RuleRegistry() : ruleGeneration_(NextGeneration()) {}

void RuleRegistry::SetRule(RulePtr rule)
{
    if (!rule)
        return;
    std::string id = rule->id;
    std::unique_lock guard(rulesLock_);
    auto it = rules_.find(id);
    if (it != rules_.end())
        it->second = std::move(rule);
    else
        rules_.emplace(std::move(id), std::move(rule));
    ruleGeneration_.store(NextGeneration(), std::memory_order_release);
}

RuleRegistry::RulePtr RuleRegistry::FindRule(std::string_view ruleId) const
{
    std::shared_lock guard(rulesLock_);
    auto it = rules_.find(ruleId);
    return it == rules_.end() ? RulePtr() : it->second;
}

void RuleRegistry::RemoveRule(std::string_view ruleId)
{
    std::unique_lock guard(rulesLock_);
    auto it = rules_.find(ruleId);
    if (it != rules_.end()) {
        rules_.erase(it);
        ruleGeneration_.store(NextGeneration(), std::memory_order_release);
    }
}

std::vector<RuleRegistry::RulePtr> RuleRegistry::ListRules() const
{
    std::vector<RulePtr> list;
    {
        std::shared_lock guard(rulesLock_);
        list.reserve(rules_.size());
        for (const auto& [id, rule] : rules_)
            list.push_back(rule);
    }
    std::sort(list.begin(), list.end(), [](const RulePtr& a, const RulePtr& b) { return a->id < b->id; });
    return list;
}

void RuleRegistry::ClearRules()
{
    IdMap<RulePtr> dropped;
    std::unique_lock guard(rulesLock_);
    dropped.swap(rules_);
    ruleGeneration_.store(NextGeneration(), std::memory_order_release);
    guard.unlock(); // the rules themselves are freed outside the lock
}

void RuleRegistry::ReplaceRules(const std::vector<RulePtr>& rules)
{
    IdMap<RulePtr> fresh;
    fresh.reserve(rules.size());
    for (const RulePtr& rule : rules) {
        if (rule)
            fresh.insert_or_assign(rule->id, rule);
    }
    std::unique_lock guard(rulesLock_);
    fresh.swap(rules_);
    ruleGeneration_.store(NextGeneration(), std::memory_order_release);
    guard.unlock(); // the old rules are freed outside the lock
}

bool RuleRegistry::BindRule(std::string_view ruleId, std::string_view targetId)
{
    const RulePtr rule = FindRule(ruleId);
    if (!rule)
        return false;
    CheckerPtr checker = MakeRuleChecker(*rule);
    if (!checker)
        return false;

    std::unique_lock guard(bindingsLock_);
    auto it = bindings_.find(targetId);
    auto list = std::make_shared<CheckerList>();
    if (it != bindings_.end())
        *list = *it->second;
    bool replaced = false;
    for (CheckerPtr& present : *list) {
        if (present->RuleId() == checker->RuleId()) {
            present = checker;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        list->push_back(std::move(checker));
    if (it != bindings_.end())
        it->second = std::move(list);
    else
        bindings_.emplace(std::string(targetId), std::move(list));
    return true;
}

RuleRegistry::CheckerListPtr RuleRegistry::FindCheckers(std::string_view targetId) const
{
    std::shared_lock guard(bindingsLock_);
    auto it = bindings_.find(targetId);
    return it == bindings_.end() ? CheckerListPtr() : it->second;
}

std::vector<RuleRegistry::CheckerPtr> RuleRegistry::GetCheckers(std::string_view targetId) const
{
    const CheckerListPtr list = FindCheckers(targetId);
    return list ? *list : CheckerList();
}

void RuleRegistry::UnbindRule(std::string_view targetId, std::string_view ruleId)
{
    std::unique_lock guard(bindingsLock_);
    auto it = bindings_.find(targetId);
    if (it == bindings_.end())
        return;
    const CheckerList& present = *it->second;
    for (std::size_t i = 0; i < present.size(); ++i) {
        if (present[i]->RuleId() != ruleId)
            continue;
        if (present.size() == 1) {
            bindings_.erase(it);
            return;
        }
        auto list = std::make_shared<CheckerList>(present);
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        it->second = std::move(list);
        return;
    }
}

void RuleRegistry::ClearBindings()
{
    IdMap<CheckerListPtr> dropped;
    std::unique_lock guard(bindingsLock_);
    dropped.swap(bindings_);
    guard.unlock();
}

bool RuleRegistry::AddChecker(CheckerList& list, std::string_view ruleId) const
{
    const RulePtr rule = FindRule(ruleId);
    CheckerPtr checker = rule ? MakeRuleChecker(*rule) : CheckerPtr();
    if (!checker)
        return false;
    for (CheckerPtr& present : list) {
        if (present->RuleId() == checker->RuleId()) {
            present = std::move(checker);
            return true;
        }
    }
    list.push_back(std::move(checker));
    return true;
}

void RuleRegistry::SetTargetRules(std::string_view targetId, const std::vector<std::string>& ruleIds)
{
    auto list = std::make_shared<CheckerList>();
    for (const std::string& ruleId : ruleIds)
        AddChecker(*list, ruleId);
    CheckerListPtr dropped;
    std::unique_lock guard(bindingsLock_);
    auto it = bindings_.find(targetId);
    if (list->empty()) {
        if (it != bindings_.end()) {
            dropped = std::move(it->second);
            bindings_.erase(it);
        }
    } else if (it != bindings_.end()) {
        dropped = std::exchange(it->second, std::move(list));
    } else {
        bindings_.emplace(std::string(targetId), std::move(list));
    }
    guard.unlock(); // the old checkers are freed outside the lock
}

void RuleRegistry::ReplaceBindings(const std::vector<Binding>& bindings)
{
    // Built whole before the lock: positions keep finding the old checkers until the swap.
    IdMap<std::shared_ptr<CheckerList>> lists;
    for (const Binding& binding : bindings) {
        auto& list = lists[binding.targetId];
        if (!list)
            list = std::make_shared<CheckerList>();
        AddChecker(*list, binding.ruleId);
    }
    IdMap<CheckerListPtr> fresh;
    fresh.reserve(lists.size());
    for (auto& [targetId, list] : lists) {
        if (!list->empty())
            fresh.emplace(targetId, std::move(list));
    }
    std::unique_lock guard(bindingsLock_);
    fresh.swap(bindings_);
    guard.unlock(); // the old checkers (now in `fresh`) are freed outside the lock
}

bool RuleRegistry::CheckPosition(const Gpsinfo& position, std::vector<std::string>& firedRuleIds) const
{
    firedRuleIds.clear();
    const CheckerListPtr checkers = FindCheckers(position.targetId);
    if (!checkers)
        return false;
    const RuleCheckContext context(position, *this);
    for (const CheckerPtr& checker : *checkers) {
        if (checker->Check(context))
            firedRuleIds.push_back(checker->RuleId());
    }
    return !firedRuleIds.empty();
}
