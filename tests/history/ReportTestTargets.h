#pragma once
// Targets and groups of the reports' tests, in caches as the data centre keeps them.

#include "history/ReportTargets.h"

#include <string>

struct TestTarget {
    std::string id;
    std::string name;
    std::string customName;
    std::string groupId;
    std::string devNo = "D1";
    bool showCustomName = false;
};

inline TargetInfo MakeTarget(const TestTarget& t)
{
    TargetInfo target;
    target.id = t.id;
    target.name = t.name;
    target.customName = t.customName;
    target.groupId = t.groupId;
    target.devNo = t.devNo;
    target.showCustomName = t.showCustomName;
    return target;
}

struct TestCaches {
    void Add(const TestTarget& t) { targets.Set(t.id, MakeTarget(t), true); }
    void AddGroup(const std::string& id, const std::string& name) { groups.Set(id, GroupInfo{id, name}, true); }
    ReportCaches Caches() const { return {&targets, &groups}; }

    LockMap<std::string, TargetInfo> targets;
    LockMap<std::string, GroupInfo> groups;
};
