#include "rules/RuleChecker.h"

#include "records/PositionRecords.h"
#include "rules/GeoMath.h"
#include "rules/LineRule.h"
#include "rules/PointRule.h"
#include "rules/RegionRule.h"
#include "rules/RuleRegistry.h"
#include "rules/SpeedRule.h"

#include <climits>

namespace {

bool SpeedConditionHolds(double speed, double limit, bool over)
{
    return over ? speed >= limit : speed <= limit;
}

// Near one of the points: within `distanceKm` of it, the bound included. Only the listed points
// count, so a route's corridor is the chain of circles around its vertices.
bool IsNear(const std::vector<GeoPoint>& points, double distanceKm, const Gpsinfo& position)
{
    for (const GeoPoint& point : points) {
        if (GeoDistanceKm(point.x, point.y, position.longitude, position.latitude) <= distanceKm)
            return true;
    }
    return false;
}

// The rule when it is of the kind the checker tests.
template <typename Kind>
std::shared_ptr<const Kind> OfKind(std::shared_ptr<const Rule> rule)
{
    return std::dynamic_pointer_cast<const Kind>(std::move(rule));
}

} // namespace

const LocalClock& RuleCheckContext::GpsClock() const
{
    if (!hasClock_) {
        clock_ = LocalClockOfText(position_.gpsTime);
        hasClock_ = true;
    }
    return clock_;
}

std::shared_ptr<const Rule> RuleChecker::FindRule(const RuleCheckContext& context)
{
    const RuleRegistry& registry = context.Registry();
    // Read before the lookup: a change after this read raises the generation again, so what is
    // kept is never taken for newer than it is.
    const std::uint64_t generation = registry.RuleGeneration();
    {
        std::lock_guard guard(cacheLock_);
        if (cachedRegistry_ == &registry && cachedGeneration_ == generation)
            return cachedRule_;
    }
    std::shared_ptr<const Rule> rule = registry.FindRule(ruleId_);
    std::lock_guard guard(cacheLock_);
    cachedRegistry_ = &registry;
    cachedGeneration_ = generation;
    cachedRule_ = rule;
    return rule;
}

bool RuleChecker::CountEpisode(const Rule& rule, bool violating)
{
    if (!violating) {
        counter_.store(0, std::memory_order_relaxed);
        return false;
    }
    std::int32_t seen = counter_.load(std::memory_order_relaxed);
    while (seen <= rule.alarmCount && seen < INT_MAX) {
        if (counter_.compare_exchange_weak(seen, seen + 1, std::memory_order_relaxed))
            return true;
    }
    return false;
}

bool SpeedRuleChecker::Check(const RuleCheckContext& context)
{
    const auto rule = OfKind<SpeedRule>(FindRule(context));
    if (!rule)
        return false;
    const bool violating = rule->IsActiveAt(context.GpsClock()) &&
                           SpeedConditionHolds(context.Position().speed, rule->limit, rule->over);
    return CountEpisode(*rule, violating);
}

bool PointRuleChecker::Check(const RuleCheckContext& context)
{
    const auto rule = OfKind<PointRule>(FindRule(context));
    if (!rule)
        return false;
    const bool violating = rule->IsActiveAt(context.GpsClock()) &&
                           IsNear(rule->points, rule->distance, context.Position()) == rule->near;
    return CountEpisode(*rule, violating);
}

bool LineRuleChecker::Check(const RuleCheckContext& context)
{
    const auto rule = OfKind<LineRule>(FindRule(context));
    if (!rule)
        return false;
    const Gpsinfo& position = context.Position();
    bool violating = rule->IsActiveAt(context.GpsClock()) &&
                     IsNear(rule->points, rule->distance, position) != rule->leave;
    if (violating && rule->enableSpeed)
        violating = SpeedConditionHolds(position.speed, rule->limit, rule->over);
    return CountEpisode(*rule, violating);
}

bool RegionRuleChecker::Check(const RuleCheckContext& context)
{
    const auto rule = OfKind<RegionRule>(FindRule(context));
    if (!rule)
        return false;
    const Gpsinfo& position = context.Position();
    bool violating = rule->IsActiveAt(context.GpsClock()) &&
                     PointInPolygon(rule->points.data(), rule->points.size(), position.longitude,
                                    position.latitude) == rule->inRegion;
    if (violating && rule->enableSpeed)
        violating = SpeedConditionHolds(position.speed, rule->limit, rule->over);
    return CountEpisode(*rule, violating);
}

std::shared_ptr<RuleChecker> MakeRuleChecker(const Rule& rule)
{
    switch (rule.type) {
    case kSpeedRuleType:
        return std::make_shared<SpeedRuleChecker>(rule.id);
    case kRegionRuleType:
        return std::make_shared<RegionRuleChecker>(rule.id);
    case kLineRuleType:
        return std::make_shared<LineRuleChecker>(rule.id);
    case kPointRuleType:
        return std::make_shared<PointRuleChecker>(rule.id);
    default:
        return {};
    }
}
