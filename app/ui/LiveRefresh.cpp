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
    for (const Gpsinfo& position : changed) {
        TargetInfo target;
        if (!targets_.Find(position.targetId, &target))
            continue; // its mark is cleared: it comes back with the target's next position
        if (!monitored_.Join(position.targetId))
            continue; // taken out of monitoring by the operator: shown nowhere
        const bool locked = lockedTarget_ && position.targetId == lockedTarget_();
        if (locked && mapQueue_)
            mapQueue_->PushGps(target, position, true);
        // A target of a sub-group does not match its parent group's filter.
        const std::string filter = monitored_.GetGroupFilter();
        if ((filter.empty() || filter == target.groupId) && listQueue_)
            listQueue_->PushTarget(position.targetId);
    }
}

std::uint32_t LiveRefresh::TargetCount() const
{
    std::shared_lock guard(targets_.lock);
    return static_cast<std::uint32_t>(targets_.map.size());
}

std::uint32_t LiveRefresh::LocatedCount() const
{
    std::vector<Gpsinfo> all;
    positions_.GetAll(all);
    return static_cast<std::uint32_t>(all.size());
}
