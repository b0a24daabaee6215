#pragma once
// The icon choices at run time. Filled by the login worker before the main window exists and
// used afterwards only on the user-interface thread, so it has no lock.

#include "storage/icon/IconSet.h"

#include <map>
#include <string>

class IconRegistry {
public:
    // The process-wide registry, made on first use; DeleteInstance at exit.
    static IconRegistry& GetInstance();
    static void DeleteInstance();

    // The folder of "Icon.db" (the Data folder, with its trailing separator).
    void SetFolder(const std::string& folder) { folder_ = folder; }
    const std::string& Folder() const { return folder_; }

    bool GetTargetIcons(const std::string& targetId, IconSet& set) const;
    bool GetGroupIcons(const std::string& groupId, IconSet& set) const;
    const IconSet& GlobalIcons() const { return global_; }

    // Memory only; Save writes.
    void SetTargetIcons(const IconSet& set) { targets_[set.id] = set; }
    void SetGroupIcons(const IconSet& set) { groups_[set.id] = set; }
    void SetGlobalIcons(const IconSet& set) { global_ = set; }

    // Deletes the stored rows first; false (the set kept) when that fails.
    bool RemoveTargetIcons(const std::string& targetId);
    bool RemoveGroupIcons(const std::string& groupId);

    // The target's own set, else its group's by ResolveGroupIcons.
    bool ResolveTargetIcons(const std::string& targetId, const std::string& groupId, IconSet& set) const;
    // The set of the group or of its nearest parent group that has one, else the global set.
    bool ResolveGroupIcons(const std::string& groupId, IconSet& set) const;

    // Makes the tables and the built-in rows when missing, then reads every set.
    bool Load();
    // Writes every set in one transaction; false, with the file unchanged, when any row fails.
    bool Save();

private:
    std::map<std::string, IconSet> targets_;
    std::map<std::string, IconSet> groups_;
    IconSet global_;
    std::string folder_;
};
