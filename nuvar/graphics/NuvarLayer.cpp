#include "NuvarLayer.h"

#include <json/value.h>

#include "JsonText.h"

using namespace nuvar;

NuvarLayer::~NuvarLayer() = default;

void NuvarLayer::ToJson(Json::Value* out) const
{
    *out = Json::Value(Json::objectValue);
    (*out)["id"] = id;
}

bool NuvarLayer::FromJson(const Json::Value& in)
{
    id = ReadString(Member(in, "id"));
    return true;
}
