#pragma once
// The points of interest and their types at run time, shared by the user-interface thread, the
// login worker and the stop-alarm thread. Each map has its own reader/writer lock; records go in
// and out as copies, and no lock is held while "Poi.db" is read or written.

#include "LockMap.h"
#include "records/PoiRecords.h"

#include <string>
#include <vector>

class PoiRegistry {
public:
    bool SetPoi(const Poi& poi);
    bool SetPoiType(const PoiType& type);
    bool FindPoi(const std::string& id, Poi& poi) const;
    bool FindPoiType(const std::string& id, PoiType& type) const;
    void RemovePoi(const std::string& id);
    void RemovePoiType(const std::string& id);
    // Every record in ascending byte order of its id.
    void ListPois(std::vector<Poi>& pois) const;
    void ListPoiTypes(std::vector<PoiType>& types) const;

    // Makes the tables when missing and swaps the file's content in; false (both maps kept) when
    // "Poi.db" in `folder` cannot be opened.
    bool LoadFromDb(const std::string& folder);
    // Empties both maps and both tables, before a fresh download from the server.
    void Clear(const std::string& folder);
    // Replaces every point and type of "Poi.db" in `folder` by these in one transaction, and only
    // when it committed, both maps; false with the file and the maps as they were.
    bool ReplaceAll(const std::string& folder, const std::vector<PoiType>& types, const std::vector<Poi>& pois);

private:
    LockMap<std::string, Poi> pois_;
    LockMap<std::string, PoiType> types_;
};
