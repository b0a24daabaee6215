#pragma once
// The targets under monitoring (the live list and map show them; the push link re-subscribes
// them after every login) and the live list's group filter.

#include <set>
#include <shared_mutex>
#include <string>
#include <vector>

class MonitorList {
public:
    std::string GetGroupFilter() const;
    void SetGroupFilter(const std::string& groupId); // empty: all groups

    void Add(const std::string& targetId);
    void Remove(const std::string& targetId);
    // Empties the monitored set; the group filter stays.
    void Clear();
    bool Contains(const std::string& targetId) const;
    // Empties `out`, then copies every id in set order.
    void GetAll(std::vector<std::string>& out) const;

private:
    mutable std::shared_mutex filterLock_;
    std::string groupFilter_;
    mutable std::shared_mutex setLock_;
    std::set<std::string> targets_;
};
