#include "NuvarRegion.h"

#include <json/value.h>

#include "JsonText.h"
#include "PathJson.h"

using namespace nuvar;

NuvarRegion::~NuvarRegion() = default;

void NuvarRegion::ToJson(Json::Value* out) const
{
    Json::Value& v = *out = Json::Value(Json::objectValue);
    v["id"] = id;
    if (hasLabel)
        label.ToJson(&v["label"]);
    regionSymbol.ToJson(&v["regionSymbol"]);
    v["path"] = PathToJson(path);
}

// A label that is present also turns the label on; absent members leave label and symbol as
// they were. The path is always replaced.
bool NuvarRegion::FromJson(const Json::Value& in)
{
    id = ReadString(Member(in, "id"));
    if (const Json::Value& v = Member(in, "label"); !v.isNull()) {
        label.FromJson(v);
        hasLabel = true;
    }
    if (const Json::Value& v = Member(in, "regionSymbol"); !v.isNull())
        regionSymbol.FromJson(v);
    path = PathFromJson(Member(in, "path"));
    return true;
}
