#pragma once
// The points of interest and their types kept in "Poi.db" (tables poi and poi_type).

#include "records/PoiRecords.h"
#include "storage/db/CDataBase.h"

#include <string>
#include <vector>

class DbPoi : public CDataBase {
public:
    static constexpr const char* kFileName = "Poi.db";

    bool Open(const std::string& folder) { return OpenFile(folder, kFileName); }

    bool CreatePoiTable();
    bool CreatePoiTypeTable();

    bool SavePoi(const Poi& poi);
    bool DeletePoi(const std::string& id);
    bool LoadPois(std::vector<Poi>& pois);

    bool SavePoiType(const PoiType& type);
    bool DeletePoiType(const std::string& typeId);
    bool LoadPoiTypes(std::vector<PoiType>& types);

    static Poi ReadPoiRow(const QueryResult& result);
    static PoiType ReadPoiTypeRow(const QueryResult& result);
};

// Each opens "Poi.db" in `folder` for one operation; false when it cannot be opened.
bool SavePoiTypeToDb(const std::string& folder, const PoiType& type);
bool DeletePoiTypeFromDb(const std::string& folder, const std::string& typeId);
bool SavePoiToDb(const std::string& folder, const Poi& poi);
bool DeletePoiFromDb(const std::string& folder, const std::string& poiId);
