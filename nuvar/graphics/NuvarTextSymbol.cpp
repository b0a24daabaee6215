#include "NuvarTextSymbol.h"

#include <json/value.h>

#include "JsonText.h"

using namespace nuvar;

NuvarTextSymbol::~NuvarTextSymbol() = default;

unsigned NuvarTextSymbol::GetColor() const { return SwapRedBlue(color); }
void NuvarTextSymbol::SetColor(unsigned windowsColor) { color = SwapRedBlue(windowsColor); }
unsigned NuvarTextSymbol::GetBorderColor() const { return SwapRedBlue(borderColor); }
void NuvarTextSymbol::SetBorderColor(unsigned windowsColor) { borderColor = SwapRedBlue(windowsColor); }

void NuvarTextSymbol::ToJson(Json::Value* out) const
{
    Json::Value& v = *out = Json::Value(Json::objectValue);
    v["color"] = color;
    v["size"] = size;
    v["alpha"] = alpha;
    v["border"] = border;
    v["borderColor"] = borderColor;
    v["borderSize"] = borderSize;
    v["angle"] = angle;
}

bool NuvarTextSymbol::FromJson(const Json::Value& in)
{
    color = ReadUInt(Member(in, "color"));
    size = ReadUInt(Member(in, "size"));
    alpha = ReadDouble(Member(in, "alpha"));
    border = ReadBool(Member(in, "border"));
    borderColor = ReadUInt(Member(in, "borderColor"));
    borderSize = ReadUInt(Member(in, "borderSize"));
    angle = ReadInt(Member(in, "angle"));
    return true;
}
