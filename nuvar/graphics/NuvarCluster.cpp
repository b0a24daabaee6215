#include "NuvarCluster.h"

#include <json/value.h>

#include "JsonText.h"

using namespace nuvar;

NuvarCluster::~NuvarCluster() = default;

unsigned NuvarCluster::GetColor() const { return SwapRedBlue(color); }
void NuvarCluster::SetColor(unsigned windowsColor) { color = SwapRedBlue(windowsColor); }
unsigned NuvarCluster::GetTextColor() const { return SwapRedBlue(textColor); }
void NuvarCluster::SetTextColor(unsigned windowsColor) { textColor = SwapRedBlue(windowsColor); }

void NuvarCluster::ToJson(Json::Value* out) const
{
    Json::Value& v = *out = Json::Value(Json::objectValue);
    v["alpha"] = alpha;
    v["color"] = color;
    v["size"] = size;
    v["textColor"] = textColor;
    v["textSize"] = textSize;
    v["minCount"] = minCount;
    v["maxCount"] = maxCount;
    if (minWeight != 0)
        v["minWeight"] = minWeight;
    if (maxWeight != 0)
        v["maxWeight"] = maxWeight;
    v["sizeInPixels"] = sizeInPixels;
}

bool NuvarCluster::FromJson(const Json::Value& in)
{
    alpha = ReadDouble(Member(in, "alpha"));
    color = ReadUInt(Member(in, "color"));
    size = ReadUInt(Member(in, "size"));
    textColor = ReadUInt(Member(in, "textColor"));
    textSize = ReadUInt(Member(in, "textSize"));
    minCount = ReadUInt(Member(in, "minCount"));
    maxCount = ReadUInt(Member(in, "maxCount"));
    minWeight = ReadUInt(Member(in, "minWeight"));
    maxWeight = ReadUInt(Member(in, "maxWeight"));
    sizeInPixels = ReadUInt(Member(in, "sizeInPixels"));
    return true;
}
