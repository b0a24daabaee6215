#pragma once
// The account's targets and groups as the reports read them: copies taken under the caches'
// shared locks, on any thread. The caches must outlive whoever reads them here.

#include "LockMap.h"
#include "records/TargetRecords.h"

#include <string>

struct ReportCaches {
    const LockMap<std::string, TargetInfo>* targets = nullptr;
    const LockMap<std::string, GroupInfo>* groups = nullptr;
};

// A copy of the target; false when it is not in the target cache (or there is no cache).
bool FindReportTarget(const ReportCaches& caches, const std::string& targetId, TargetInfo& target);
// The name of the group, empty when it is not in the group cache.
std::string ReportGroupName(const ReportCaches& caches, const std::string& groupId);
