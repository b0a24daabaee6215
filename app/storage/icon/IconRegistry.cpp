#include "storage/icon/IconRegistry.h"

#include "records/TargetRecords.h"
#include "storage/icon/DbTargetIcon.h"

#include <memory>
#include <mutex>

namespace {

std::mutex instanceLock;
std::unique_ptr<IconRegistry> instance;

bool CopyOut(const std::map<std::string, IconSet>& sets, const std::string& id, IconSet& set)
{
    auto it = sets.find(id);
    if (it == sets.end())
        return false;
    set = it->second;
    return true;
}

} // namespace

IconRegistry& IconRegistry::GetInstance()
{
    std::lock_guard guard(instanceLock);
    if (!instance)
        instance = std::make_unique<IconRegistry>();
    return *instance;
}

void IconRegistry::DeleteInstance()
{
    std::lock_guard guard(instanceLock);
    instance.reset();
}

bool IconRegistry::GetTargetIcons(const std::string& targetId, IconSet& set) const
{
    return CopyOut(targets_, targetId, set);
}

bool IconRegistry::GetGroupIcons(const std::string& groupId, IconSet& set) const
{
    return CopyOut(groups_, groupId, set);
}

bool IconRegistry::RemoveTargetIcons(const std::string& targetId)
{
    DbTargetIcon db;
    if (!db.Open(folder_) || !db.DeleteTargetIcons(targetId))
        return false;
    targets_.erase(targetId);
    return true;
}

bool IconRegistry::RemoveGroupIcons(const std::string& groupId)
{
    DbTargetIcon db;
    if (!db.Open(folder_) || !db.DeleteGroupIcons(groupId))
        return false;
    groups_.erase(groupId);
    return true;
}

bool IconRegistry::ResolveTargetIcons(const std::string& targetId, const std::string& groupId, IconSet& set) const
{
    if (CopyOut(targets_, targetId, set))
        return true;
    return ResolveGroupIcons(groupId, set);
}

bool IconRegistry::ResolveGroupIcons(const std::string& groupId, IconSet& set) const
{
    for (std::string g = groupId; g.size() >= 12; g = ParentGroupId(g))
        if (CopyOut(groups_, g, set))
            return true;
    set = global_;
    return true;
}

bool IconRegistry::Load()
{
    DbTargetIcon db;
    if (!db.Open(folder_))
        return false;
    db.Execute(kBeginTransaction);
    db.CreateTable(IconTable::Target);
    db.CreateTable(IconTable::Group);
    db.CreateTable(IconTable::Global);
    db.InsertDefaultIcons();
    db.Execute(kCommitTransaction);

    db.LoadGlobalIcons(global_);
    db.LoadGroupIcons(groups_);
    db.LoadTargetIcons(targets_);
    return true;
}

bool IconRegistry::Save()
{
    DbTargetIcon db;
    if (!db.Open(folder_) || !db.Execute(kBeginTransaction))
        return false;
    bool ok = true;
    for (const auto& entry : targets_)
        ok = ok && db.SaveTargetIcons(entry.second);
    for (const auto& entry : groups_)
        ok = ok && db.SaveGroupIcons(entry.second);
    ok = ok && db.SaveGlobalIcons(global_) && db.Execute(kCommitTransaction);
    if (!ok)
        db.Execute(kRollbackTransaction);
    return ok;
}
