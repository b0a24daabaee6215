#pragma once
// One checker per binding of a rule to a target: applies the rule's test to each position of the
// target and counts the violating positions in a row, so that an episode raises a bounded number
// of alarms (alarm count + 1).

#include "rules/LocalClock.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

struct Gpsinfo;
class Rule;
class RuleRegistry;

// What a check looks at: the position, and the registry its rule is looked up in. The local time
// of the position's GPS time is worked out once, by the first checker that needs it.
class RuleCheckContext {
public:
    RuleCheckContext(const Gpsinfo& position, const RuleRegistry& registry)
        : position_(position), registry_(registry)
    {
    }
    RuleCheckContext(const RuleCheckContext&) = delete;
    RuleCheckContext& operator=(const RuleCheckContext&) = delete;

    const Gpsinfo& Position() const { return position_; }
    const RuleRegistry& Registry() const { return registry_; }
    const LocalClock& GpsClock() const;

private:
    const Gpsinfo& position_;
    const RuleRegistry& registry_;
    mutable LocalClock clock_;
    mutable bool hasClock_ = false;
};

class RuleChecker {
public:
    explicit RuleChecker(std::string ruleId) : ruleId_(std::move(ruleId)) {}
    RuleChecker(const RuleChecker&) = delete;
    RuleChecker& operator=(const RuleChecker&) = delete;
    virtual ~RuleChecker() = default;

    // True when this position raises an alarm for the checker's rule. A rule that is no longer in
    // the registry (or is of another kind than the checker) raises nothing and leaves the counter.
    virtual bool Check(const RuleCheckContext& context) = 0;

    const std::string& RuleId() const { return ruleId_; }
    std::int32_t Counter() const { return counter_.load(std::memory_order_relaxed); }

protected:
    // The checker's rule in the context's registry, empty when absent. The rule found is kept
    // while the registry's rules stay unchanged, so that a check need not look it up by id.
    std::shared_ptr<const Rule> FindRule(const RuleCheckContext& context);

    // Counts one position of the episode. A violating position fires while the counter is at most
    // the alarm count; the test and the increment are one step, so positions checked at the same
    // time on several threads never raise more than alarm count + 1 alarms. Anything else ends
    // the episode.
    bool CountEpisode(const Rule& rule, bool violating);

private:
    const std::string ruleId_;
    std::atomic<std::int32_t> counter_{0};

    std::mutex cacheLock_;
    const RuleRegistry* cachedRegistry_ = nullptr;
    std::uint64_t cachedGeneration_ = 0;
    std::shared_ptr<const Rule> cachedRule_;
};

class SpeedRuleChecker final : public RuleChecker {
public:
    using RuleChecker::RuleChecker;
    bool Check(const RuleCheckContext& context) override;
};

class PointRuleChecker final : public RuleChecker {
public:
    using RuleChecker::RuleChecker;
    bool Check(const RuleCheckContext& context) override;
};

class LineRuleChecker final : public RuleChecker {
public:
    using RuleChecker::RuleChecker;
    bool Check(const RuleCheckContext& context) override;
};

class RegionRuleChecker final : public RuleChecker {
public:
    using RuleChecker::RuleChecker;
    bool Check(const RuleCheckContext& context) override;
};

// A new checker of the rule's kind with counter 0; empty for a type outside 1 to 4. Binds nothing.
std::shared_ptr<RuleChecker> MakeRuleChecker(const Rule& rule);
