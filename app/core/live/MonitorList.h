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

    // The operator's choices: Add puts a target under monitoring (again); Remove takes it out,
    // and Clear takes out every monitored target, the group filter staying.
    void Add(const std::string& targetId);
    void Remove(const std::string& targetId);
    void Clear();
    // The refresh's: a target with a new position joins the monitored set, unless the operator
    // took it out. Positions that were on their way when the unsubscription went out (or had
    // come since the last refresh) must not bring it back, drawn where it stopped and never
    // moving again; only the operator's Add does. True when the target is monitored afterwards.
    bool Join(const std::string& targetId);
    bool Contains(const std::string& targetId) const;
    // Empties `out`, then copies every id in set order.
    void GetAll(std::vector<std::string>& out) const;

private:
    mutable std::shared_mutex filterLock_;
    std::string groupFilter_;
    mutable std::shared_mutex setLock_;
    std::set<std::string> targets_;
    std::set<std::string> takenOut_; // by the operator, until added again
};
