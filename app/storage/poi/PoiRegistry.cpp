#include "storage/poi/PoiRegistry.h"

#include "storage/poi/DbPoi.h"

bool PoiRegistry::SetPoi(const Poi& poi)
{
    pois_.Set(poi.id, poi, true);
    return true;
}

bool PoiRegistry::SetPoiType(const PoiType& type)
{
    types_.Set(type.id, type, true);
    return true;
}

bool PoiRegistry::FindPoi(const std::string& id, Poi& poi) const { return pois_.Find(id, &poi); }

bool PoiRegistry::FindPoiType(const std::string& id, PoiType& type) const { return types_.Find(id, &type); }

void PoiRegistry::RemovePoi(const std::string& id) { pois_.Remove(id); }

void PoiRegistry::RemovePoiType(const std::string& id) { types_.Remove(id); }

namespace {

template <typename Record>
void CopyOut(const LockMap<std::string, Record>& source, std::vector<Record>& out)
{
    out.clear();
    std::shared_lock guard(source.lock);
    out.reserve(source.map.size());
    for (const auto& entry : source.map)
        out.push_back(entry.second);
}

template <typename Record>
void SwapIn(LockMap<std::string, Record>& target, const std::vector<Record>& records)
{
    typename LockMap<std::string, Record>::MapType fresh;
    for (const Record& record : records)
        fresh[record.id] = record; // a later row of the same id replaces an earlier one
    target.Replace(std::move(fresh));
}

} // namespace

void PoiRegistry::ListPois(std::vector<Poi>& pois) const { CopyOut(pois_, pois); }

void PoiRegistry::ListPoiTypes(std::vector<PoiType>& types) const { CopyOut(types_, types); }

bool PoiRegistry::LoadFromDb(const std::string& folder)
{
    DbPoi db;
    if (!db.Open(folder))
        return false;
    db.Execute(kBeginTransaction);
    db.CreatePoiTable();
    db.CreatePoiTypeTable();
    db.Execute(kCommitTransaction);

    std::vector<Poi> pois;
    db.LoadPois(pois);
    SwapIn(pois_, pois);
    std::vector<PoiType> types;
    db.LoadPoiTypes(types);
    SwapIn(types_, types);
    return true;
}

void PoiRegistry::Clear(const std::string& folder)
{
    pois_.Replace({});
    types_.Replace({});
    DbPoi db;
    if (db.Open(folder)) {
        db.Execute("DELETE FROM poi_type");
        db.Execute("DELETE FROM poi");
    }
}

bool PoiRegistry::ReplaceAll(const std::string& folder, const std::vector<PoiType>& types,
                             const std::vector<Poi>& pois)
{
    DbPoi db;
    if (!db.Open(folder) || !db.Execute(kBeginTransaction))
        return false;
    bool ok = db.CreatePoiTable() && db.CreatePoiTypeTable() && db.Execute("DELETE FROM poi_type") &&
              db.Execute("DELETE FROM poi");
    for (const PoiType& type : types)
        ok = ok && db.SavePoiType(type);
    for (const Poi& poi : pois)
        ok = ok && db.SavePoi(poi);
    ok = ok && db.Execute(kCommitTransaction);
    if (!ok) {
        db.Execute(kRollbackTransaction);
        return false;
    }
    SwapIn(types_, types);
    SwapIn(pois_, pois);
    return true;
}
