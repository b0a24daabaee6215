#include "NuvarMarker.h"

#include <json/value.h>

#include "JsonText.h"

using namespace nuvar;

NuvarMarker::~NuvarMarker() = default;

void NuvarMarker::ToJson(Json::Value* out) const
{
    Json::Value& v = *out = Json::Value(Json::objectValue);
    v["id"] = id;
    v["x"] = x;
    v["y"] = y;
    if (hasLabel)
        label.ToJson(&v["label"]);
    if (symbolType == SymbolImage)
        imageSymbol.ToJson(&v["imageSymbol"]);
    else
        textSymbol.ToJson(&v["textSymbol"]);
}

// The label is read without touching hasLabel; of the two symbols the text symbol is read last,
// so with both present the marker ends as a text marker.
bool NuvarMarker::FromJson(const Json::Value& in)
{
    id = ReadString(Member(in, "id"));
    x = ReadDouble(Member(in, "x"));
    y = ReadDouble(Member(in, "y"));
    if (const Json::Value& v = Member(in, "label"); !v.isNull())
        label.FromJson(v);
    if (const Json::Value& v = Member(in, "imageSymbol"); !v.isNull()) {
        imageSymbol.FromJson(v);
        symbolType = SymbolImage;
    }
    if (const Json::Value& v = Member(in, "textSymbol"); !v.isNull()) {
        textSymbol.FromJson(v);
        symbolType = SymbolText;
    }
    return true;
}
