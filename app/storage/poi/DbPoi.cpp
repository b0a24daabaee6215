#include "storage/poi/DbPoi.h"

bool DbPoi::CreatePoiTable()
{
    return Execute("CREATE TABLE IF NOT EXISTS poi(poi_id TEXT PRIMARY KEY, poi_name TEXT, type_id TEXT, "
                   "x NUMBERIC, y NUMBERIC)");
}

bool DbPoi::CreatePoiTypeTable()
{
    return Execute("CREATE TABLE IF NOT EXISTS poi_type(type_id TEXT PRIMARY KEY, type_name TEXT, icon TEXT, "
                   "bk_color NUMBERIC, text_color NUMBERIC)");
}

bool DbPoi::SavePoi(const Poi& poi)
{
    return Execute("INSERT OR REPLACE INTO poi(poi_id, poi_name, type_id, x, y) VALUES(?, ?, ?, ?, ?)",
                   {poi.id, poi.name, poi.typeId, poi.longitude, poi.latitude});
}

bool DbPoi::DeletePoi(const std::string& id) { return Execute("DELETE FROM poi WHERE poi_id = ?", {id}); }

bool DbPoi::LoadPois(std::vector<Poi>& pois)
{
    pois.clear();
    QueryResult result;
    if (!Query("SELECT * FROM poi", {}, result))
        return false;
    for (; !result.AtEnd(); ++result.current)
        pois.push_back(ReadPoiRow(result));
    return true;
}

bool DbPoi::SavePoiType(const PoiType& type)
{
    // The columns are named so that each colour lands in its own column whatever the table's order.
    return Execute("INSERT OR REPLACE INTO poi_type(type_id, type_name, icon, text_color, bk_color) "
                   "VALUES(?, ?, ?, ?, ?)",
                   {type.id, type.name, type.iconFile, std::int64_t{type.textColor}, std::int64_t{type.backColor}});
}

bool DbPoi::DeletePoiType(const std::string& typeId)
{
    return Execute("DELETE FROM poi_type WHERE type_id = ?", {typeId});
}

bool DbPoi::LoadPoiTypes(std::vector<PoiType>& types)
{
    types.clear();
    QueryResult result;
    if (!Query("SELECT * FROM poi_type", {}, result))
        return false;
    for (; !result.AtEnd(); ++result.current)
        types.push_back(ReadPoiTypeRow(result));
    return true;
}

Poi DbPoi::ReadPoiRow(const QueryResult& result)
{
    Poi poi;
    poi.id = QueryField(result, "poi_id");
    poi.name = QueryText(result, "poi_name");
    poi.typeId = QueryField(result, "type_id");
    poi.longitude = QueryReal(result, "x");
    poi.latitude = QueryReal(result, "y");
    return poi;
}

PoiType DbPoi::ReadPoiTypeRow(const QueryResult& result)
{
    PoiType type;
    type.id = QueryField(result, "type_id");
    type.name = QueryText(result, "type_name");
    type.iconFile = QueryText(result, "icon");
    // Read as 64 bits and cut to the low 32, so both the unsigned form and an older signed form
    // of a colour give the same value.
    type.backColor = static_cast<std::uint32_t>(QueryInt64(result, "bk_color"));
    type.textColor = static_cast<std::uint32_t>(QueryInt64(result, "text_color"));
    return type;
}

namespace {

template <typename Operation>
bool WithPoiDb(const std::string& folder, Operation operation)
{
    DbPoi db;
    return db.Open(folder) && operation(db);
}

} // namespace

bool SavePoiTypeToDb(const std::string& folder, const PoiType& type)
{
    return WithPoiDb(folder, [&](DbPoi& db) { return db.SavePoiType(type); });
}

bool DeletePoiTypeFromDb(const std::string& folder, const std::string& typeId)
{
    return WithPoiDb(folder, [&](DbPoi& db) { return db.DeletePoiType(typeId); });
}

bool SavePoiToDb(const std::string& folder, const Poi& poi)
{
    return WithPoiDb(folder, [&](DbPoi& db) { return db.SavePoi(poi); });
}

bool DeletePoiFromDb(const std::string& folder, const std::string& poiId)
{
    return WithPoiDb(folder, [&](DbPoi& db) { return db.DeletePoi(poiId); });
}
