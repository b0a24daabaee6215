#include "live/MonitorList.h"

#include <mutex>

std::string MonitorList::GetGroupFilter() const
{
    std::shared_lock guard(filterLock_);
    return groupFilter_;
}

void MonitorList::SetGroupFilter(const std::string& groupId)
{
    std::unique_lock guard(filterLock_);
    groupFilter_ = groupId;
}

void MonitorList::Add(const std::string& targetId)
{
    std::unique_lock guard(setLock_);
    targets_.insert(targetId);
    takenOut_.erase(targetId);
}

void MonitorList::Remove(const std::string& targetId)
{
    std::unique_lock guard(setLock_);
    targets_.erase(targetId);
    takenOut_.insert(targetId);
}

void MonitorList::Clear()
{
    std::unique_lock guard(setLock_);
    takenOut_.merge(targets_);
    targets_.clear();
}

bool MonitorList::Join(const std::string& targetId)
{
    std::unique_lock guard(setLock_);
    if (takenOut_.count(targetId) > 0)
        return false;
    targets_.insert(targetId);
    return true;
}

bool MonitorList::Contains(const std::string& targetId) const
{
    std::shared_lock guard(setLock_);
    return targets_.count(targetId) > 0;
}

void MonitorList::GetAll(std::vector<std::string>& out) const
{
    out.clear();
    std::shared_lock guard(setLock_);
    out.assign(targets_.begin(), targets_.end());
}
