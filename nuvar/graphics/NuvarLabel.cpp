#include "NuvarLabel.h"

#include <json/value.h>

#include "JsonText.h"

using namespace nuvar;

NuvarLabel::~NuvarLabel() = default;

unsigned NuvarLabel::GetColor() const { return SwapRedBlue(color); }
void NuvarLabel::SetColor(unsigned windowsColor) { color = SwapRedBlue(windowsColor); }
unsigned NuvarLabel::GetBorderColor() const { return SwapRedBlue(borderColor); }
void NuvarLabel::SetBorderColor(unsigned windowsColor) { borderColor = SwapRedBlue(windowsColor); }
unsigned NuvarLabel::GetBkColor() const { return SwapRedBlue(bkColor); }
void NuvarLabel::SetBkColor(unsigned windowsColor) { bkColor = SwapRedBlue(windowsColor); }

void NuvarLabel::ToJson(Json::Value* out) const
{
    Json::Value& v = *out = Json::Value(Json::objectValue);
    v["text"] = text;
    v["size"] = size;
    v["bold"] = bold;
    v["color"] = color;
    v["border"] = border;
    v["borderColor"] = borderColor;
    v["bkColor"] = bkColor;
    v["alpha"] = alpha;
    v["position"] = static_cast<int>(position);
}

bool NuvarLabel::FromJson(const Json::Value& in)
{
    text = ReadString(Member(in, "text"));
    size = ReadUInt(Member(in, "size"));
    bold = ReadBool(Member(in, "bold"));
    color = ReadUInt(Member(in, "color"));
    border = ReadBool(Member(in, "border"));
    borderColor = ReadUInt(Member(in, "borderColor"));
    bkColor = ReadUInt(Member(in, "bkColor"));
    alpha = ReadDouble(Member(in, "alpha"));
    position = static_cast<LabelPosition>(ReadInt(Member(in, "position")));
    return true;
}
