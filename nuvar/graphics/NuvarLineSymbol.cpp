#include "NuvarLineSymbol.h"

#include <json/value.h>

#include "JsonText.h"

using namespace nuvar;

NuvarLineSymbol::~NuvarLineSymbol() = default;

unsigned NuvarLineSymbol::GetColor() const { return SwapRedBlue(color); }
void NuvarLineSymbol::SetColor(unsigned windowsColor) { color = SwapRedBlue(windowsColor); }

void NuvarLineSymbol::ToJson(Json::Value* out) const
{
    Json::Value& v = *out = Json::Value(Json::objectValue);
    v["color"] = color;
    v["size"] = size;
}

bool NuvarLineSymbol::FromJson(const Json::Value& in)
{
    color = ReadUInt(Member(in, "color"));
    size = ReadUInt(Member(in, "size"));
    return true;
}
