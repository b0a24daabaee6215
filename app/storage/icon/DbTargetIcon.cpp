#include "storage/icon/DbTargetIcon.h"

namespace {

// Table names reach SQL only from here.
std::string TableName(IconTable table)
{
    switch (table) {
    case IconTable::Target:
        return "target_icon";
    case IconTable::Group:
        return "group_icon";
    case IconTable::Global:
        break;
    }
    return "global_icon";
}

} // namespace

bool DbTargetIcon::CreateTable(IconTable table)
{
    return Execute("CREATE TABLE IF NOT EXISTS " + TableName(table) +
                   "(id TEXT, state NUMBERIC, icon TEXT, PRIMARY KEY(id, state))");
}

bool DbTargetIcon::InsertDefaultIcons()
{
    for (const BuiltInIcon& icon : kBuiltInIcons)
        Execute("INSERT OR IGNORE INTO global_icon(id, state, icon) VALUES(?, ?, ?)",
                {GlobalIconSetId(), std::int64_t{icon.state}, std::string(icon.icon)});
    return true;
}

bool DbTargetIcon::SaveIcons(IconTable table, const IconSet& set)
{
    const std::string statement = "INSERT OR REPLACE INTO " + TableName(table) + "(id, state, icon) VALUES(?, ?, ?)";
    for (const auto& [state, icon] : set.icons)
        if (!Execute(statement, {set.id, std::int64_t{state}, icon}))
            return false;
    return true;
}

bool DbTargetIcon::DeleteIcons(IconTable table, const std::string& id)
{
    return Execute("DELETE FROM " + TableName(table) + " WHERE id = ?", {id});
}

bool DbTargetIcon::LoadIcons(IconTable table, std::map<std::string, IconSet>& sets)
{
    sets.clear();
    QueryResult result;
    if (!Query("SELECT * FROM " + TableName(table), {}, result))
        return false;
    for (; !result.AtEnd(); ++result.current) {
        const std::string id = QueryField(result, "id");
        IconSet& set = sets[id];
        set.id = id;
        set.icons[QueryInt32(result, "state")] = QueryText(result, "icon");
    }
    return true;
}

bool DbTargetIcon::LoadGlobalIcons(IconSet& set)
{
    QueryResult result;
    if (!Query("SELECT * FROM global_icon", {}, result))
        return false;
    for (; !result.AtEnd(); ++result.current) {
        set.id = QueryField(result, "id");
        set.icons[QueryInt32(result, "state")] = QueryText(result, "icon");
    }
    return true;
}
