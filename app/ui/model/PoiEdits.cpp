#include "ui/model/PoiEdits.h"

#include "datacenter/DataCenter.h"
#include "datacenter/RuleWorker.h"
#include "net/PoiRequests.h"
#include "storage/poi/DbPoi.h"
#include "storage/poi/PoiRegistry.h"
#include "util/GuidHelpers.h"

// --- Server side ---

void PoiServerOnWorker::AddPoi(const Poi& poi)
{
    worker_.Post([dc = &data_, poi] {
        const LoginInfo login = dc->LoginRecord();
        RequestAddPoi(login.enterpriseId, login.userName, dc->Profile(), poi);
    });
}

void PoiServerOnWorker::EditPoi(const Poi& poi)
{
    worker_.Post([dc = &data_, poi] {
        const LoginInfo login = dc->LoginRecord();
        RequestEditPoi(login.enterpriseId, login.userName, dc->Profile(), poi);
    });
}

void PoiServerOnWorker::DeletePoi(const std::string& poiId)
{
    worker_.Post([dc = &data_, poiId] { RequestDeletePoi(dc->LoginRecord().userName, poiId, dc->Profile()); });
}

void PoiServerOnWorker::AddPoiType(const PoiType& type)
{
    worker_.Post([dc = &data_, type] { RequestAddPoiType(dc->LoginRecord().userName, type, dc->Profile()); });
}

void PoiServerOnWorker::EditPoiType(const PoiType& type)
{
    worker_.Post([dc = &data_, type] { RequestEditPoiType(dc->LoginRecord().userName, type, dc->Profile()); });
}

void PoiServerOnWorker::DeletePoiType(const std::string& typeId)
{
    worker_.Post([dc = &data_, typeId] { RequestDeletePoiType(dc->LoginRecord().userName, typeId, dc->Profile()); });
}

// --- Edits ---

PoiEditResult PoiEdits::AddPoi(Poi& poi)
{
    poi.id = NewUuidText();
    if (!SavePoiToDb(folder_, poi))
        return PoiEditResult::StoreFailed;
    registry_.SetPoi(poi);
    server_.AddPoi(poi);
    return PoiEditResult::Done;
}

PoiEditResult PoiEdits::EditPoi(const std::string& id, const Poi& values, Poi* edited)
{
    Poi poi;
    if (id.empty() || !registry_.FindPoi(id, poi))
        return PoiEditResult::NotFound;
    poi.name = values.name;
    poi.typeId = values.typeId;
    poi.longitude = values.longitude;
    poi.latitude = values.latitude;
    if (!SavePoiToDb(folder_, poi))
        return PoiEditResult::StoreFailed;
    registry_.SetPoi(poi);
    server_.EditPoi(poi);
    if (edited)
        *edited = poi;
    return PoiEditResult::Done;
}

PoiEditResult PoiEdits::DeletePoi(const std::string& id)
{
    if (!DeletePoiFromDb(folder_, id))
        return PoiEditResult::StoreFailed;
    registry_.RemovePoi(id);
    server_.DeletePoi(id);
    return PoiEditResult::Done;
}

PoiEditResult PoiEdits::AddPoiType(PoiType& type)
{
    type.id = NewUuidText();
    if (!SavePoiTypeToDb(folder_, type))
        return PoiEditResult::StoreFailed;
    registry_.SetPoiType(type);
    server_.AddPoiType(type);
    return PoiEditResult::Done;
}

PoiEditResult PoiEdits::EditPoiType(const std::string& id, const PoiType& values, PoiType* edited)
{
    PoiType type;
    if (id.empty() || !registry_.FindPoiType(id, type))
        return PoiEditResult::NotFound;
    type.name = values.name;
    type.iconFile = values.iconFile;
    type.backColor = values.backColor;
    type.textColor = values.textColor;
    if (!SavePoiTypeToDb(folder_, type))
        return PoiEditResult::StoreFailed;
    registry_.SetPoiType(type);
    server_.EditPoiType(type);
    if (edited)
        *edited = type;
    return PoiEditResult::Done;
}

PoiEditResult PoiEdits::DeletePoiType(const std::string& id)
{
    if (!DeletePoiTypeFromDb(folder_, id))
        return PoiEditResult::StoreFailed;
    registry_.RemovePoiType(id);
    server_.DeletePoiType(id);
    return PoiEditResult::Done;
}
