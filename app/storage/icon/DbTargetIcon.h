#pragma once
// The icon choices of "Icon.db": tables target_icon, group_icon and global_icon, one row per
// (set id, state).

#include "storage/db/CDataBase.h"
#include "storage/icon/IconSet.h"

#include <map>
#include <string>

enum class IconTable { Target, Group, Global };

class DbTargetIcon : public CDataBase {
public:
    static constexpr const char* kFileName = "Icon.db";

    bool Open(const std::string& folder) { return OpenFile(folder, kFileName); }

    bool CreateTable(IconTable table);
    // The built-in icons into global_icon, keeping rows already there (also changed ones).
    bool InsertDefaultIcons();

    // One replacing row per state of the set; states the set lacks keep their rows. False as soon
    // as a row cannot be written (the caller's transaction is then to be rolled back).
    bool SaveTargetIcons(const IconSet& set) { return SaveIcons(IconTable::Target, set); }
    bool SaveGroupIcons(const IconSet& set) { return SaveIcons(IconTable::Group, set); }
    bool SaveGlobalIcons(const IconSet& set) { return SaveIcons(IconTable::Global, set); }

    bool DeleteTargetIcons(const std::string& id) { return DeleteIcons(IconTable::Target, id); }
    bool DeleteGroupIcons(const std::string& id) { return DeleteIcons(IconTable::Group, id); }

    bool LoadTargetIcons(std::map<std::string, IconSet>& sets) { return LoadIcons(IconTable::Target, sets); }
    bool LoadGroupIcons(std::map<std::string, IconSet>& sets) { return LoadIcons(IconTable::Group, sets); }
    // Adds the stored rows to `set` (which is not emptied first).
    bool LoadGlobalIcons(IconSet& set);

private:
    bool SaveIcons(IconTable table, const IconSet& set);
    bool DeleteIcons(IconTable table, const std::string& id);
    bool LoadIcons(IconTable table, std::map<std::string, IconSet>& sets);
};
