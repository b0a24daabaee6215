#pragma once
// The texts that name the target of a history track in the statistics rows and the pane's
// title: its shown name, its group's name, its device and SIM numbers (narrow).

#include "LockMap.h"
#include "records/TargetRecords.h"

#include <string>

struct HistoryTargetTexts {
    std::string name;
    std::string group;
    std::string devNo;
    std::string simNo;
};

struct HistoryTargetSources {
    const LockMap<std::string, TargetInfo>* targets = nullptr;
    const LockMap<std::string, GroupInfo>* groups = nullptr;
};

// Empty texts for a target missing from the cache.
inline HistoryTargetTexts LookUpTargetTexts(const HistoryTargetSources& sources, const std::string& targetId)
{
    HistoryTargetTexts texts;
    TargetInfo target;
    if (!sources.targets || !sources.targets->Find(targetId, &target))
        return texts;
    texts.name = target.DisplayName();
    texts.devNo = target.devNo;
    texts.simNo = target.simNo;
    GroupInfo group;
    if (sources.groups && sources.groups->Find(target.groupId, &group))
        texts.group = group.name;
    return texts;
}
