#include "history/HistoryFilters.h"

#include "records/PositionMath.h"
#include "rules/RuleChecker.h"
#include "rules/RuleRegistry.h"

bool PassesFilter(const Gpsinfo& position, const TrackFilter& filter)
{
    switch (filter.kind) {
    case TrackFilter::kAll:
        return true;
    case TrackFilter::kStars:
        return filter.above ? position.satellites >= filter.stars : position.satellites <= filter.stars;
    case TrackFilter::kSpeed:
        return filter.above ? position.speed > filter.speed : position.speed < filter.speed;
    case TrackFilter::kAlarm:
        return filter.alarm != 0 ? position.alarmCode == filter.alarm : position.alarmCode != 0;
    case TrackFilter::kStatus:
        return MatchStatusCodes(filter.codes, position, filter.any);
    case TrackFilter::kRule:
        return false;
    }
    return false;
}

std::vector<std::int32_t> FilterTrack(const std::vector<Gpsinfo>& track, const TrackFilter& filter,
                                      const RuleRegistry* rules)
{
    std::vector<std::int32_t> passed;
    if (filter.kind == TrackFilter::kRule) {
        const RuleRegistry::RulePtr rule = rules ? rules->FindRule(filter.ruleId) : nullptr;
        const std::shared_ptr<RuleChecker> checker = rule ? MakeRuleChecker(*rule) : nullptr;
        if (!checker)
            return passed;
        for (const Gpsinfo& position : track) {
            RuleCheckContext context(position, *rules);
            if (checker->Check(context))
                passed.push_back(position.sequence);
        }
        return passed;
    }
    for (const Gpsinfo& position : track)
        if (PassesFilter(position, filter))
            passed.push_back(position.sequence);
    return passed;
}
