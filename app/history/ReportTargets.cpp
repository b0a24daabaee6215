#include "history/ReportTargets.h"

bool FindReportTarget(const ReportCaches& caches, const std::string& targetId, TargetInfo& target)
{
    return caches.targets && caches.targets->Find(targetId, &target);
}

std::string ReportGroupName(const ReportCaches& caches, const std::string& groupId)
{
    GroupInfo group;
    if (!caches.groups || !caches.groups->Find(groupId, &group))
        return {};
    return group.name;
}
