#include "rules/RuleChecker.h"

#include "core/records/PositionRecords.h"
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

// The checker's rule when the registry holds it as the kind the checker tests.
template <typename Kind>
std::shared_ptr<const Kind> FindRuleOfKind(const RuleCheckContext& context, const std::string& ruleId)
{
    return std::dynamic_pointer_cast<const Kind>(context.Registry().FindRule(ruleId));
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
    const auto rule = FindRuleOfKind<SpeedRule>(context, RuleId());
    if (!rule)
        return false;
    const bool violating = rule->IsActiveAt(context.GpsClock()) &&
                           SpeedConditionHolds(context.Position().speed, rule->limit, rule->over);
    return CountEpisode(*rule, violating);
}

bool PointRuleChecker::Check(const RuleCheckContext& context)
{
    const auto rule = FindRuleOfKind<PointRule>(context, RuleId());
    if (!rule)
        return false;
    const bool violating = rule->IsActiveAt(context.GpsClock()) &&
                           IsNear(rule->points, rule->distance, context.Position()) == rule->near;
    return CountEpisode(*rule, violating);
}

bool LineRuleChecker::Check(const RuleCheckContext& context)
{
    const auto rule = FindRuleOfKind<LineRule>(context, RuleId());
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
    const auto rule = FindRuleOfKind<RegionRule>(context, RuleId());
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
