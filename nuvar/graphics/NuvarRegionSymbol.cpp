#include "NuvarRegionSymbol.h"

#include <json/value.h>

#include "JsonText.h"

using namespace nuvar;

NuvarRegionSymbol::~NuvarRegionSymbol() = default;

unsigned NuvarRegionSymbol::GetColor() const { return SwapRedBlue(color); }
void NuvarRegionSymbol::SetColor(unsigned windowsColor) { color = SwapRedBlue(windowsColor); }

void NuvarRegionSymbol::ToJson(Json::Value* out) const
{
    Json::Value& v = *out = Json::Value(Json::objectValue);
    v["color"] = color;
    v["alpha"] = alpha;
}

bool NuvarRegionSymbol::FromJson(const Json::Value& in)
{
    color = ReadUInt(Member(in, "color"));
    alpha = ReadDouble(Member(in, "alpha"));
    return true;
}
