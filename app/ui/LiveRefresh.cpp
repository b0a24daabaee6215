#include "ui/LiveRefresh.h"

#include "live/MonitorList.h"
#include "live/PositionCache.h"
#include "ui/GpsViewQueues.h"

#include <mutex>
#include <shared_mutex>
#include <vector>

LiveRefresh::LiveRefresh(PositionCache& positions, const TargetCache& targets, MonitorList& monitored,
                         std::function<std::string()> lockedTarget)
    : positions_(positions), targets_(targets), monitored_(monitored), lockedTarget_(std::move(lockedTarget))
{
}

void LiveRefresh::OnGpsRefreshTimer()
{
    std::vector<Gpsinfo> changed;
    positions_.TakeChanged(changed);
    // Read once a cycle: a fleet's worth of positions must not take these locks each.
    const std::string locked = lockedTarget_ ? lockedTarget_() : std::string();
    const std::string filter = monitored_.GetGroupFilter();
    std::vector<std::string> rows;
    rows.reserve(changed.size());
    for (const Gpsinfo& position : changed) {
        TargetInfo target;
        if (!targets_.Find(position.targetId, &target))
            continue; // its mark is cleared: it comes back with the target's next position
        if (!monitored_.Join(position.targetId))
            continue; // taken out of monitoring by the operator: shown nowhere
        if (!locked.empty() && position.targetId == locked && mapQueue_)
            mapQueue_->PushGps(target, position, true);
        // A target of a sub-group does not match its parent group's filter.
        if (filter.empty() || filter == target.groupId)
            rows.push_back(position.targetId);
    }
    // One hand-over for the whole cycle: the list rebuilds the rows in one batch.
    if (listQueue_ && !rows.empty())
        listQueue_->PushTargets(rows);
}

std::uint32_t LiveRefresh::TargetCount() const
{
    std::shared_lock guard(targets_.lock);
    return static_cast<std::uint32_t>(targets_.map.size());
}

std::uint32_t LiveRefresh::LocatedCount() const
{
    return static_cast<std::uint32_t>(positions_.Size());
}
