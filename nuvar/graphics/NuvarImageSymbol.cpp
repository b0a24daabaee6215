#include "NuvarImageSymbol.h"

#include <json/value.h>

#include "JsonText.h"

using namespace nuvar;

NuvarImageSymbol::~NuvarImageSymbol() = default;

void NuvarImageSymbol::ToJson(Json::Value* out) const
{
    Json::Value& v = *out = Json::Value(Json::objectValue);
    v["url"] = url;
    v["size"] = size;
    v["angle"] = angle;
}

bool NuvarImageSymbol::FromJson(const Json::Value& in)
{
    url = ReadString(Member(in, "url"));
    size = ReadUInt(Member(in, "size"));
    angle = ReadInt(Member(in, "angle"));
    return true;
}
